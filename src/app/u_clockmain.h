#pragma once

#include "clockcontroller.h"
#include "clockwindowlink.h"
#include "desktop.h"
#include "fullscreenwatch.h"
#include "localclock.h"
#include "screenfollower.h"

#include <QImage>
#include <QPointF>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class ClockTray;
class SettingsStore;
class TfrmHorixSettings;
class Tfrm_about;

// The clock on the desktop: a frameless window whose key-colour pixels are
// invisible and let the pointer through, with a tray icon and a popup menu.
// It shows the frames its controller composes once a second, and takes the
// user's clicks and drags.
class TfrmHorix : public QWidget, public ClockWindowLink
{
    Q_OBJECT

public:
    // `screens` tells where the screens are whenever they change;
    // `compositorPlaces` whether the window system places the clock itself.
    explicit TfrmHorix(NowProvider now = LocalClock::provider(),
                       ScreensProvider screens = screenGeometries,
                       bool compositorPlaces = compositorPlacesWindows());
    ~TfrmHorix() override;

    using SettingsWindowMaker = std::function<std::unique_ptr<TfrmHorixSettings>()>;
    // The loaded settings it draws from, and how the settings window is made
    // the first time it is opened. Until then the clock draws from the stored
    // settings, and the program spends neither the time nor the memory of a
    // window the user may never open.
    void setSettings(SettingsStore *store, SettingsWindowMaker makeWindow);
    // A settings window made already; the clock draws from it and its store.
    void setSettingsWindow(TfrmHorixSettings *settings);
    TfrmHorixSettings *settingsWindow() const { return m_settings; }

    // The menu, also the tray icon's, and the icon, which shows and hides the clock.
    ClockTray *tray() const { return m_tray; }
    // The tick, the frame it composes and the clock's place.
    ClockController &controller() { return m_controller; }
    const ClockController &controller() const { return m_controller; }
    const QImage &frame() const { return m_controller.composer().frame(); }
    const ClockLayout &layout() const { return m_controller.composer().layout(); }
    // The part of the window that shows and takes the pointer, as last set.
    const QRegion &shape() const { return m_shape; }

    // Runs one tick now; an error it raises is reported, and the clock goes on.
    void Timer1Timer() { m_controller.tick(); }

    // The menu's items.
    void Hide1Click();        // "Hide Clock"
    void ShowClock1Click();   // "Show Clock"
    void LockInPlace1Click(); // "Lock in Place", checked or not
    void Ayarlar1Click();     // "Settings" (Turkish "ayarlar"), also a double click
    void AboutUs1Click();     // "About Us"
    void Exit1Click();        // "Exit"
    // Shows the clock above other windows, or the settings window when it is
    // open; a locked clock is unlocked first, and the user told so: a second
    // start is the way back to a clock without a tray to unlock it from.
    void bringToFront();
    // Whether the clock lets every click through to what lies below it.
    bool locked() const;

    // The screens changed (run soon after Qt tells of it): the clock is shown
    // back at its place when the screens show it whole there, or moved wholly
    // onto the nearest screen when the change took part of it away. Its place
    // stays, and so does the stored one.
    void screensChanged();
    // Whether the clock draws with smooth edges: while a compositing manager
    // runs and the user wants it.
    bool smooth() const { return m_fineness > 1; }
    // Whether the key colour is shown through an alpha channel, smooth edges or
    // not: always where the compositor places the windows, which has no shape
    // for them. Otherwise the window has the one-bit shape of its key colour.
    bool translucent() const { return m_translucent; }
    // A compositing manager started or stopped (run by its notice).
    void compositingChanged(bool running);

    // Where the clock is shown: its place, or where a change of screens moved it.
    QPoint shownPlace() const { return m_screens.shownPlace(clockPosition()); }

    // Draws the face, and so takes its size, before the window is mapped, in
    // the look the desktop calls for.
    void setVisible(bool visible) override;

    // Where the clock was last put: by the settings, a centring, a drag or
    // the window manager while it was shown.
    QPoint clockPosition() const override { return m_controller.place().value_or(pos()); }
    void moveClock(QPoint topLeft) override;
    void showClock() override { ShowClock1Click(); }
    void setStayOnTop(bool onTop) override;
    void setAllDesktops(bool all) override;
    void setOpacity(int percent) override;
    void setNeedsLayout() override { m_controller.composer().setNeedsLayout(); }
    void playChime(int volumePercent) override
    {
        m_controller.chimes().play(ChimeKind::Hour, volumePercent);
    }

protected:
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // The hint of the tool tip and of the description screen readers give.
    static QString clockHint();

    void FormCreate();
    void connectMenu();
    // Made the first time it is needed; null without settings.
    TfrmHorixSettings *openSettingsWindow();
    // Takes the size of a new layout, and shows the clock where it stands.
    void takeLayout(QSize clockSize, bool centred);
    // Puts what the tick changed on the window.
    void present(const FrameChange &change);
    // Tells assistive technology the time, when the minute has turned.
    void announceTime();
    void showNothing();
    void applyShape();
    // The lock is the native window's: set again on each new one, before its shape.
    void applyLock();
    // Takes the lock the settings file holds, without writing it back.
    void takeLock(const ClockSettings &settings);
    // Tells the user `text` in a box that leaves the clock running.
    void tell(const QString &text);
    // The place is where the window manager put the shown window, read back
    // from the window system, unless a change of screens moved it there.
    void takeStandingPlace();
    // Takes the look the desktop and the user's choice call for, making the
    // native window anew (with or without an alpha channel) when it changes.
    void followSmoothness();
    // Moves the window to where the clock is shown, if it is not there.
    void moveToShownPlace();
    // The about and settings windows stay on top while the clock does, or
    // the window manager would keep them under it.
    void keepOpenedWindowsAbove();
    // Whether the clock, staying on top, steps below a full-screen window it
    // would cover: the user has not asked to stay above them.
    bool belowFullScreen() const;
    // Steps below a full-screen window, or back on top, as the windows and
    // the clock's place call for.
    void followFullScreen();

    ClockTray *m_tray = nullptr; // the popup menu and the tray icon
    SettingsWindowMaker m_makeSettings;
    std::unique_ptr<TfrmHorixSettings> m_madeSettings;
    TfrmHorixSettings *m_settings = nullptr; // made or given
    // What the clock draws from: the saved settings, and what the settings
    // window edits once it is made.
    std::optional<ClockInput> m_input;
    std::unique_ptr<Tfrm_about> m_about; // made when first shown

    // The minute of the day and the date the accessible name carries.
    int m_announcedMinute = -1;
    QDate m_announcedDate;
    std::vector<DigitalLine> m_announcedZones;

    // Smooth edges: the frame is composed this many times finer than the
    // screen and averaged down into an image with alpha; 1 for the classic look.
    int m_fineness = 1;
    bool m_translucent = false;
    bool m_compositing = false;
    bool m_allDesktops = true; // as the window manager was last told
    // The window manager is to be asked, once it shows the window just
    // mapped, to put it on every desktop.
    bool m_askAllDesktops = false;
    // The window system places the clock: nothing is moved, and no place is
    // stored, the one in the file staying for the next start on X11.
    bool m_compositorPlaces = false;

    // The shown shape is rebuilt only when what decides it changes.
    QRegion m_shape;
    bool m_blank = true; // nothing is shown: no frame yet, or the last tick failed

    ClockController m_controller;
    ScreenFollower m_screens;
    FullScreenWatch m_fullScreen;
    // The user's choice, and whether a full-screen window has the clock
    // below it for now.
    bool m_stayOnTop = false;
    bool m_belowFullScreen = false;

    // Where a left press started, in global and window coordinates; a drag
    // begins once the pointer has moved far enough from it.
    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressGlobal;
    QPointF m_pressLocal;
};
