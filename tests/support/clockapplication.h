#pragma once

#include "horixapplication.h"

#include <QPixmap>
#include <QTest>

// Runs a test object inside the clock's own application, as the program runs:
// its error report in place and a window icon for the tray.
template<typename Test> int runInClockApplication(int argc, char *argv[])
{
    HorixApplication app(argc, argv);
    QPixmap icon(16, 16);
    icon.fill(Qt::blue);
    HorixApplication::setWindowIcon(icon);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

// The main() of such a test.
#define VH_CLOCK_TEST_MAIN(Test)                                                                   \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        return runInClockApplication<Test>(argc, argv);                                            \
    }
