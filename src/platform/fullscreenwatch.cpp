/*
 * Keeps a table of the X11 windows the window manager lists and emits changed() after each
 * re-read. Native events only mark the root or single clients as stale and start a zero-length
 * timer; when it fires, readAgain() reads what was marked, the root first, because that read marks
 * new clients for the client read after it. Requests go out in batches before the first reply is
 * awaited, so a batch costs about one round trip instead of one per window. Without an X11
 * connection nothing starts and windows() lists no clients.
 */
#include "fullscreenwatch.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

namespace {

xcb_connection_t *x11Connection()
{
    // Not qGuiApp, which takes any application for a QGuiApplication.
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    // Null on other platforms such as Wayland. The connection belongs to Qt, so it is never closed
    // here.
    const auto *x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

template<typename Reply> std::unique_ptr<Reply, void (*)(void *)> owned(Reply *reply)
{
    // xcb allocates replies with malloc and leaves freeing them to the caller. A null reply is
    // fine: unique_ptr does not call its deleter then.
    return {reply, &std::free};
}

// Asks for the first `length` 32-bit values of a property.
xcb_get_property_cookie_t askProperty(xcb_connection_t *c, quint32 window, quint32 property,
                                      uint32_t length = 1)
{
    return xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, length);
}

// The values asked for; none where the window has no such property or is gone.
std::vector<quint32> propertyValues(xcb_connection_t *c, xcb_get_property_cookie_t asked)
{
    const auto reply = owned(xcb_get_property_reply(c, asked, nullptr));
    // An absent property comes back as a reply of format 0, so this test covers it too.
    if (!reply || reply->format != 32)
        return {};
    const auto *values = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 bytes are 3 values.
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// What this program hears of a window it watches; the root window's
// configure notices are not read.
constexpr uint32_t watchedEvents = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
constexpr quint32 everyDesktop = 0xFFFFFFFF;

} // namespace

FullScreenWatch::FullScreenWatch(QObject *parent)
    : QObject(parent)
    , m_connection(x11Connection())
{
    if (!m_connection)
        return;
    m_settling.setSingleShot(true);
    // Restarting the pending timer folds a burst of notices, such as a window being dragged, into
    // few re-reads.
    m_settling.setInterval(0);
    connect(&m_settling, &QTimer::timeout, this, &FullScreenWatch::readAgain);
    QCoreApplication::instance()->installNativeEventFilter(this);
    // The first read waits for the event loop, so the clock's start does not.
    m_settling.start();
}

FullScreenWatch::~FullScreenWatch()
{
    // The filter was installed only with a connection. The application object must still exist
    // here, as the removal goes through it.
    if (m_connection)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

DesktopWindows FullScreenWatch::windows() const
{
    DesktopWindows windows{{}, m_active};
    windows.clients.reserve(static_cast<size_t>(m_clients.size()));
    for (auto client = m_clients.cbegin(); client != m_clients.cend(); ++client) {
        const std::optional<quint32> &desktop = client->desktop;
        // A window that names no desktop counts as being on the current one. With desktop 1
        // current, a window on desktop 2 is reported as not shown, one on 0xFFFFFFFF as shown.
        const bool here = !desktop || *desktop == everyDesktop || *desktop == m_currentDesktop;
        windows.clients.push_back(
            {client.key(), client->geometry, client->fullScreen, here && !client->hidden});
    }
    return windows;
}

bool FullScreenWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    // Until start() has set the root, the atoms are not known either, so no notice could be
    // matched.
    if (!m_root || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit marks events sent by another client. Without the mask a window manager's own
    // configure notice, 0x96, would not match 0x16.
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_PROPERTY_NOTIFY) {
        const auto *notice = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        const quint32 property = notice->atom;
        if (notice->window == m_root) {
            if (property != m_atoms[ClientList] && property != m_atoms[ActiveWindow] &&
                property != m_atoms[CurrentDesktop])
                return false;
            m_rootChanged = true;
        } else if ((property == m_atoms[WmState] || property == m_atoms[WmDesktop]) &&
                   m_clients.contains(notice->window)) {
            m_changedClients.insert(notice->window);
        } else {
            return false;
        }
    } else if (type == XCB_CONFIGURE_NOTIFY) {
        const auto *notice = reinterpret_cast<const xcb_configure_notify_event_t *>(event);
        // The same change can also be reported through the parent, with the parent in `event`;
        // only the window's own notice counts.
        if (notice->event != notice->window || !m_clients.contains(notice->window))
            return false;
        m_changedClients.insert(notice->window);
    } else {
        return false;
    }
    m_settling.start();
    // False on every path, so Qt still handles the event itself.
    return false;
}

void FullScreenWatch::readAgain()
{
    // A zero root doubles as the sign that start() has not run yet.
    if (!m_root)
        start();
    if (std::exchange(m_rootChanged, false))
        readRoot();
    // The set is taken only after readRoot(), which adds new clients to it.
    readClients(std::exchange(m_changedClients, {}));
    emit changed();
}

void FullScreenWatch::start()
{
    // The order must match the indices used on m_atoms, since names[i] fills m_atoms[i].
    static constexpr std::array<const char *, AtomCount> names{
        "_NET_CLIENT_LIST", "_NET_ACTIVE_WINDOW",       "_NET_CURRENT_DESKTOP", "_NET_WM_STATE",
        "_NET_WM_DESKTOP",  "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_HIDDEN"};
    std::array<xcb_intern_atom_cookie_t, AtomCount> asked{};
    for (size_t i = 0; i < names.size(); ++i)
        asked[i] =
            xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(qstrlen(names[i])), names[i]);
    for (size_t i = 0; i < names.size(); ++i) {
        const auto reply = owned(xcb_intern_atom_reply(m_connection, asked[i], nullptr));
        m_atoms[i] = reply ? reply->atom : quint32(XCB_ATOM_NONE);
    }
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    watchWindows({m_root});
}

void FullScreenWatch::readRoot()
{
    const auto list = askProperty(m_connection, m_root, m_atoms[ClientList], 0xFFFF);
    const auto active = askProperty(m_connection, m_root, m_atoms[ActiveWindow]);
    const auto desktop = askProperty(m_connection, m_root, m_atoms[CurrentDesktop]);
    const std::vector<quint32> listed = propertyValues(m_connection, list);
    const std::vector<quint32> activeWindow = propertyValues(m_connection, active);
    const std::vector<quint32> currentDesktop = propertyValues(m_connection, desktop);
    m_active = activeWindow.empty() ? 0 : activeWindow.front();
    m_currentDesktop = currentDesktop.empty() ? 0 : currentDesktop.front();

    const QSet<quint32> still(listed.begin(), listed.end());
    // Clients that stay keep their last read values; only new ones are marked for reading below.
    m_clients.removeIf([&still](const auto &client) { return !still.contains(client.key()); });
    QList<quint32> added;
    for (const quint32 id : listed) {
        if (!m_clients.contains(id)) {
            m_clients.insert(id, {});
            added << id;
        }
    }
    // Watched before they are read, so no change between goes unheard.
    watchWindows(added);
    // United rather than assigned, so clients already marked by a notice are still read.
    m_changedClients.unite(QSet<quint32>(added.begin(), added.end()));
}

void FullScreenWatch::watchWindows(const QList<quint32> &ids)
{
    const xcb_setup_t *setup = xcb_get_setup(m_connection);
    std::vector<std::pair<quint32, xcb_get_window_attributes_cookie_t>> asked;
    for (const quint32 id : ids) {
        // The toolkit's own windows hear these notices already, and a mask
        // set here would take the place of the toolkit's.
        if ((id & ~setup->resource_id_mask) != setup->resource_id_base)
            asked.emplace_back(id, xcb_get_window_attributes(m_connection, id));
    }
    for (const auto &[id, cookie] : asked) {
        const auto reply = owned(xcb_get_window_attributes_reply(m_connection, cookie, nullptr));
        // Added to what the toolkit asks of the window (of the root, say).
        if (reply && (reply->your_event_mask & watchedEvents) != watchedEvents) {
            const uint32_t mask = reply->your_event_mask | watchedEvents;
            xcb_change_window_attributes(m_connection, id, XCB_CW_EVENT_MASK, &mask);
        }
    }
    // The mask changes have no reply to wait for, so they could otherwise linger in the output
    // buffer.
    xcb_flush(m_connection);
}

void FullScreenWatch::readClients(const QSet<quint32> &ids)
{
    struct Asked
    {
        quint32 id;
        xcb_get_property_cookie_t state;
        xcb_get_property_cookie_t desktop;
        xcb_get_geometry_cookie_t size;
        xcb_translate_coordinates_cookie_t place;
    };
    std::vector<Asked> asked;
    for (const quint32 id : ids) {
        // A client marked by a notice may have left the list in readRoot() since.
        if (m_clients.contains(id))
            asked.push_back({id, askProperty(m_connection, id, m_atoms[WmState], 64),
                             askProperty(m_connection, id, m_atoms[WmDesktop]),
                             xcb_get_geometry(m_connection, id),
                             xcb_translate_coordinates(m_connection, id, m_root, 0, 0)});
    }
    for (const Asked &window : asked) {
        const std::vector<quint32> states = propertyValues(m_connection, window.state);
        const std::vector<quint32> desktop = propertyValues(m_connection, window.desktop);
        const auto size = owned(xcb_get_geometry_reply(m_connection, window.size, nullptr));
        // Geometry replies give a position relative to the parent, often the window manager's
        // frame, so the window's own corner is translated to root coordinates instead.
        const auto place =
            owned(xcb_translate_coordinates_reply(m_connection, window.place, nullptr));
        // All replies are collected before this check, so none stays queued in the connection for
        // a window that is gone.
        if (!size || !place) {
            // Gone; the list follows.
            m_clients.remove(window.id);
            continue;
        }
        const auto has = [&states](quint32 state) {
            return std::find(states.begin(), states.end(), state) != states.end();
        };
        Client &client = m_clients[window.id];
        client.geometry = QRect(place->dst_x, place->dst_y, size->width, size->height);
        client.fullScreen = has(m_atoms[StateFullScreen]);
        client.hidden = has(m_atoms[StateHidden]);
        client.desktop = desktop.empty() ? std::nullopt : std::optional(desktop.front());
    }
}
