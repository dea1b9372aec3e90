/*
 * Holds the clock's commands as actions shared by the menu and the tray icon. A click on the icon
 * triggers the same action as the menu item, so a handler connected to the action serves both.
 */
#include "clocktray.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>

ClockTray::ClockTray(QWidget *clock)
    : QObject(clock)
    , m_clock(clock)
{
    // Made here so that handlers can be connected before any menu exists.
    createActions();
}

void ClockTray::createActions()
{
    // The captions are the clock window's texts, where its translation has them.
    m_hideClock = new QAction(QCoreApplication::translate("TfrmHorix", "&Hide Clock"), this);
    m_showClock = new QAction(QCoreApplication::translate("TfrmHorix", "&Show Clock"), this);
    m_lockInPlace = new QAction(QCoreApplication::translate("TfrmHorix", "&Lock in Place"), this);
    m_lockInPlace->setCheckable(true);
    m_settings = new QAction(QCoreApplication::translate("TfrmHorix", "Se&ttings"), this);
    m_aboutUs = new QAction(QCoreApplication::translate("TfrmHorix", "About Us"), this);
    m_exit = new QAction(QCoreApplication::translate("TfrmHorix", "E&xit"), this);
}

QMenu *ClockTray::menu()
{
    if (!m_menu)
        createMenu();
    return m_menu;
}

void ClockTray::createMenu()
{
    m_menu = new QMenu(m_clock);
    m_menu->setAccessibleName(QStringLiteral("Velto Horix"));
    // addAction does not take ownership: the actions stay children of this object.
    m_menu->addAction(m_hideClock);
    m_menu->addAction(m_showClock);
    m_menu->addAction(m_lockInPlace);
    m_menu->addSeparator();
    m_menu->addAction(m_settings);
    m_menu->addSeparator();
    m_menu->addAction(m_aboutUs);
    m_menu->addSeparator();
    m_menu->addAction(m_exit);
}

void ClockTray::showIcon()
{
    // hideIcon keeps the object, so a later call returns here and the icon stays hidden.
    if (m_icon)
        return;
    m_icon = new QSystemTrayIcon(QApplication::windowIcon(), this);
    m_icon->setToolTip(QStringLiteral("Velto Horix"));
    connect(m_icon, &QSystemTrayIcon::activated, this, &ClockTray::iconActivated);
    m_icon->show();
}

void ClockTray::hideIcon()
{
    if (m_icon)
        m_icon->hide();
}

void ClockTray::iconActivated(QSystemTrayIcon::ActivationReason reason)
{
    // The item that fits the window's present state is triggered. Other reasons, such as a middle
    // or double click, do nothing.
    if (reason == QSystemTrayIcon::Trigger)
        (m_clock->isVisible() ? m_hideClock : m_showClock)->trigger();
    else if (reason == QSystemTrayIcon::Context)
        menu()->popup(QCursor::pos());
}
