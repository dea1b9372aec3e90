// Times the composition of one tick of the clock (layout done, then clear,
// face pass, digital pass and what changed) at default settings, at diameter
// 200 and 1000, and prints the median. Usage: bench_tick [ticks per case, default 300]
#include "framecomposer.h"
#include "settingsstore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int ticks = argc > 1 ? std::max(1, atoi(argv[1])) : 300;
    QTemporaryDir dir;

    std::printf("%10s %12s %12s\n", "diameter", "median ms", "min ms");
    for (const int diameter : {200, 1000}) {
        // As the program draws until the settings window is first opened.
        SettingsStore settings(dir.filePath(QStringLiteral("Settings.INI")),
                               [] { return QSize(1920, 1080); });
        settings.readAll();
        settings.settings().Diameter = QString::number(diameter);
        const ClockInput input(settings.settings());
        FrameComposer composer([] { return qApp->devicePixelRatio(); });
        composer.setInput(&input);
        // Each tick a second later, so the second hand moves as on the desktop.
        QDateTime now = QDateTime::currentDateTime();
        const auto tick = [&] {
            composer.takeInput();
            if (composer.needsLayout())
                composer.layoutPass();
            composer.compose(now);
        };
        tick();

        std::vector<double> times;
        for (int i = 0; i < ticks; ++i) {
            now = now.addSecs(1);
            QElapsedTimer timer;
            timer.start();
            tick();
            times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
        std::sort(times.begin(), times.end());
        std::printf("%10d %12.3f %12.3f\n", diameter, times[times.size() / 2], times.front());
    }
    return 0;
}
