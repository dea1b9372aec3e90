/*
 * Catches what an event handler throws and hands its text to one error report, which is registered
 * as the central one from the constructor until the destructor clears it.
 */
#include "horixapplication.h"

#include "apperror.h"

HorixApplication::HorixApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    ErrorReport::setCentral(&m_errorReport);
}

HorixApplication::~HorixApplication()
{
    ErrorReport::setCentral(nullptr);
}

bool HorixApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const AppError &error) {
        m_errorReport.report(error.message());
    } catch (const std::exception &error) {
        m_errorReport.report(QString::fromUtf8(error.what()));
    }
    return false;
}
