// Times the smooth tick: the frame composed at `factor` times the screen's
// pixel ratio by FrameComposer, then the tick's areas reduced into the coarse
// ARGB frame the window shows (coarseAreas and reduceFrame). Default settings
// at diameter 200 and 1000, the analog and digital type and analog alone, the
// clock's time moving one second a tick; factors 4, 3 and 2. Prints the median
// and min ms of the whole tick and the median of its reduction, and the median
// of reducing the whole frame, which a new background costs.
// Usage: bench_smooth [ticks per case, default 300]
#include "conversions.h"
#include "framecomposer.h"
#include "settingsstore.h"
#include "smoothframe.h"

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
    std::vector<double> reduce;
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
    const StoredClockInput input(settings.settings());
    FrameComposer composer([factor] { return qApp->devicePixelRatio() * factor; });
    composer.setInput(&input);
    const QRgb key = toQColor(Colors::clGray).rgb();
    QImage coarse;
    QDateTime now = QDateTime::currentDateTime();
    const auto tick = [&] {
        composer.takeInput();
        if (composer.needsLayout())
            composer.layoutPass();
        const FrameChange change = composer.compose(now);
        const QImage &fine = composer.frame();
        // As the window's device size: a fractional ratio rounds up.
        const QSize size((fine.width() + factor - 1) / factor,
                         (fine.height() + factor - 1) / factor);
        if (coarse.size() != size) {
            coarse = QImage(size, QImage::Format_ARGB32_Premultiplied);
            coarse.fill(Qt::transparent);
        }
        QElapsedTimer timer;
        timer.start();
        const std::vector<QRect> areas = coarseAreas(change.areas, factor, coarse.size());
        reduceFrame(fine, factor, key, coarse, areas);
        return milliseconds(timer);
    };
    tick();

    Times times;
    for (int i = 0; i < ticks; ++i) {
        now = now.addSecs(1);
        QElapsedTimer timer;
        timer.start();
        const double reduce = tick();
        times.tick.push_back(milliseconds(timer));
        times.reduce.push_back(reduce);
    }
    const QRect all = coarse.rect();
    for (int i = 0; i < std::max(1, ticks / 10); ++i) {
        QElapsedTimer timer;
        timer.start();
        reduceFrame(composer.frame(), factor, key, coarse, {&all, 1});
        times.wholeFrame.push_back(milliseconds(timer));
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

    std::printf("%6s %-18s %8s %12s %12s %12s %14s\n", "factor", "type", "diameter", "tick median",
                "tick min", "reduce med.", "whole frame");
    struct Type
    {
        const char *setting;
        const char *name;
    };
    for (const int factor : {4, 3, 2}) {
        for (const Type type : {Type{"2", "analog and digital"}, Type{"0", "analog"}}) {
            for (const int diameter : {200, 1000}) {
                Times times = run(settingsPath, type.setting, diameter, factor, ticks);
                const double fastest = *std::min_element(times.tick.begin(), times.tick.end());
                std::printf("%6d %-18s %8d %12.3f %12.3f %12.3f %14.3f\n", factor, type.name,
                            diameter, median(times.tick), fastest, median(times.reduce),
                            median(times.wholeFrame));
                std::fflush(stdout);
            }
        }
    }
    return 0;
}
