// Times DrawFace at default settings for a few diameters and prints the median
// time per call. Usage: bench_drawface [calls per diameter, default 200]
#include "analogface.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int calls = argc > 1 ? std::max(1, atoi(argv[1])) : 200;

    std::printf("%10s %12s %12s %12s\n", "diameter", "median ms", "min ms", "max ms");
    for (const int diameter : {200, 500, 1000}) {
        FaceInput input;
        input.diameter = QString::number(diameter);
        Canvas canvas;
        DrawFace(canvas, input); // warm the font caches
        std::vector<double> times;
        times.reserve(static_cast<size_t>(calls));
        for (int i = 0; i < calls; ++i) {
            QElapsedTimer timer;
            timer.start();
            DrawFace(canvas, input);
            times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
        std::sort(times.begin(), times.end());
        std::printf("%10d %12.3f %12.3f %12.3f\n", diameter, times[times.size() / 2], times.front(),
                    times.back());
    }
    return 0;
}
