#pragma once

#include <QObject>
#include <QSystemTrayIcon>

class QAction;
class QMenu;
class QWidget;

// The clock's menu and its tray icon. The menu's items are actions the clock
// window connects its handlers to; the menu, also the tray icon's, is made
// when first asked for, and the icon when first shown: the clock shows sooner
// without either.
class ClockTray : public QObject
{
    Q_OBJECT

public:
    // `clock` is the window the menu belongs to and the icon shows and hides.
    explicit ClockTray(QWidget *clock);

    QAction *hideClock() const { return m_hideClock; }
    QAction *showClock() const { return m_showClock; }
    // Checked while the clock lets every click through to what lies below.
    QAction *lockInPlace() const { return m_lockInPlace; }
    QAction *settings() const { return m_settings; }
    QAction *aboutUs() const { return m_aboutUs; }
    QAction *exit() const { return m_exit; }

    QMenu *menu();
    // Puts the icon in the tray, once.
    void showIcon();
    // Takes the icon out of the tray, as the program ends.
    void hideIcon();
    // A click on the icon: the left button shows or hides the clock, the
    // right one opens the menu where the pointer is.
    void iconActivated(QSystemTrayIcon::ActivationReason reason);
    // Whether a tray shows the icon, and with it the menu, on this desktop.
    static bool hostPresent() { return QSystemTrayIcon::isSystemTrayAvailable(); }

private:
    void createActions();
    void createMenu();

    QWidget *m_clock;
    QAction *m_hideClock = nullptr;
    QAction *m_showClock = nullptr;
    QAction *m_lockInPlace = nullptr;
    QAction *m_settings = nullptr;
    QAction *m_aboutUs = nullptr;
    QAction *m_exit = nullptr;
    QMenu *m_menu = nullptr;
    QSystemTrayIcon *m_icon = nullptr;
};
