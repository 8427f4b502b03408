/*
 * Reads facts about an X11 desktop through xcb and sets one window property on it. Most functions
 * build a short-lived Connection, give a neutral answer when its Ok() is false, and otherwise send
 * requests, wait for the replies and free them. The server speaks in device pixels; frame and
 * window answers meant for the application are divided by the primary screen's ratio, while
 * ReadX11Screen leaves its rectangles unscaled. XftDpi and CurrentWorkArea only parse values
 * handed to them, so they are built with or without xcb.
 */
#include "X11Desktop.h"

#include <QtGui/qguiapplication_platform.h>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QList>
#include <QScreen>
#include <QThread>
#include <algorithm>
#include <array>
#include <cmath>

#if ZELVIK_HAVE_XCB
#include <xcb/randr.h>
#include <xcb/xcb.h>
#include <cstdlib>
#include <cstring>
#include <vector>
#endif

namespace zelvik {

std::optional<double> XftDpi(const QByteArray& resources)
{
    for (const QByteArray& line : resources.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // The name has to match exactly once spaces are trimmed. "Xft.dpi:\t144" splits at the
        // first colon into "Xft.dpi" and "144", which gives 144.0.
        if (colon < 0 || line.left(colon).trimmed() != "Xft.dpi") {
            continue;
        }
        bool ok = false;
        const double dpi = line.mid(colon + 1).trimmed().toDouble(&ok);
        // A value that is no number, or is zero or negative, does not end the search: a later
        // Xft.dpi line can still answer.
        if (ok && dpi > 0) {
            return dpi;
        }
    }
    return std::nullopt;
}

QRect CurrentWorkArea(const std::vector<std::uint32_t>& areas, std::optional<std::uint32_t> current)
{
    const std::size_t desktop = current.value_or(0);
    // Dividing the size, rather than multiplying the index, keeps a huge desktop number from
    // overflowing, and an incomplete last group of four does not count. Eight values hold desktops
    // 0 and 1, so desktop 2 gives an empty rectangle.
    if (desktop >= areas.size() / 4) {
        return {};
    }
    const auto value = [&](std::size_t i) {
        // Capped at half the int range, because QRect adds x and width to find its right edge: two
        // capped values still sum to less than INT32_MAX.
        return static_cast<int>(std::min<std::uint32_t>(areas[4 * desktop + i], INT32_MAX / 2));
    };
    const QRect area(value(0), value(1), value(2), value(3));
    return area.isEmpty() ? QRect() : area;
}

#if ZELVIK_HAVE_XCB

namespace {

// A connection to the X display: before the application exists one of our
// own, closed with the object (its replies are not for Qt's event reader);
// once Qt runs on X11, Qt's own, so that a look at a window costs no new
// connection and follows the requests Qt made before it.
class Connection {
public:
    Connection()
    {
        if (qGuiApp != nullptr && QGuiApplication::platformName() == QLatin1String("xcb")) {
            if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
                connection_ = x11->connection();
                // Qt closes this connection itself; the destructor must leave it alone.
                owned_ = false;
            }
        }
        if (connection_ == nullptr) {
            // Without DISPLAY no connection is tried; screen_ stays null and Ok() is false.
            if (qEnvironmentVariableIsEmpty("DISPLAY")) {
                return;
            }
            connection_ = xcb_connect(nullptr, nullptr);
        }
        // xcb_connect returns an object even when it fails, so the error has to be asked for. Such
        // an object still needs xcb_disconnect, which the destructor does because connection_
        // stays set.
        if (connection_ == nullptr || xcb_connection_has_error(connection_)) {
            return;
        }
        // The screen DISPLAY names, as Qt takes it.
        char* host = nullptr;
        int display = 0;
        int number = 0;
        // Zero means DISPLAY could not be parsed; host is then still null, which free accepts. For
        // ":0.1" number becomes 1, and the loop below steps once, to the second screen.
        if (xcb_parse_display(nullptr, &host, &display, &number) == 0) {
            number = 0;
        }
        std::free(host);
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        for (; it.rem > 0 && number > 0; --number) {
            xcb_screen_next(&it);
        }
        // A screen number past the last one runs the iterator out, which leaves the object not
        // Ok().
        screen_ = it.rem > 0 ? it.data : nullptr;
    }
    ~Connection()
    {
        if (connection_ != nullptr && owned_) {
            xcb_disconnect(connection_);
        }
    }
    // A copy would disconnect the same connection a second time.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // To be checked before Screen() is dereferenced or a request is sent: after a failed connect
    // the other members may be null or in error.
    bool Ok() const { return screen_ != nullptr; }
    xcb_connection_t* Get() const { return connection_; }
    xcb_screen_t* Screen() const { return screen_; }

    // Waits for the server at every call. The 0 lets the server create a name it does not know
    // yet, so XCB_ATOM_NONE comes back only when the request fails.
    xcb_atom_t Atom(const char* name) const
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

    // The property's bytes, or nothing when it is not set.
    std::optional<QByteArray> Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) const
    {
        // The length counts 4-byte units: at most 65536 of them, 256 KiB, are read. If the
        // property has another type than the one asked for, the reply carries that type and no
        // bytes, so the result is an empty array and not nullopt.
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, property, type, 0, 1 << 16), nullptr);
        std::optional<QByteArray> value;
        if (reply != nullptr && reply->type != XCB_ATOM_NONE) {
            value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
        }
        std::free(reply);
        return value;
    }

    // The property as 32-bit numbers. Unset, of another type and empty all give an empty vector,
    // so callers check the size alone; bytes after the last whole number are dropped.
    std::vector<uint32_t> Cardinals(xcb_window_t window, xcb_atom_t property) const
    {
        const std::optional<QByteArray> bytes = Property(window, property, XCB_ATOM_CARDINAL);
        std::vector<uint32_t> values;
        if (bytes) {
            values.resize(static_cast<std::size_t>(bytes->size()) / sizeof(uint32_t));
            std::memcpy(values.data(), bytes->constData(), values.size() * sizeof(uint32_t));
        }
        return values;
    }

private:
    xcb_connection_t* connection_ = nullptr;
    bool owned_ = true;
    xcb_screen_t* screen_ = nullptr;
};

// Whether the window manager lists the named feature in _NET_SUPPORTED on the root window. Needs a
// connection that is Ok(), since it reads the screen's root.
bool Supports(const Connection& x, const char* name)
{
    const xcb_atom_t wanted = x.Atom(name);
    const std::optional<QByteArray> supported = x.Property(x.Screen()->root, x.Atom("_NET_SUPPORTED"), XCB_ATOM_ATOM);
    if (!supported || wanted == XCB_ATOM_NONE) {
        return false;
    }
    const auto* atoms = reinterpret_cast<const xcb_atom_t*>(supported->constData());
    const qsizetype count = supported->size() / static_cast<qsizetype>(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, wanted) != atoms + count;
}

// The monitors as the desktop arranges them (several may share one X
// screen); empty where it does not say.
QList<QRect> Monitors(const Connection& x)
{
    QList<QRect> monitors;
    // This reply belongs to the connection's own cache and must not be freed, unlike the others
    // here.
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(x.Get(), &xcb_randr_id);
    if (randr == nullptr || !randr->present) {
        return monitors;
    }
    xcb_randr_query_version_reply_t* version = xcb_randr_query_version_reply(
        x.Get(), xcb_randr_query_version(x.Get(), 1, 5), nullptr);
    // The monitor request came with RandR 1.5, so an older server must not be sent it.
    const bool hasMonitors = version != nullptr && (version->major_version > 1 || version->minor_version >= 5);
    std::free(version);
    if (!hasMonitors) {
        return monitors;
    }
    // The 1 asks for active monitors only.
    xcb_randr_get_monitors_reply_t* reply = xcb_randr_get_monitors_reply(
        x.Get(), xcb_randr_get_monitors(x.Get(), x.Screen()->root, 1), nullptr);
    if (reply == nullptr) {
        return monitors;
    }
    for (xcb_randr_monitor_info_iterator_t it = xcb_randr_get_monitors_monitors_iterator(reply); it.rem > 0;
         xcb_randr_monitor_info_next(&it)) {
        if (it.data->width > 0 && it.data->height > 0) {
            monitors.append(QRect(it.data->x, it.data->y, it.data->width, it.data->height));
        }
    }
    std::free(reply);
    return monitors;
}

}  // namespace

namespace {

// Device pixels to the application's scaled ones, a part counting whole.
QMargins Scaled(const QMargins& device)
{
    // Rounding up keeps the frame from being taken too small: at a ratio of 1.5 a title bar of 31
    // device pixels is 20.67 and counts as 21. Without a primary screen the values stay as they
    // are.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;
    const auto scaled = [ratio](int value) { return static_cast<int>(std::ceil(value / ratio)); };
    return {scaled(device.left()), scaled(device.top()), scaled(device.right()), scaled(device.bottom())};
}

// _NET_FRAME_EXTENTS of a window: left, right, top, bottom.
std::optional<QMargins> FrameExtentsOf(const Connection& x, xcb_window_t window)
{
    const std::vector<uint32_t> values = x.Cardinals(window, x.Atom("_NET_FRAME_EXTENTS"));
    // Fewer than four numbers count as no report yet; the wait in
    // NewWindowFrameExtentsInDevicePixels relies on this to keep asking.
    if (values.size() < 4) {
        return std::nullopt;
    }
    // The middle two change places, because QMargins takes left, top, right, bottom. The property
    // 1, 1, 24, 4 becomes left 1, top 24, right 1, bottom 4.
    return QMargins(static_cast<int>(values[0]), static_cast<int>(values[2]), static_cast<int>(values[1]),
                    static_cast<int>(values[3]));
}

}  // namespace

std::optional<QMargins> NewWindowFrameExtents()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return std::nullopt;
    }
    const std::optional<QMargins> device = NewWindowFrameExtentsInDevicePixels();
    if (!device) {
        return std::nullopt;
    }
    // The game places its window in Qt's scaled pixels.
    return Scaled(*device);
}

std::optional<QMargins> ReportedFrameExtents(unsigned long long window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return std::nullopt;
    }
    const Connection x;
    if (!x.Ok()) {
        return std::nullopt;
    }
    const std::optional<QMargins> device = FrameExtentsOf(x, static_cast<xcb_window_t>(window));
    return device ? std::optional<QMargins>(Scaled(*device)) : std::nullopt;
}

// Creates a hidden probe window, asks the window manager to estimate its frame, and polls the
// property in which the answer appears. The calling thread is blocked meanwhile, for about half a
// second if no answer comes.
std::optional<QMargins> NewWindowFrameExtentsInDevicePixels()
{
    const Connection x;
    // A window manager that does not list the request would leave the loop below waiting for its
    // full time, so it is not asked.
    if (!x.Ok() || !Supports(x, "_NET_REQUEST_FRAME_EXTENTS")) {
        return std::nullopt;
    }
    xcb_connection_t* c = x.Get();
    const xcb_window_t root = x.Screen()->root;

    // A plain top-level window, never mapped, stands for the game's.
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, root, 0, 0, 100, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      x.Screen()->root_visual, 0, nullptr);
    // Of a fixed size, as the game's: a window manager may frame a window it
    // can resize with a grip (openbox adds 4 pixels below).
    constexpr uint32_t MinAndMaxSize = (1u << 4) | (1u << 5);
    // The 18 words of WM_SIZE_HINTS: the flags come first, the minimum size is at 5 and 6, the
    // maximum at 7 and 8. Equal minimum and maximum make the size fixed.
    std::array<uint32_t, 18> sizeHints{};
    sizeHints[0] = MinAndMaxSize;
    sizeHints[5] = sizeHints[7] = 100;  // width
    sizeHints[6] = sizeHints[8] = 100;  // height
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                        static_cast<uint32_t>(sizeHints.size()), sizeHints.data());
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = x.Atom("_NET_REQUEST_FRAME_EXTENTS");
    // Sent to the root window with the substructure masks, since that is where a window manager
    // listens for requests about other windows.
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    // xcb only buffers requests; this sends them before the wait starts.
    xcb_flush(c);

    std::optional<QMargins> extents;
    const QDeadlineTimer deadline(500);
    while (!extents && !deadline.hasExpired()) {
        extents = FrameExtentsOf(x, window);
        if (!extents) {
            QThread::msleep(5);
        }
    }
    // Reached with or without an answer, so the probe window does not stay behind on a connection
    // borrowed from Qt.
    xcb_destroy_window(c, window);
    xcb_flush(c);
    return extents;
}

std::optional<X11Screen> ReadX11Screen()
{
    const Connection x;
    if (!x.Ok()) {
        return std::nullopt;
    }
    const xcb_window_t root = x.Screen()->root;
    X11Screen screen;
    if (const std::optional<QByteArray> resources = x.Property(root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING)) {
        if (const std::optional<double> dpi = XftDpi(*resources)) {
            // 144 DPI gives 1.5; without a usable Xft.dpi the factor stays 1.0.
            screen.DesktopFactor = *dpi / 96.0;
        }
    }
    // The whole X screen stands in until the window manager's list yields an area that is not
    // empty.
    screen.WorkArea = QRect(0, 0, x.Screen()->width_in_pixels, x.Screen()->height_in_pixels);
    const std::vector<uint32_t> current = x.Cardinals(root, x.Atom("_NET_CURRENT_DESKTOP"));
    const QRect area = CurrentWorkArea(x.Cardinals(root, x.Atom("_NET_WORKAREA")),
                                       current.empty() ? std::nullopt : std::optional(current.front()));
    if (!area.isEmpty()) {
        screen.WorkArea = area;
    }
    screen.Monitors = Monitors(x);
    return screen;
}

void AskForTitleButtons(unsigned long long window, bool close)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    const Connection x;
    if (!x.Ok()) {
        return;
    }
    constexpr uint32_t Functions = 1u << 0;
    constexpr uint32_t Decorations = 1u << 1;
    constexpr uint32_t Move = 1u << 2;
    constexpr uint32_t Close = 1u << 5;
    constexpr uint32_t Border = 1u << 1;
    constexpr uint32_t Title = 1u << 3;
    // The words are flags, functions, decorations, input mode and status. The flags say that only
    // functions and decorations are set; with close the values are 3, 36, 10, 0, 0, without it the
    // second is 4.
    const std::array<uint32_t, 5> hints{Functions | Decorations, Move | (close ? Close : 0u), Border | Title, 0, 0};
    const xcb_atom_t atom = x.Atom("_MOTIF_WM_HINTS");
    // The atom serves as both the property's name and its type, as Motif defines it.
    xcb_change_property(x.Get(), XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window), atom, atom, 32,
                        static_cast<uint32_t>(hints.size()), hints.data());
    // Done before the caller goes on to map the window on its own connection.
    std::free(xcb_get_input_focus_reply(x.Get(), xcb_get_input_focus(x.Get()), nullptr));
}

std::optional<QPoint> FramedClientPlace(unsigned long long window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return std::nullopt;
    }
    const Connection x;
    if (!x.Ok()) {
        return std::nullopt;
    }
    xcb_connection_t* c = x.Get();
    const auto id = static_cast<xcb_window_t>(window);
    const xcb_window_t root = x.Screen()->root;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr);
    // A window manager that frames a window makes it a child of the frame, so a parent other than
    // the root is the sign of a frame.
    const bool framed = tree != nullptr && tree->parent != root && tree->parent != XCB_WINDOW_NONE;
    std::free(tree);
    if (!framed) {
        return std::nullopt;
    }
    // Asks where the window's own point (0, 0) lies on the root, which holds however deep the
    // frames are nested.
    xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, id, root, 0, 0), nullptr);
    if (place == nullptr) {
        return std::nullopt;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;
    // A position is rounded to the nearest pixel, not up as a border width is: 101 at a ratio of
    // 1.5 is 67.33 and gives 67.
    const QPoint client(static_cast<int>(std::lround(place->dst_x / ratio)),
                        static_cast<int>(std::lround(place->dst_y / ratio)));
    std::free(place);
    return client;
}

bool WindowManagerRuns()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return true;
    }
    const Connection x;
    if (!x.Ok()) {
        return true;
    }
    const std::optional<QByteArray> mark = x.Property(x.Screen()->root, x.Atom("_NET_SUPPORTING_WM_CHECK"),
                                                      XCB_ATOM_WINDOW);
    // The size is checked too, because a mark of the wrong type comes back present but without
    // bytes.
    return mark.has_value() && mark->size() >= static_cast<qsizetype>(sizeof(xcb_window_t));
}

bool XDisplayReachable()
{
    // The temporary closes a connection of its own at the end of this statement; once Qt runs on
    // X11 the answer comes from Qt's connection instead.
    return Connection().Ok();
}

#else

// Without xcb these give the answers that the functions above give off X11 or without a display.
std::optional<QMargins> NewWindowFrameExtents()
{
    return std::nullopt;
}
std::optional<QMargins> NewWindowFrameExtentsInDevicePixels()
{
    return std::nullopt;
}
std::optional<X11Screen> ReadX11Screen()
{
    return std::nullopt;
}
void AskForTitleButtons(unsigned long long /*window*/, bool /*close*/) {}
std::optional<QMargins> ReportedFrameExtents(unsigned long long /*window*/)
{
    return std::nullopt;
}
std::optional<QPoint> FramedClientPlace(unsigned long long /*window*/)
{
    return std::nullopt;
}
bool WindowManagerRuns()
{
    return true;
}
bool XDisplayReachable()
{
    return false;
}

#endif

}  // namespace zelvik
