#pragma once

#include "errorreport.h"

#include <QApplication>

// The application with the central error report: an error that escapes any
// event handler ends that event and is shown to the user, and the program
// goes on.
class HorixApplication : public QApplication
{
    Q_OBJECT

public:
    HorixApplication(int &argc, char **argv);
    ~HorixApplication() override;

    bool notify(QObject *receiver, QEvent *event) override;

    ErrorReport &errorReport() { return m_errorReport; }

private:
    ErrorReport m_errorReport;
};
