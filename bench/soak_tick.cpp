// The running clock over seven simulated days: 604 800 ticks of an injected
// clock, one simulated second each, run as fast as they go, with the clock
// type switching every simulated hour (analog, digital, both) and the digital
// style every three. Prints the resident memory, the heap in use and the open
// file descriptors at the start, once every type has run in both styles, and
// every twelve simulated hours; from the second on, all three must stay flat.
// Usage: soak_tick [days, default 7]
#include "radiogroup.h"
#include "settingspages.h"
#include "u_HorixSettings.h"
#include "u_clockmain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <malloc.h>
#include <unistd.h>

namespace {

constexpr int hour = 3600;

long residentKiB()
{
    long pages = 0;
    long resident = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long heapKiB()
{
    return static_cast<long>(mallinfo2().uordblks / 1024);
}

qsizetype openFiles()
{
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size();
}

void sample(const char *when, long long tick, const QElapsedTimer &elapsed)
{
    std::printf("%-10s %9lld %9ld %9ld %5lld %9.1f\n", when, tick, residentKiB(), heapKiB(),
                static_cast<long long>(openFiles()), elapsed.elapsed() / 1000.0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const long long days = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    const long long ticks = days * 24 * hour;
    QTemporaryDir dir;

    QDateTime now(QDate(2026, 12, 28), QTime(0, 0, 0));
    TfrmHorix clock([&now] { return now; });
    const ScreenSizeProvider screen = [] { return QSize(1920, 1080); };
    SettingsStore store(dir.filePath(QStringLiteral("Settings.INI")), screen);
    loadClockSettings(store, clock);
    // Open from the start: the soak switches the clock type on its pages.
    TfrmHorixSettings settings(&clock, store, screen);
    clock.setSettingsWindow(&settings);
    clock.show();

    std::printf("%-10s %9s %9s %9s %5s %9s\n", "sim. time", "tick", "RSS KiB", "heap KiB", "fds",
                "real s");
    QElapsedTimer elapsed;
    elapsed.start();
    for (long long tick = 0; tick < ticks; ++tick) {
        if (tick % hour == 0) {
            const long long hours = tick / hour;
            settings.TabSheet2->rgAnalogDigital->setItemIndex(static_cast<int>(hours % 3));
            settings.TabSheet3->rgStandard7Seg->setItemIndex(static_cast<int>(hours / 3 % 2));
            settings.digitalChangePreview();
        }
        clock.Timer1Timer();
        QCoreApplication::processEvents();
        now = now.addSecs(1);
        if (tick == 0)
            sample("start", tick + 1, elapsed);
        else if (tick + 1 == 6 * hour) // every type in both styles has run
            sample("6 h", tick + 1, elapsed);
        else if ((tick + 1) % (12 * hour) == 0)
            sample(qPrintable(QStringLiteral("day %1").arg((tick + 1) / (24.0 * hour), 0, 'f', 1)),
                   tick + 1, elapsed);
    }
    return 0;
}
