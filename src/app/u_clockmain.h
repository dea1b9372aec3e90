#pragma once

#include "analogface.h"
#include "clockwindowlink.h"
#include "desktop.h"

#include <QImage>
#include <QPointF>
#include <QRegion>
#include <QTimer>
#include <QWidget>

class QMenu;
class QSystemTrayIcon;
class TfrmHorixSettings;
class Tfrm_about;

// The clock on the desktop: a frameless window whose key-colour pixels are
// invisible and let the pointer through, with a tray icon and a popup menu.
// It ticks once a second, on the second, shown or hidden.
class TfrmHorix : public QWidget, public ClockWindowLink
{
    Q_OBJECT

public:
    explicit TfrmHorix(NowProvider now = QDateTime::currentDateTime);
    ~TfrmHorix() override;

    // The windows this one opens; created after it, so given afterwards.
    void setSettingsWindow(TfrmHorixSettings *settings) { m_settings = settings; }
    void setAboutWindow(Tfrm_about *about) { m_about = about; }

    QMenu *popupMenu() const { return PopupMenu1; }
    QSystemTrayIcon *trayIcon() const { return m_trayIcon; }
    const QImage &frame() const { return m_frame; }
    const QTimer &tickTimer() const { return Timer1; }

    // Runs one tick now; an error it raises is reported, and the clock goes on.
    void Timer1Timer();

    void Hide1Click();
    void ShowClock1Click();
    void Ayarlar1Click();
    void AboutUs1Click();
    void Exit1Click();

    // Draws the face, and so takes its size, before the window is mapped.
    void setVisible(bool visible) override;

    QPoint clockPosition() const override { return pos(); }
    void moveClock(QPoint topLeft) override { move(topLeft); }
    void showClock() override { ShowClock1Click(); }
    void setStayOnTop(bool onTop) override;
    void setNeedsLayout() override { NeedsLayout = true; }
    void setSegmentLooks(const SegmentDisplayLook &time, const SegmentDisplayLook &date) override;

    const SegmentDisplayLook &timeDisplayLook() const { return ssdTime; }
    const SegmentDisplayLook &dateDisplayLook() const { return ssdDate; }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void FormCreate();
    void buildPopupMenu();
    void armTimer();
    void drawFrame();
    void centreIfAsked();
    void showFrame(const QImage &frame);
    void showNothing();
    void applyShape();

    NowProvider m_now;
    QTimer Timer1;
    QMenu *PopupMenu1 = nullptr;
    QSystemTrayIcon *m_trayIcon = nullptr;
    TfrmHorixSettings *m_settings = nullptr;
    Tfrm_about *m_about = nullptr;

    CachedFace m_face;
    QImage m_frame;
    QRegion m_shape;
    bool m_blank = true; // nothing is shown: no frame yet, or the last tick failed
    bool NeedsLayout = false;
    // The looks of the seven-segment time and date displays.
    SegmentDisplayLook ssdTime;
    SegmentDisplayLook ssdDate;

    // Where a left press started, in global and window coordinates; a drag
    // begins once the pointer has moved far enough from it.
    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressGlobal;
    QPointF m_pressLocal;
};
