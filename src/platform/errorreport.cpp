#include "errorreport.h"

#include "windowstacking.h"

#include <QApplication>
#include <QMessageBox>
#include <QtDebug>

namespace {

void showMessageBox(const QString &text, std::function<void()> closed)
{
    // Not modal: the clock keeps ticking, and the box is never nested inside
    // the event that raised the error.
    auto *box = new QMessageBox(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                                text, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Above whatever stays on top, the clock among them, and in focus: the
    // box has no window of its own to open over.
    WindowStacking::setStaysOnTop(box, true);
    QObject::connect(box, &QMessageBox::finished, box, [closed = std::move(closed)] { closed(); });
    WindowStacking::bringForward(box);
}

} // namespace

ErrorReport::ErrorReport()
    : ErrorReport(showMessageBox)
{}

ErrorReport::ErrorReport(Presenter presenter)
    : m_presenter(std::move(presenter))
{}

void ErrorReport::report(const QString &text)
{
    if (m_showing || text == m_lastText)
        return;
    m_lastText = text;
    m_showing = true;
    m_presenter(text, [this] { m_showing = false; });
}

void ErrorReport::succeeded()
{
    m_lastText.clear();
}

void ErrorReport::toUser(const QString &text)
{
    if (s_central)
        s_central->report(text);
    else
        qWarning().noquote() << text;
}
