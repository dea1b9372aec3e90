#pragma once

#include "errorreport.h"

#include <QStringList>

#include <functional>

// Records what the error report would show, and lets the test close the box.
struct RecordedReports
{
    QStringList shown;
    std::function<void()> close;

    ErrorReport::Presenter presenter()
    {
        return [this](const QString &text, std::function<void()> closed) {
            shown << text;
            close = std::move(closed);
        };
    }
};

// Routes the central report to a recorder for the length of one test.
struct ScopedReport
{
    RecordedReports reports;
    ErrorReport report{reports.presenter()};
    ErrorReport *previous = ErrorReport::central();

    ScopedReport() { ErrorReport::setCentral(&report); }
    ~ScopedReport() { ErrorReport::setCentral(previous); }
};
