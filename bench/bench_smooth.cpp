// Times the smooth tick: FrameComposer composing a frame with alpha `factor`
// times finer than the screen, only where the tick changes it, and averaging
// that down into the frame the window shows. Default settings at diameter 200
// and 1000, the analog and digital type and analog alone, the clock's time
// moving one second a tick; factors 4, 3 and 2. Prints the median and min ms
// of the tick, and the median of a tick after a new layout, which draws and
// averages the whole fine frame, as a new background does.
// Usage: bench_smooth [ticks per case, default 300] [factor diameter]: with a
// factor and a diameter, the analog and digital type alone, for a profiler.
#include "framecomposer.h"
#include "settingsstore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Times
{
    std::vector<double> tick;
    std::vector<double> wholeFrame;
};

double milliseconds(const QElapsedTimer &timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> &values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

Times run(const QString &settingsPath, const char *clockType, int diameter, int factor, int ticks)
{
    SettingsStore settings(settingsPath, [] { return QSize(1920, 1080); });
    settings.readAll();
    settings.settings().Diameter = QString::number(diameter);
    settings.settings().ClockType = QString::fromLatin1(clockType);
    const ClockInput input(settings.settings());
    FrameComposer composer([] { return qApp->devicePixelRatio(); });
    composer.setAlpha(factor);
    composer.setInput(&input);
    QDateTime now = QDateTime::currentDateTime();
    const auto tick = [&] {
        QElapsedTimer timer;
        timer.start();
        composer.takeInput();
        if (composer.needsLayout())
            composer.layoutPass();
        composer.compose(now);
        return milliseconds(timer);
    };
    tick();

    Times times;
    for (int i = 0; i < ticks; ++i) {
        now = now.addSecs(1);
        times.tick.push_back(tick());
    }
    for (int i = 0; i < std::max(1, ticks / 10); ++i) {
        now = now.addSecs(1);
        composer.setNeedsLayout();
        times.wholeFrame.push_back(tick());
    }
    return times;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int ticks = argc > 1 ? std::max(1, atoi(argv[1])) : 300;
    QTemporaryDir dir;
    const QString settingsPath = dir.filePath(QStringLiteral("Settings.INI"));

    std::printf("%6s %-18s %8s %12s %12s %14s\n", "factor", "type", "diameter", "tick median",
                "tick min", "new layout");
    struct Type
    {
        const char *setting;
        const char *name;
    };
    std::vector<int> factors{4, 3, 2};
    std::vector<int> diameters{200, 1000};
    std::vector<Type> types{{"2", "analog and digital"}, {"0", "analog"}};
    if (argc > 3) {
        factors = {std::max(1, atoi(argv[2]))};
        diameters = {std::max(1, atoi(argv[3]))};
        types.resize(1);
    }
    for (const int factor : factors) {
        for (const Type &type : types) {
            for (const int diameter : diameters) {
                Times times = run(settingsPath, type.setting, diameter, factor, ticks);
                const double fastest = *std::min_element(times.tick.begin(), times.tick.end());
                std::printf("%6d %-18s %8d %12.3f %12.3f %14.3f\n", factor, type.name, diameter,
                            median(times.tick), fastest, median(times.wholeFrame));
                std::fflush(stdout);
            }
        }
    }
    return 0;
}
