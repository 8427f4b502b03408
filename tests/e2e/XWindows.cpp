#include "XWindows.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace e2e {

namespace {

// One connection for the whole run, to the display the tests use.
xcb_connection_t* Connection()
{
    static xcb_connection_t* const connection = [] {
        xcb_connection_t* opened = xcb_connect(nullptr, nullptr);
        return xcb_connection_has_error(opened) == 0 ? opened : nullptr;
    }();
    return connection;
}

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
Owned<Reply> Own(Reply* reply)
{
    return Owned<Reply>(reply, &std::free);
}

xcb_atom_t PidAtom(xcb_connection_t* connection)
{
    static const char name[] = "_NET_WM_PID";
    const auto reply = Own(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

bool IsViewable(xcb_connection_t* connection, xcb_window_t window)
{
    const auto attributes = Own(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

bool HasPid(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t pidAtom, qint64 pid)
{
    const auto property = Own(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    return property && xcb_get_property_value_length(property.get()) == 4 &&
           *static_cast<const uint32_t*>(xcb_get_property_value(property.get())) == static_cast<uint32_t>(pid);
}

bool HasSize(xcb_connection_t* connection, xcb_window_t window, QSize size)
{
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
        if (!IsViewable(connection, child)) {
            continue;
        }
        if (HasPid(connection, child, pidAtom, pid) && HasSize(connection, child, size)) {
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
    if (connection == nullptr) {
        return found;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    Collect(connection, screen->root, 1, PidAtom(connection), pid, size, found);
    return found;
}

}  // namespace e2e
