#include "u_VeltoFileAccess.h"

TVeltoFileAccess::TVeltoFileAccess(QObject *owner)
    : QObject(owner)
{}

void TVeltoFileAccess::setFileName(const QString &fileName)
{
    m_fileName = fileName;
}
