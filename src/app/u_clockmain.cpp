#include "u_clockmain.h"

#include "apperror.h"
#include "conversions.h"
#include "errorreport.h"
#include "keyshape.h"
#include "u_CallAbout.h"
#include "u_HorixSettings.h"
#include "x11window.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QWindow>

namespace {

// Fires a little after the second turns, so the second shown is never early.
constexpr int tickMargin = 5;

const QString clockHint = QStringLiteral("Double Click for Settings, Right Click for menu...");

} // namespace

TfrmHorix::TfrmHorix(NowProvider now)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool)
    , m_now(std::move(now))
{
    setWindowTitle(QStringLiteral("Velto Horix"));
    setToolTip(clockHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    FormCreate();
}

TfrmHorix::~TfrmHorix() = default;

void TfrmHorix::FormCreate()
{
    buildPopupMenu();

    m_trayIcon = new QSystemTrayIcon(QApplication::windowIcon(), this);
    m_trayIcon->setToolTip(QStringLiteral("Velto Horix"));
    connect(m_trayIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger)
                    isVisible() ? Hide1Click() : ShowClock1Click();
                else if (reason == QSystemTrayIcon::Context)
                    PopupMenu1->popup(QCursor::pos());
            });
    m_trayIcon->show();

    Timer1.setSingleShot(true);
    Timer1.setTimerType(Qt::PreciseTimer);
    connect(&Timer1, &QTimer::timeout, this, [this] {
        Timer1Timer();
        armTimer();
    });
    armTimer();
}

void TfrmHorix::buildPopupMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(QStringLiteral("&Hide Clock"), this, &TfrmHorix::Hide1Click);
    PopupMenu1->addAction(QStringLiteral("&Show Clock"), this, &TfrmHorix::ShowClock1Click);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(QStringLiteral("Se&ttings"), this, &TfrmHorix::Ayarlar1Click);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(QStringLiteral("About Us"), this, &TfrmHorix::AboutUs1Click);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(QStringLiteral("E&xit"), this, &TfrmHorix::Exit1Click);
}

void TfrmHorix::armTimer()
{
    Timer1.start(1000 - m_now().time().msec() + tickMargin);
}

void TfrmHorix::Timer1Timer()
{
    try {
        drawFrame();
        centreIfAsked();
        if (ErrorReport *report = ErrorReport::central())
            report->succeeded();
    } catch (const AppError &error) {
        // A tick that fails leaves the clock transparent until one succeeds.
        showNothing();
        ErrorReport::toUser(error.message());
    }
}

void TfrmHorix::drawFrame()
{
    if (!m_settings)
        return;
    const Canvas &face = m_face.draw(m_settings->faceInput());
    // An unchanged face is on the screen already: nothing to paint or reshape.
    if (!m_face.redrawn() && !m_blank)
        return;
    showFrame(face.image());
}

void TfrmHorix::centreIfAsked()
{
    if (!NeedsLayout)
        return;
    const QSize screen = primaryScreenSize();
    move(screen.width() / 2 - width() / 2, screen.height() / 2 - height() / 2);
    NeedsLayout = false;
    if (m_settings)
        m_settings->StorePosition();
}

void TfrmHorix::setStayOnTop(bool onTop)
{
    if (testAttribute(Qt::WA_WState_Created) &&
        windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop &&
        windowFlags().testFlag(Qt::WindowStaysOnBottomHint) != onTop)
        return;
    // Changing the flags hides the window and makes a new native one.
    const bool wasVisible = isVisible();
    const QPoint at = pos();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    setWindowFlag(Qt::WindowStaysOnBottomHint, !onTop);
    move(at);
    if (wasVisible)
        show();
}

void TfrmHorix::setSegmentLooks(const SegmentDisplayLook &time, const SegmentDisplayLook &date)
{
    ssdTime = time;
    ssdDate = date;
}

void TfrmHorix::showFrame(const QImage &frame)
{
    m_frame = frame;
    m_blank = false;
    if (m_frame.size() != size())
        resize(m_frame.size().expandedTo(QSize(1, 1)));
    m_shape = regionWithoutKeyColor(m_frame, toQColor(Colors::clGray).rgb());
    applyShape();
    update();
}

void TfrmHorix::showNothing()
{
    m_blank = true;
    m_shape = QRegion();
    applyShape();
}

void TfrmHorix::applyShape()
{
    if (QWindow *window = windowHandle())
        X11Window::setShape(window, m_shape);
}

void TfrmHorix::setVisible(bool visible)
{
    // The first frame is drawn before QWidget creates the native window, so the
    // window is created at the face's size. Resizing it unmapped just before the
    // map races the window manager's reparenting: Qt may then take the frame's
    // interim origin for the window's position, and a drag or "Exit" starts there.
    if (visible && !isVisible())
        Timer1Timer();
    QWidget::setVisible(visible);
}

void TfrmHorix::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The native window may be new: it needs its shape and task-bar state again.
    create();
    X11Window::skipTaskbar(windowHandle());
    applyShape();
}

void TfrmHorix::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), m_frame, event->rect());
}

void TfrmHorix::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_pressGlobal = event->globalPosition();
        m_pressLocal = event->position();
    } else if (event->button() == Qt::RightButton) {
        PopupMenu1->popup(event->globalPosition().toPoint());
    }
}

void TfrmHorix::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed || !(event->buttons() & Qt::LeftButton))
        return;
    // The drag starts only past the drag distance, so clicks and double clicks
    // stay clicks; from then on the point pressed stays under the pointer. The
    // window follows by hand: a window manager's move would start from where
    // the pointer is once the drag is recognised, leaving the clock behind.
    if (!m_dragging) {
        const QPointF moved = event->globalPosition() - m_pressGlobal;
        if (moved.manhattanLength() < QApplication::startDragDistance())
            return;
        m_dragging = true;
    }
    move((event->globalPosition() - m_pressLocal).toPoint());
}

void TfrmHorix::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = m_dragging = false;
}

void TfrmHorix::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = m_dragging = false;
        Ayarlar1Click();
    }
}

void TfrmHorix::Hide1Click()
{
    hide();
}

void TfrmHorix::ShowClock1Click()
{
    show();
    raise();
}

void TfrmHorix::Ayarlar1Click()
{
    if (!m_settings)
        return;
    if (m_settings->isVisible()) {
        m_settings->raise();
        m_settings->activateWindow();
        return;
    }
    hide();
    m_settings->exec();
}

void TfrmHorix::AboutUs1Click()
{
    if (m_about)
        ShowAbout(m_about);
}

void TfrmHorix::Exit1Click()
{
    // The position is kept on the way out; when the file refuses it the user is
    // told, and the clock closes all the same rather than refusing to quit.
    try {
        if (m_settings)
            m_settings->StorePosition();
    } catch (const AppError &error) {
        QMessageBox::critical(nullptr, QGuiApplication::applicationDisplayName(), error.message());
    }
    m_trayIcon->hide();
    QApplication::quit();
}
