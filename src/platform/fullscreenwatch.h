#pragma once

#include "fullscreencover.h"

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <array>
#include <optional>

struct xcb_connection_t;

// The windows the window manager lists (_NET_CLIENT_LIST), their full-screen
// and hidden states, their desktops and places, and the active window, as
// the X server tells of them: notices of property changes on the root window
// and on each listed window, and each one's configure notices. Nothing is
// polled; a burst of notices is read once the event loop has handled it. Off
// X11 it knows no windows and tells of no change.
class FullScreenWatch : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    explicit FullScreenWatch(QObject *parent = nullptr);
    ~FullScreenWatch() override;

    // The windows as last read, in device pixels.
    DesktopWindows windows() const;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    // The windows were read again after a notice.
    void changed();

private:
    enum Atom
    {
        ClientList,
        ActiveWindow,
        CurrentDesktop,
        WmState,
        WmDesktop,
        StateFullScreen,
        StateHidden,
        AtomCount
    };
    struct Client
    {
        QRect geometry;
        bool fullScreen = false;
        bool hidden = false;
        std::optional<quint32> desktop;
    };

    void readAgain();
    // The first read: the names, and the root window's notices asked for.
    void start();
    // The list, the active window and the current desktop; each new window
    // is watched and read.
    void readRoot();
    void watchWindows(const QList<quint32> &ids);
    void readClients(const QSet<quint32> &ids);

    xcb_connection_t *m_connection = nullptr;
    quint32 m_root = 0;
    std::array<quint32, AtomCount> m_atoms{};
    QHash<quint32, Client> m_clients;
    quint32 m_active = 0;
    quint32 m_currentDesktop = 0;
    // What the next read takes again.
    bool m_rootChanged = true;
    QSet<quint32> m_changedClients;
    QTimer m_settling;
};
