/*
 * Looks at X windows from the test's own process by asking the server over XCB. ViewableWindows
 * walks the tree from the first screen's root and keeps the viewable windows whose process id and
 * size match, over one connection shared by each such search. MapWatch opens a connection per
 * object, so that its events queue there from construction until WaitForUnmapThenMap reads them.
 * It must therefore be made before the minimize it is to see.
 */
#include "XWindows.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include <QDeadlineTimer>
#include <QThread>

namespace e2e {

namespace {

// One connection for the whole run, to the display the tests use.
xcb_connection_t* Connection()
{
    // Opened at the first call and kept. A failed xcb_connect gives an object in an error state,
    // not null, so it is turned into null here; later calls get that null again without a new try.
    static xcb_connection_t* const connection = [] {
        xcb_connection_t* opened = xcb_connect(nullptr, nullptr);
        return xcb_connection_has_error(opened) == 0 ? opened : nullptr;
    }();
    return connection;
}

// XCB replies come from malloc, so they are released with free rather than delete.
template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
Owned<Reply> Own(Reply* reply)
{
    return Owned<Reply>(reply, &std::free);
}

xcb_atom_t PidAtom(xcb_connection_t* connection)
{
    // The 1 asks for the atom only if it already exists; otherwise the result is XCB_ATOM_NONE and
    // no window matches.
    static const char name[] = "_NET_WM_PID";
    const auto reply = Own(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

bool IsViewable(xcb_connection_t* connection, xcb_window_t window)
{
    // A window can vanish between the tree query and this request; the missing reply then counts
    // as not viewable.
    const auto attributes = Own(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

bool HasPid(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t pidAtom, qint64 pid)
{
    // Reads one 32-bit unit. An absent property, or one of another type, has a value length of 0
    // instead of 4 and does not match.
    const auto property = Own(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    return property && xcb_get_property_value_length(property.get()) == 4 &&
           *static_cast<const uint32_t*>(xcb_get_property_value(property.get())) == static_cast<uint32_t>(pid);
}

bool HasSize(xcb_connection_t* connection, xcb_window_t window, QSize size)
{
    // A default QSize is -1 by -1, which is empty too, so leaving the size out matches any window.
    if (size.isEmpty()) {
        return true;
    }
    const auto geometry = Own(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    return geometry && geometry->width == size.width() && geometry->height == size.height();
}

// Clients sit under the root, or one level deeper in a window manager's
// frame.
void Collect(xcb_connection_t* connection, xcb_window_t parent, int depth, xcb_atom_t pidAtom, qint64 pid, QSize size,
             QStringList& found)
{
    const auto tree = Own(xcb_query_tree_reply(connection, xcb_query_tree(connection, parent), nullptr));
    if (!tree) {
        return;
    }
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const xcb_window_t child = children[i];
        // Nothing below an unmapped window can be viewable, so its whole branch is skipped.
        if (!IsViewable(connection, child)) {
            continue;
        }
        if (HasPid(connection, child, pidAtom, pid) && HasSize(connection, child, size)) {
            // A match is not searched further. Otherwise depth 1, the root's children, leads to
            // depth 2, a frame's children, and the search stops there.
            found.append(QString::number(child));
        } else if (depth < 2) {
            Collect(connection, child, depth + 1, pidAtom, pid, size, found);
        }
    }
}

}  // namespace

QStringList ViewableWindows(qint64 pid, QSize size)
{
    QStringList found;
    xcb_connection_t* connection = Connection();
    // Without a display the list is empty, just as when no window matches.
    if (connection == nullptr) {
        return found;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    Collect(connection, screen->root, 1, PidAtom(connection), pid, size, found);
    return found;
}

struct MapWatch::Private {
    xcb_connection_t* Connection = nullptr;
    xcb_window_t Window = 0;
};

MapWatch::MapWatch(const QString& window) : d_(new Private)
{
    // A connection of its own: its events are read by nobody else.
    d_->Connection = xcb_connect(nullptr, nullptr);
    // The id must be decimal, as ViewableWindows gives it; toULong turns text such as "0x1a" into
    // 0.
    d_->Window = static_cast<xcb_window_t>(window.toULong());
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    // Event masks are kept per client, so this leaves the game's own selection alone. The request
    // is only buffered until the round trip below makes the server handle it.
    xcb_change_window_attributes(d_->Connection, d_->Window, XCB_CW_EVENT_MASK, &mask);
    // Selected before the caller goes on.
    std::free(xcb_get_input_focus_reply(d_->Connection, xcb_get_input_focus(d_->Connection), nullptr));
}

MapWatch::~MapWatch()
{
    xcb_disconnect(d_->Connection);
    delete d_;
}

bool MapWatch::WaitForUnmapThenMap(int timeoutMs)
{
    bool unmapped = false;
    QDeadlineTimer deadline(timeoutMs);
    // Changes since construction are already queued, so a restore that finished before this call
    // still counts. A map seen before any unmap is passed over.
    while (!deadline.hasExpired() && xcb_connection_has_error(d_->Connection) == 0) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(d_->Connection)) {
            // The top bit marks events sent by another client; without the mask those would not
            // compare equal to the types below.
            const auto type = static_cast<uint8_t>(event->response_type & 0x7f);
            std::free(event);
            if (type == XCB_UNMAP_NOTIFY) {
                unmapped = true;
            } else if (type == XCB_MAP_NOTIFY && unmapped) {
                return true;
            }
        }
        QThread::msleep(5);
    }
    return false;
}

}  // namespace e2e
