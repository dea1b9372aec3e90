#pragma once

#include <QString>
#include <functional>

class QWidget;

// The program's one place where errors reach the user. Shows one message box
// at a time; an error that repeats with the same text (a setting that fails on
// every tick) is shown once, until the tick succeeds again or the text changes.
class ErrorReport
{
public:
    // Shows the box and calls the given function once it is closed.
    using Presenter = std::function<void(const QString &text, std::function<void()> closed)>;

    ErrorReport();
    explicit ErrorReport(Presenter presenter);

    // Reports an error unless a box is already open or the text was the last
    // one reported with no success in between.
    void report(const QString &text);

    // A tick ran without error: the next error is reported even if it repeats.
    void succeeded();

    bool isShowing() const { return m_showing; }

    // The application's report, for code outside any event (start-up); null
    // until the application sets one.
    static ErrorReport *central() { return s_central; }
    static void setCentral(ErrorReport *report) { s_central = report; }

    // Reports through the central report, or as a warning on the console when
    // there is none (tests).
    static void toUser(const QString &text);

private:
    Presenter m_presenter;
    QString m_lastText;
    bool m_showing = false;

    static inline ErrorReport *s_central = nullptr;
};
