/*
 * Starts a desktop's own window manager under a private session bus and lets a test inspect, type
 * into, click and drag windows on it. The constructor picks a start routine by kind, which leaves
 * the X display's name in display_; Connect then opens connection_, and Frames waits until a
 * window gets a frame. Geometry and pixels are read over xcb, while input goes through xdotool, or
 * through mutter's D-Bus interface for drags on GNOME. Under weston, display_ is its XWayland and
 * outerDisplay_ the Xvfb that shows its outputs.
 */
#include "RealDesktop.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QThread>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "E2eSession.h"
#include "OwnXvfb.h"

namespace e2e {

// Named apart: the tests are built as one unit.
namespace real_desktop {

// xcb hands out replies allocated with malloc, to be released by the caller with free and not
// delete. A null reply, which is how a failed request shows, is held as null and nothing is freed.
template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
Owned<Reply> Own(Reply* reply)
{
    return Owned<Reply>(reply, &std::free);
}

// The second argument of the request is 0, so a name the server does not know yet is created.
// XCB_ATOM_NONE therefore means that the request itself failed, not that the name is new.
xcb_atom_t Atom(xcb_connection_t* c, const QByteArray& name)
{
    const auto reply = Own(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.constData()), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The name in the reply has no terminating zero, so its length must be passed along. A failed
// request gives an empty string.
QString AtomName(xcb_connection_t* c, xcb_atom_t atom)
{
    const auto reply = Own(xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr));
    return reply ? QString::fromLatin1(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()))
                 : QString();
}

// Reads a property made of 32-bit items, at most 64 of them, since the request counts its length
// in 4-byte units. A missing property, one of another type or a failed request gives an empty
// list, so callers check the size before they index.
QList<uint32_t> Values(xcb_connection_t* c, xcb_window_t window, const QByteArray& name, xcb_atom_t type)
{
    QList<uint32_t> values;
    const auto reply = Own(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, Atom(c, name), type, 0, 64), nullptr));
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
        // The value length is in bytes: four frame extents come as 16 and give four turns. xcb
        // keeps such items at 4 bytes each, unlike Xlib, which widens them to long.
        for (int i = 0; i < xcb_get_property_value_length(reply.get()) / 4; ++i) {
            values.append(data[i]);
        }
    }
    return values;
}

// The root of the first screen; the other functions here take that screen as the one the windows
// are on.
xcb_window_t Root(xcb_connection_t* c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// The window's ancestor that is a child of the root: the frame a
// reparenting window manager put it in, or the window itself.
xcb_window_t TopLevel(xcb_connection_t* c, xcb_window_t window)
{
    const xcb_window_t root = Root(c);
    // Climbs one parent at a time, at most eight, so that a tree changing meanwhile cannot keep it
    // going. A window that vanishes on the way ends the climb with the last id reached, and the
    // root itself, which has no parent, is returned unchanged.
    for (int depth = 0; depth < 8; ++depth) {
        const auto tree = Own(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        if (!tree || tree->parent == root || tree->parent == XCB_WINDOW_NONE) {
            return window;
        }
        window = tree->parent;
    }
    return window;
}

// Gives the window's place on the root, without its border. The geometry's own x and y count from
// the parent, which is the frame once a window is reparented, so the window's corner is translated
// to root coordinates instead. A window that disappears before either request gives an empty
// rectangle.
QRect RectOf(xcb_connection_t* c, xcb_window_t window)
{
    const auto geometry = Own(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    if (!geometry) {
        return {};
    }
    const auto at = Own(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, Root(c), 0, 0), nullptr));
    return at ? QRect(at->dst_x, at->dst_y, geometry->width, geometry->height) : QRect();
}

// Finds the frame's widths in two ways: from the property the window manager sets, or else from
// the distance between the window and its top-level ancestor. No value means that neither exists
// yet, which callers treat as not framed so far.
std::optional<QMargins> FrameOf(xcb_connection_t* c, xcb_window_t window)
{
    const QList<uint32_t> v = Values(c, window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    if (v.size() == 4) {
        // The property's order differs from that of QMargins, which takes left, top, right,
        // bottom. Values 1, 1, 24, 4 become left 1, top 24, right 1, bottom 4.
        return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                        static_cast<int>(v[3]));  // left, right, top, bottom
    }
    const xcb_window_t top = TopLevel(c, window);
    if (top == window) {
        return std::nullopt;
    }
    const QRect client = RectOf(c, window);
    const QRect frame = RectOf(c, top);
    // A frame at (100,100) of 208x232 around a client at (104,128) of 200x200 gives left 4 and top
    // 28. Its right edges are 307 and 303 and its bottom edges 331 and 327, so right and bottom
    // are 4 each. QRect's inclusive edges cancel out in the subtraction.
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
}

// Whether a process of the group still runs (not merely awaits its reaping).
bool GroupAlive(pid_t group)
{
    // Entries of /proc that are not processes have no readable stat file and are passed over, as
    // is a process that ends between the listing and the open.
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly)) {
            continue;
        }
        // pid (comm) state ppid pgrp ...: the fields after the command's
        // closing parenthesis.
        const QByteArray line = stat.readAll();
        // The last parenthesis is sought because a command name may itself hold spaces and
        // parentheses. From "42 (a b) S 1 40 7" the fields are S, 1, 40, 7: the state is at index
        // 0 and the process group at index 2.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 2 && fields[2].toInt() == group && fields[0] != "Z") {
            return true;
        }
    }
    return false;
}

// The helpers of a desktop (D-Bus, its X server, its settings daemon)
// leave with its window manager: they share the process group started for it.
void StopGroup(QProcess& process)
{
    if (process.state() == QProcess::NotRunning) {
        return;
    }
    // Read while the process still runs, as QProcess gives 0 once it has finished, and a kill of
    // group 0 would hit the test's own group. StartInSession made the child a group leader, so its
    // process number is also the group's, and the minus sign addresses the whole group.
    const pid_t group = static_cast<pid_t>(process.processId());
    ::kill(-group, SIGTERM);
    // This waits for the leader alone. The whole group gets SIGKILL if the leader is still there
    // after 5 s, and the second wait lets QProcess collect it.
    if (!process.waitForFinished(5000)) {
        ::kill(-group, SIGKILL);
        process.waitForFinished(3000);
    }
    // Its helpers may outlive the leader by a moment (zombies no one reaps
    // in a container aside).
    WaitUntil([&] { return !GroupAlive(group); }, 3000);
    ::kill(-group, SIGKILL);
}

// The name a session of this kind has in XDG_CURRENT_DESKTOP, which Enter hands to the game.
// NameOf is for messages and spells the kinds differently.
QByteArray Desktop(DesktopKind kind)
{
    switch (kind) {
    case DesktopKind::Gnome:
        return "GNOME";
    case DesktopKind::Kde:
        return "KDE";
    case DesktopKind::Xfce:
        return "XFCE";
    case DesktopKind::Weston:
        return "weston";
    }
    return {};
}

}  // namespace real_desktop

using namespace real_desktop;

const char* NameOf(DesktopKind kind)
{
    switch (kind) {
    case DesktopKind::Gnome:
        return "Gnome";
    case DesktopKind::Kde:
        return "Kde";
    case DesktopKind::Xfce:
        return "Xfce";
    case DesktopKind::Weston:
        return "Weston";
    }
    return "";
}

// Each step needs the one before it, and a failed step returns with problem_ set and ready_ still
// false. The object can be used for its messages even then, since the methods that read over
// connection_ check it for null.
RealDesktop::RealDesktop(DesktopKind kind, const QList<QSize>& monitors) : kind_(kind)
{
    // A runtime folder as a login session has one: the user's alone.
    QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    bool started = false;
    switch (kind) {
    case DesktopKind::Gnome:
        started = StartGnome(monitors);
        break;
    case DesktopKind::Kde:
        // StartXvfb comes first because StartKde puts display_ into the window manager's
        // environment; when no server starts, && keeps the second step from running. One monitor
        // is used here, the first, and value(0) turns an empty list into an invalid size instead
        // of reading past its end.
        started = StartXvfb(monitors.value(0)) && StartKde();
        break;
    case DesktopKind::Xfce:
        started = StartXvfb(monitors.value(0)) && StartXfce();
        break;
    case DesktopKind::Weston:
        started = StartWeston(monitors);
        break;
    }
    if (!started) {
        return;
    }
    // Set by StartWeston alone. Failing to connect here does not fail the start: outer_ goes back
    // to null, and OuterGrab then gives a null image. xcb returns an object even for a failed
    // connection, so the error is asked for and the object still released.
    if (!outerDisplay_.isEmpty()) {
        outer_ = xcb_connect(outerDisplay_.toLocal8Bit().constData(), nullptr);
        if (xcb_connection_has_error(outer_) != 0) {
            xcb_disconnect(outer_);
            outer_ = nullptr;
        }
    }
    if (!Connect()) {
        problem_ = QStringLiteral("no connection to %1 (XAUTHORITY %2)").arg(display_, xauthority_);
        return;
    }
    ready_ = Frames();
    if (!ready_) {
        problem_ = QStringLiteral("%1 on %2 put no frame around a probe window within 20 s; its log:\n%3")
                       .arg(QLatin1String(NameOf(kind)), display_, Log().right(3000));
    }
}

// The connections are closed while their servers still run, and the window manager is stopped
// before the Xvfb it may be drawing on. The runtime folder is a member and goes after this body,
// when its user has been stopped.
RealDesktop::~RealDesktop()
{
    if (connection_ != nullptr) {
        xcb_disconnect(connection_);
    }
    if (outer_ != nullptr) {
        xcb_disconnect(outer_);
    }
    StopGroup(manager_);
    StopProcess(xvfb_);
}

// Puts the server's name into display_, or leaves it empty and names the range in problem_, here
// 300 to 399.
bool RealDesktop::StartXvfb(QSize size)
{
    display_ = StartOwnXvfb(xvfb_, size, FirstDesktopDisplay, DesktopDisplays);
    if (!display_.isEmpty()) {
        return true;
    }
    problem_ = QStringLiteral("no Xvfb could be started on displays %1 to %2")
                   .arg(FirstDesktopDisplay)
                   .arg(FirstDesktopDisplay + DesktopDisplays - 1);
    return false;
}

// Starts the program below dbus-run-session, so that it has a session bus of its own, which ends
// with it. A true result says that dbus-run-session itself could be started. A program that is
// missing or quits at once shows later, in the log and in the callers' waits.
bool RealDesktop::StartInSession(QProcess& process, const QString& program, const QStringList& arguments,
                                 const QProcessEnvironment& environment)
{
    process.setProcessEnvironment(environment);
    process.setProgram(QStringLiteral("dbus-run-session"));
    // The session bus's address is left in the runtime folder, for a test
    // that speaks to the desktop.
    process.setArguments(
        QStringList{QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                    QStringLiteral("printf %s \"$DBUS_SESSION_BUS_ADDRESS\" > \"$XDG_RUNTIME_DIR/bus\"; "
                                   "exec \"$0\" \"$@\""),
                    program} +
        arguments);
    // Errors go to the same file as normal output. StartGnome and StartWeston search this log for
    // the display's name, so it must hold both streams.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardOutputFile(runtime_.filePath(QStringLiteral("desktop.log")));
    // A process group of its own, so that the whole desktop can be stopped.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start();
    if (!process.waitForStarted(5000)) {
        problem_ = QStringLiteral("%1 did not start: %2").arg(program, process.errorString());
        return false;
    }
    return true;
}

namespace real_desktop {

// What every desktop here gets: its own runtime, settings and cache
// folders, so that nothing of the machine's or another test's leaks in.
QProcessEnvironment BaseEnvironment(const QTemporaryDir& runtime)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removed first, so that a desktop does not connect to the display or bus the tests were
    // started from. The start routines then put back the ones their kind needs.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS", "QT_QPA_PLATFORM",
                             "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP"}) {
        environment.remove(QLatin1String(name));
    }
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // StartKde writes its kwinrc below this folder, so the two paths must stay the same.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), runtime.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), runtime.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), runtime.filePath(QStringLiteral("data")));
    // The memory backend keeps settings inside the process: the user's stored ones are not read,
    // and changes are not written to them.
    environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    return environment;
}

// Makes the parent folder first, as the config folder does not exist yet in a fresh runtime
// folder. An unopened file and a short write both give false.
bool WriteText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

}  // namespace real_desktop

// Runs mutter headless with one virtual monitor for each size, then waits for the two things an X
// client needs: the display's number, read from the log, and the authority file. No Xvfb is
// involved, so outerDisplay_ stays empty.
bool RealDesktop::StartGnome(const QList<QSize>& monitors)
{
    // mutter starts no XWayland unless the X sockets' folder is open to all
    // (1777, as a booted system has it); an X server started as root in a
    // container may have made it 1755.
    const QFileDevice::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                          QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                          QFile::ExeOther;
    const QString sockets = QStringLiteral("/tmp/.X11-unix");
    // The mode is changed only where this user owns the folder, since chmod would fail for others.
    // A folder that is missing or belongs to someone else is passed over and mutter is started all
    // the same; its log then tells how that went.
    if ((QFile::permissions(sockets) & open) != open && QFileInfo(sockets).ownerId() == ::getuid() &&
        ::chmod(sockets.toLocal8Bit().constData(), 01777) != 0) {
        problem_ = QStringLiteral("%1 is not open to all, as mutter's XWayland needs").arg(sockets);
        return false;
    }
    QProcessEnvironment environment = BaseEnvironment(runtime_);
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    waylandDisplay_ = QStringLiteral("zelvik-e2e-gnome-%1").arg(QCoreApplication::applicationPid());
    QStringList arguments{QStringLiteral("--headless"), QStringLiteral("--wayland"),
                          QStringLiteral("--wayland-display=") + waylandDisplay_};
    for (const QSize& monitor : monitors) {
        arguments << QStringLiteral("--virtual-monitor")
                  << QStringLiteral("%1x%2").arg(monitor.width()).arg(monitor.height());
    }
    if (!StartInSession(manager_, QStringLiteral("mutter"), arguments, environment)) {
        return false;
    }
    // mutter takes a free display number for its XWayland itself, under the
    // X server's own lock, and names it in its log.
    const QRegularExpression named(QStringLiteral("Using public X11 display (:\\d+)"));
    // Ends early when mutter has quit, so that a failed start does not cost the full 20 s. Both
    // members are set anew at each look, and the check after the wait decides by them and not by
    // how the wait ended.
    WaitUntil(
        [&] {
            display_ = named.match(Log()).captured(1);
            // The file's name begins with a dot, so it is listed only with QDir::Hidden. The part
            // after the last dot varies, hence the pattern; the runtime folder is this object's
            // own, so the first match is taken.
            const QStringList auth =
                QDir(runtime_.path()).entryList({QStringLiteral(".mutter-Xwaylandauth.*")}, QDir::Files | QDir::Hidden);
            xauthority_ = auth.isEmpty() ? QString() : runtime_.filePath(auth.first());
            return (!display_.isEmpty() && !xauthority_.isEmpty()) || manager_.state() == QProcess::NotRunning;
        },
        20000);
    if (display_.isEmpty() || xauthority_.isEmpty()) {
        problem_ = QStringLiteral("mutter named no X display and X authority within 20 s; its log:\n%1")
                       .arg(Log().right(3000));
        return false;
    }
    return true;
}

bool RealDesktop::StartKde()
{
    QProcessEnvironment environment = BaseEnvironment(runtime_);
    environment.insert(QStringLiteral("DISPLAY"), display_);
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11"));
    // Compositing is switched off here and again in kwinrc, so that kwin draws plain frames on the
    // Xvfb.
    environment.insert(QStringLiteral("KWIN_COMPOSE"), QStringLiteral("N"));
    // Breeze named, so that the frame is the one Plasma users see and not a
    // fallback of whatever a machine's settings leave.
    if (!WriteText(runtime_.filePath(QStringLiteral("config/kwinrc")),
                   "[org.kde.kdecoration2]\nlibrary=org.kde.breeze\ntheme=Breeze\n"
                   "[Compositing]\nEnabled=false\n")) {
        problem_ = QStringLiteral("no kwinrc could be written");
        return false;
    }
    return StartInSession(manager_, QStringLiteral("kwin_x11"), {}, environment);
}

bool RealDesktop::StartXfce()
{
    // display_ must already name the Xvfb, as for StartKde. xfwm4 gets no settings file: its
    // configuration folder is a new one, so its defaults apply.
    QProcessEnvironment environment = BaseEnvironment(runtime_);
    environment.insert(QStringLiteral("DISPLAY"), display_);
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11"));
    return StartInSession(manager_, QStringLiteral("xfwm4"), {QStringLiteral("--compositor=off")}, environment);
}

// Builds three layers: an Xvfb, weston drawing its outputs as windows on it, and weston's
// XWayland, where the game's windows live. The names of the first and the last end up in
// outerDisplay_ and display_.
bool RealDesktop::StartWeston(const QList<QSize>& monitors)
{
    // weston's outputs are windows of an Xvfb of its own that holds them side by side.
    QSize outer;
    QByteArray configuration =
        "[core]\nidle-time=0\n[shell]\npanel-position=none\nlocking=false\nbackground-color=0xff406040\n";
    for (int i = 0; i < monitors.size(); ++i) {
        outer = QSize(outer.width() + monitors[i].width(), std::max(outer.height(), monitors[i].height()));
        // The sections are numbered from 0, and sizes of 1280x1024 and 800x600 give screen0 with
        // mode=1280x1024 and screen1 with mode=800x600. The background set above is dark green so
        // that FrameExtents can tell it from a light frame.
        configuration += "[output]\nname=screen" + QByteArray::number(i) +
                         "\nmode=" + QByteArray::number(monitors[i].width()) + "x" +
                         QByteArray::number(monitors[i].height()) + "\n";
    }
    if (!StartXvfb(outer)) {
        return false;
    }
    const QString ini = runtime_.filePath(QStringLiteral("weston.ini"));
    if (!WriteText(ini, configuration)) {
        problem_ = QStringLiteral("no weston.ini could be written");
        return false;
    }
    QProcessEnvironment environment = BaseEnvironment(runtime_);
    environment.insert(QStringLiteral("DISPLAY"), display_);
    waylandDisplay_ = QStringLiteral("zelvik-e2e-weston-%1").arg(QCoreApplication::applicationPid());
    // StartXvfb left the outer name in display_. It moves over once the environment has been
    // filled with it, and display_ is emptied so that it cannot pass for the XWayland name still
    // to come from the log.
    outerDisplay_ = display_;
    display_.clear();
    if (!StartInSession(manager_, QStringLiteral("weston"),
                        {QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--socket=") + waylandDisplay_,
                         QStringLiteral("--config=") + ini, QStringLiteral("--xwayland"),
                         QStringLiteral("--output-count=%1").arg(monitors.size())},
                        environment)) {
        return false;
    }
    const QRegularExpression listening(QStringLiteral("xserver listening on display (:\\d+)"));
    WaitUntil(
        [&] {
            display_ = listening.match(Log()).captured(1);
            return !display_.isEmpty() || manager_.state() == QProcess::NotRunning;
        },
        20000);
    if (display_.isEmpty()) {
        problem_ = QStringLiteral("weston on %1 named no XWayland display within 20 s; its log:\n%2")
                       .arg(outerDisplay_, Log().right(3000));
        return false;
    }
    // Its output windows all open at the outer display's corner: set side
    // by side there as the outputs are in weston, each whole on the screen,
    // so that what weston shows can be read back at the same coordinates.
    const QRegularExpression output(QStringLiteral("x11 output \\d+x\\d+, window id (\\d+)"));
    QStringList windows;
    // The log is read from its start each time, so the list is cleared before it is filled;
    // otherwise the same windows would be counted again at every look.
    WaitUntil(
        [&] {
            windows.clear();
            for (auto match = output.globalMatch(Log()); match.hasNext();) {
                windows.append(match.next().captured(1));
            }
            return windows.size() == monitors.size();
        },
        10000);
    if (windows.size() != monitors.size()) {
        problem_ = QStringLiteral("weston named %1 output windows of %2").arg(windows.size()).arg(monitors.size());
        return false;
    }
    // Windows are paired with monitors by their order in the log. With widths 1280 and 800 the
    // first goes to x 0 and the second to x 1280. FrameExtents relies on this when it uses
    // XWayland coordinates on the outer display.
    int x = 0;
    for (int i = 0; i < windows.size(); ++i) {
        RunOn(outerDisplay_, QStringLiteral("xdotool"),
              {QStringLiteral("windowmove"), QStringLiteral("--sync"), windows[i], QString::number(x),
               QStringLiteral("0")});
        x += monitors[i].width();
    }
    return true;
}

// Tries anew for up to 10 s, as a display may be named before it accepts clients. The object of a
// failed try is released and connection_ set to null again, so the result can be read from the
// pointer.
bool RealDesktop::Connect()
{
    // libxcb reads XAUTHORITY at the connection: given for this one alone.
    const QByteArray before = qgetenv("XAUTHORITY");
    // Asked apart from the value, because qgetenv gives an empty array both for a variable set to
    // nothing and for an unset one, and the two are put back differently below.
    const bool had = qEnvironmentVariableIsSet("XAUTHORITY");
    if (!xauthority_.isEmpty()) {
        qputenv("XAUTHORITY", xauthority_.toLocal8Bit());
    }
    WaitUntil(
        [&] {
            connection_ = xcb_connect(display_.toLocal8Bit().constData(), nullptr);
            if (xcb_connection_has_error(connection_) == 0) {
                return true;
            }
            xcb_disconnect(connection_);
            connection_ = nullptr;
            return false;
        },
        10000);
    if (had) {
        qputenv("XAUTHORITY", before);
    } else {
        qunsetenv("XAUTHORITY");
    }
    return connection_ != nullptr;
}

// Maps a small window and waits until FrameOf reports a frame with a top edge; zero extents, or
// borders without a title bar, do not count. It runs on connection_, so Connect must have
// succeeded. The probe is destroyed whatever the outcome, and no test finds it among the windows.
bool RealDesktop::Frames()
{
    // The window manager's mark on the root comes before it frames windows:
    // a probe window of the test's own that gets a frame shows it does.
    xcb_connection_t* c = connection_;
    const xcb_window_t probe = xcb_generate_id(c);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, screen->root, 10, 10, 60, 40, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, 0, nullptr);
    const QByteArray title = "zelvik-e2e-probe";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, probe, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<uint32_t>(title.size()), title.constData());
    xcb_map_window(c, probe);
    // xcb keeps requests in a buffer until it is flushed or a reply is awaited, so the map request
    // is pushed out before the waiting starts. The same holds for the destroy request at the end.
    xcb_flush(c);
    const bool framed = WaitUntil(
        [&] {
            const auto frame = FrameOf(c, probe);
            return frame.has_value() && frame->top() > 0;
        },
        20000);
    xcb_destroy_window(c, probe);
    xcb_flush(c);
    return framed;
}

// Reads the whole file anew at each call, so a wait that calls it sees what has been added since.
// A file that cannot be opened gives an empty text, the same as an empty log.
QString RealDesktop::Log() const
{
    QFile file(runtime_.filePath(QStringLiteral("desktop.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

// Returns what the program wrote to standard output, without white space at the ends. A program
// that is missing or fails gives whatever it had written, often nothing, so callers judge by the
// text. One that runs past the timeout is killed and then waited for, so that no QProcess is
// destroyed while running.
QString RealDesktop::Run(const QString& program, const QStringList& arguments, int timeoutMs) const
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    if (xauthority_.isEmpty()) {
        // A value inherited from the test's own session would belong to another display, so it is
        // taken out when this one needs no authority file.
        environment.remove(QStringLiteral("XAUTHORITY"));
    } else {
        environment.insert(QStringLiteral("XAUTHORITY"), xauthority_);
    }
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// Hands the game the same display, authority and runtime folder that Connect and Run use, so the
// windows it opens can be found here. A non-empty waylandDisplay_, as under mutter and weston,
// makes it a wayland session; kwin and xfwm4 give x11. Variables that do not apply are unset, not
// left as the test inherited them.
void RealDesktop::Enter(Session& session) const
{
    session.SetEnvironment(QStringLiteral("DISPLAY"), display_);
    if (xauthority_.isEmpty()) {
        session.UnsetEnvironment(QStringLiteral("XAUTHORITY"));
    } else {
        session.SetEnvironment(QStringLiteral("XAUTHORITY"), xauthority_);
    }
    session.SetEnvironment(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    session.SetEnvironment(QStringLiteral("XDG_CURRENT_DESKTOP"), QString::fromLatin1(Desktop(kind_)));
    // The desktop's programs choose no platform: the game picks its own.
    session.UnsetEnvironment(QStringLiteral("QT_QPA_PLATFORM"));
    if (waylandDisplay_.isEmpty()) {
        session.SetEnvironment(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11"));
        session.UnsetEnvironment(QStringLiteral("WAYLAND_DISPLAY"));
    } else {
        session.SetEnvironment(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        session.SetEnvironment(QStringLiteral("WAYLAND_DISPLAY"), waylandDisplay_);
    }
}

QString RealDesktop::Window(qint64 pid, const QString& title) const
{
    return VisibleWindowOf(
        [this](const QString& program, const QStringList& arguments) { return Run(program, arguments); }, pid, title);
}

// The shared search gets this object's own Run and ClientRect, so it works with the authority file
// too, which a display name alone would not bring along.
QString RealDesktop::GameWindow(qint64 pid) const
{
    return MainWindowOf(
        [this](const QString& program, const QStringList& arguments) { return Run(program, arguments); },
        [this](const QString& window) { return ClientRect(window); }, pid);
}

// The id is read as a decimal number, the form xdotool prints. Text that is no number becomes 0,
// which is no window, so the result is an empty rectangle.
QRect RealDesktop::ClientRect(const QString& window) const
{
    return connection_ == nullptr ? QRect() : RectOf(connection_, window.toUInt());
}

// Gives the widths of the visible frame. Outside weston these are FrameOf's; under weston the
// shadow is measured in the picture of the outputs and taken off. No value means not framed or not
// drawn yet, so a caller can ask again.
std::optional<QMargins> RealDesktop::FrameExtents(const QString& window) const
{
    if (connection_ == nullptr) {
        return std::nullopt;
    }
    const std::optional<QMargins> frame = FrameOf(connection_, window.toUInt());
    if (!frame || kind_ != DesktopKind::Weston) {
        return frame;
    }
    // weston's frame window holds a translucent shadow, as wide on every
    // side, around the frame one sees. Its width is read from the outputs:
    // the frame's side is light grey; weston's background here, and the
    // shadow over it, dark green. A side off the outputs cannot be read: the
    // other one is.
    const QRect client = ClientRect(window);
    const QImage shown = OuterGrab(client.marginsAdded(*frame));
    if (shown.isNull()) {
        return std::nullopt;
    }
    // The root position of the picture's first pixel. Subtracting it turns a root position into a
    // pixel of the picture.
    const QPoint origin = client.topLeft() - QPoint(frame->left(), frame->top());
    const QList<QRect> monitors = Monitors();
    const auto onOutputs = [&](QPoint p) {
        return std::any_of(monitors.begin(), monitors.end(), [&](const QRect& m) { return m.contains(p); });
    };
    const auto light = [&](QPoint p) {
        // Points beyond the picture count as not light, so a count along the frame cannot exceed
        // the margin that was grabbed.
        const QPoint at = p - origin;
        if (!shown.rect().contains(at)) {
            return false;
        }
        const QRgb c = shown.pixel(at);
        // 0x90 is 144. The background from weston.ini has 64, 96 and 64, and a shadow makes it
        // darker still, so it fails in each channel.
        return qRed(c) > 0x90 && qGreen(c) > 0x90 && qBlue(c) > 0x90;
    };
    // Counts light pixels outwards from the client's edge until the first one that is not light,
    // at most 100.
    const auto side = [&](QPoint from, QPoint step) {
        int n = 0;
        while (n < 100 && light(from + step * n)) {
            ++n;
        }
        return n;
    };
    // Both start one pixel outside the client at half its height, away from the title bar and the
    // corners.
    const QPoint left(client.left() - 1, client.center().y());
    const QPoint right(client.right() + 1, client.center().y());
    const int border = onOutputs(left) ? side(left, QPoint(-1, 0)) : side(right, QPoint(1, 0));
    if (border == 0 || (!onOutputs(left) && !onOutputs(right))) {
        return std::nullopt;  // not yet drawn
    }
    // With a left margin of 38 and 6 light pixels, the shadow is 32. It is taken off all four
    // sides, so a top margin of 59 becomes 27.
    const int shadow = (onOutputs(left) ? frame->left() : frame->right()) - border;
    return *frame - QMargins(shadow, shadow, shadow, shadow);
}

// Takes a picture of an area of weston's outer display. The result has the area's full size, with
// black where the area leaves the screen, so callers can index it from the area's own corner. It
// is null without an outer connection, or when the area misses the screen.
QImage RealDesktop::OuterGrab(const QRect& area) const
{
    if (outer_ == nullptr) {
        return {};
    }
    const QRect seen = area.intersected(RectOf(outer_, Root(outer_)));
    if (seen.isEmpty()) {
        return {};
    }
    const auto image = Own(xcb_get_image_reply(
        outer_,
        xcb_get_image(outer_, XCB_IMAGE_FORMAT_Z_PIXMAP, Root(outer_), static_cast<int16_t>(seen.x()),
                      static_cast<int16_t>(seen.y()), static_cast<uint16_t>(seen.width()),
                      static_cast<uint16_t>(seen.height()), ~0U),
        nullptr));
    // Fewer bytes than 4 a pixel would mean another pixel format, and the copy below would read
    // past the reply's end.
    if (!image || xcb_get_image_data_length(image.get()) < seen.width() * seen.height() * 4) {
        return {};
    }
    QImage whole(area.size(), QImage::Format_RGB32);
    whole.fill(Qt::black);
    // Where the visible part begins in the result: an area starting at x -10 is seen from x 0, so
    // its pixels go in from column 10.
    const QPoint from = seen.topLeft() - area.topLeft();
    // This QImage does not copy the data but points into the reply, which must live until the rows
    // have been copied into the other image.
    const QImage part(xcb_get_image_data(image.get()), seen.width(), seen.height(),
                      static_cast<qsizetype>(seen.width()) * 4, QImage::Format_RGB32);
    for (int y = 0; y < part.height(); ++y) {
        std::memcpy(whole.scanLine(from.y() + y) + static_cast<std::ptrdiff_t>(from.x()) * 4, part.constScanLine(y),
                    static_cast<size_t>(part.width()) * 4);
    }
    return whole;
}

QRect RealDesktop::WorkArea() const
{
    if (connection_ == nullptr) {
        return {};
    }
    // The property holds x, y, width and height for each virtual desktop in turn; the first four
    // numbers are those of the first desktop. Fewer than four, as before the window manager has
    // set it, give an empty rectangle.
    const QList<uint32_t> v = Values(connection_, Root(connection_), "_NET_WORKAREA", XCB_ATOM_CARDINAL);
    return v.size() >= 4
               ? QRect(static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3]))
               : QRect();
}

QList<QRect> RealDesktop::Monitors() const
{
    QList<QRect> monitors;
    if (connection_ == nullptr) {
        return monitors;
    }
    // The 1 asks for active monitors, so outputs that are switched off do not appear. The
    // rectangles are in root coordinates, like those of ClientRect.
    const auto reply = Own(
        xcb_randr_get_monitors_reply(connection_, xcb_randr_get_monitors(connection_, Root(connection_), 1), nullptr));
    if (!reply) {
        return monitors;
    }
    for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem > 0;
         xcb_randr_monitor_info_next(&it)) {
        monitors.append(QRect(it.data->x, it.data->y, it.data->width, it.data->height));
    }
    return monitors;
}

// Reads a property that is a list of atoms and gives their names, in the property's order. A
// missing property gives an empty list, and an atom whose name cannot be had stays in it as an
// empty string.
QStringList RealDesktop::AtomProperty(const QString& window, const QString& name) const
{
    QStringList names;
    if (connection_ == nullptr) {
        return names;
    }
    for (const uint32_t atom : Values(connection_, window.toUInt(), name.toLatin1(), XCB_ATOM_ATOM)) {
        names.append(AtomName(connection_, atom));
    }
    return names;
}

bool RealDesktop::Key(const QString& window, const QString& keys) const
{
    // Asked of the window manager as a pager does, then of the server: some
    // window managers refuse a bare focus change for a window they have not
    // made active.
    const bool focused = WaitUntil(
        [&] {
            Run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), window});
            Run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), window});
            // Compared as text, which works because Run trims the newline and both ids are
            // decimal. The keys go to whatever has the focus, so nothing is typed until the server
            // names this window.
            return Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}) == window;
        },
        5000);
    if (!focused) {
        return false;
    }
    // Each name becomes an argument of its own: "Down Down Return" is sent as three key presses in
    // one call. Doubled spaces are skipped, as they would give empty names.
    Run(QStringLiteral("xdotool"),
        QStringList{QStringLiteral("key")} + keys.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    return true;
}

bool RealDesktop::Click(const QString& window, int x, int y) const
{
    const auto there = [&] {
        // Worked out again at each look, since the window may still be moving. A client at
        // (104,128) and a click at (20,10) give the target (124,138).
        const QPoint target = ClientRect(window).topLeft() + QPoint(x, y);
        const QString at = Run(QStringLiteral("xdotool"),
                               {QStringLiteral("getmouselocation"), QStringLiteral("--shell")});
        // The newline belongs to the search: without it X=12 would also be found in X=124. It
        // survives the trimming in Run because further lines follow Y in this output.
        return at.contains(QStringLiteral("X=%1\n").arg(target.x())) &&
               at.contains(QStringLiteral("Y=%1\n").arg(target.y()));
    };
    const bool arrived = WaitUntil(
        [&] {
            Run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                                            QString::number(x), QString::number(y)});
            return there();
        },
        5000);
    if (!arrived) {
        return false;
    }
    // The click has no target of its own and lands where the pointer is, which is why the arrival
    // is checked first.
    Run(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
    return true;
}

// Presses on the middle of the title bar, moves by the offset and releases. It needs a frame with
// a top edge, so it gives false for a window not framed yet. The result tells whether the pointer
// made the way; whether the window followed is for the caller to read from ClientRect.
bool RealDesktop::DragTitleBar(const QString& window, QPoint offset) const
{
    const std::optional<QMargins> frame = FrameExtents(window);
    const QRect client = ClientRect(window);
    if (!frame || frame->top() <= 0 || client.isEmpty()) {
        return false;
    }
    // With the client's top at 128 and a title bar of 28, the grip is at y 114. FrameExtents has
    // already taken weston's shadow off: of a raw margin of 59 with a frame of 27, half would be
    // 29 pixels up, in the shadow.
    const QPoint grip(client.center().x(), client.top() - frame->top() / 2);
    if (kind_ == DesktopKind::Gnome) {
        return DragWithMutter(grip, offset);
    }
    const auto moveTo = [&](QPoint p) {
        Run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
    };
    const auto pointerAt = [&](QPoint p) {
        const QString at = Run(QStringLiteral("xdotool"),
                               {QStringLiteral("getmouselocation"), QStringLiteral("--shell")});
        return at.contains(QStringLiteral("X=%1\n").arg(p.x())) && at.contains(QStringLiteral("Y=%1\n").arg(p.y()));
    };
    moveTo(grip);
    if (!WaitUntil(
            [&] {
                moveTo(grip);
                return pointerAt(grip);
            },
            5000)) {
        return false;
    }
    Run(QStringLiteral("xdotool"), {QStringLiteral("mousedown"), QStringLiteral("1")});
    // In steps, as a hand moves: a window manager starts a move only once
    // the pointer has gone a few pixels with the button held.
    constexpr int Steps = 8;
    for (int step = 1; step <= Steps; ++step) {
        // Each position is counted from the grip, so rounding does not add up, and the eighth is
        // exactly grip plus offset. An offset of (80,40) goes in steps of (10,5).
        moveTo(grip + offset * step / Steps);
        QThread::msleep(30);
    }
    const bool arrived = WaitUntil([&] { return pointerAt(grip + offset); }, 2000);
    // Released even when the pointer did not arrive, or the button would stay down for the next
    // action.
    Run(QStringLiteral("xdotool"), {QStringLiteral("mouseup"), QStringLiteral("1")});
    return arrived;
}

bool RealDesktop::DragWithMutter(QPoint grip, QPoint offset) const
{
    // XTest input on XWayland stays inside XWayland: mutter, which draws
    // and moves the frames, never sees it. Its remote-desktop interface
    // gives it a pointer of its own instead.
    QFile address(runtime_.filePath(QStringLiteral("bus")));
    if (!address.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QString name = QStringLiteral("zelvik-e2e-mutter");
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromLocal8Bit(address.readAll()), name);
    // Guards run in reverse order, so the Stop call declared further down still goes out over an
    // open connection. Both also cover the early returns.
    const auto disconnect = qScopeGuard([&] { QDBusConnection::disconnectFromBus(name); });
    const QString service = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
    const QDBusReply<QDBusObjectPath> created = bus.call(QDBusMessage::createMethodCall(
        service, QStringLiteral("/org/gnome/Mutter/RemoteDesktop"), service, QStringLiteral("CreateSession")));
    if (!created.isValid()) {
        return false;
    }
    // Calls a method on the session object that CreateSession named and waits for the answer; an
    // error reply gives false.
    const auto call = [&](const char* method, const QVariantList& arguments) {
        QDBusMessage message = QDBusMessage::createMethodCall(service, created.value().path(),
                                                              QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session"),
                                                              QLatin1String(method));
        message.setArguments(arguments);
        return bus.call(message).type() == QDBusMessage::ReplyMessage;
    };
    const auto stop = qScopeGuard([&] { call("Stop", {}); });
    if (!call("Start", {})) {
        return false;
    }
    // Relative moves only (absolute ones need a screen cast): first to the
    // top-left corner, where the pointer stops, then to the grip.
    const auto moveBy = [&](QPoint by) {
        // The interface takes two doubles, and D-Bus matches arguments by type, so plain integers
        // would be refused.
        return call("NotifyPointerMotionRelative", {double(by.x()), double(by.y())});
    };
    const auto pointerAt = [&](QPoint p) {
        const QString at = Run(QStringLiteral("xdotool"),
                               {QStringLiteral("getmouselocation"), QStringLiteral("--shell")});
        return at.contains(QStringLiteral("X=%1\n").arg(p.x())) && at.contains(QStringLiteral("Y=%1\n").arg(p.y()));
    };
    // From the corner (0,0) a relative move by the grip ends on the grip itself. The position is
    // then checked before the button goes down, as later moves build on it.
    if (!moveBy(QPoint(-20000, -20000)) || !moveBy(grip) || !WaitUntil([&] { return pointerAt(grip); }, 2000)) {
        return false;
    }
    constexpr int LeftButton = 0x110;  // BTN_LEFT
    call("NotifyPointerButton", {LeftButton, true});
    constexpr int Steps = 8;
    for (int step = 1; step <= Steps; ++step) {
        // The difference of two rounded positions, so that the eight moves add up to the offset
        // exactly. For 50 pixels the positions are 6, 13, 19 and so on, up to 50; eight equal
        // moves of 6 would end at 48.
        moveBy(offset * step / Steps - offset * (step - 1) / Steps);
        QThread::msleep(30);
    }
    call("NotifyPointerButton", {LeftButton, false});
    return true;
}

// Reads the window's pixels from the X server behind connection_, in client coordinates and at the
// client's full size. The image is null without a connection, for a window wholly off the screen,
// or for one with fewer than 24 bits of depth. Evidence passes the root's id to get the whole
// screen.
QImage RealDesktop::Grab(const QString& window) const
{
    if (connection_ == nullptr) {
        return {};
    }
    // The server gives only what is on its screen: the part of the window
    // there, the rest left black.
    const xcb_window_t id = window.toUInt();
    const auto geometry = Own(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, id), nullptr));
    const QRect client = ClientRect(window);
    const QRect seen = client.intersected(RectOf(connection_, Root(connection_)));
    if (!geometry || geometry->depth < 24 || seen.isEmpty()) {
        return {};
    }
    // The request counts from the window's corner, not the root's. A client at x -30 is visible
    // from x 0, so reading starts at its column 30, and the pixels go to that same column of the
    // result.
    const QPoint from = seen.topLeft() - client.topLeft();
    const auto image = Own(
        xcb_get_image_reply(connection_,
                            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, id, static_cast<int16_t>(from.x()),
                                          static_cast<int16_t>(from.y()), static_cast<uint16_t>(seen.width()),
                                          static_cast<uint16_t>(seen.height()), ~0U),
                            nullptr));
    if (!image || xcb_get_image_data_length(image.get()) < seen.width() * seen.height() * 4) {
        return {};
    }
    QImage whole(client.size(), QImage::Format_RGB32);
    whole.fill(Qt::black);
    // 24 and 32 bit visuals are 4 bytes a pixel, blue first, as Format_RGB32.
    const QImage part(xcb_get_image_data(image.get()), seen.width(), seen.height(),
                      static_cast<qsizetype>(seen.width()) * 4, QImage::Format_RGB32);
    for (int y = 0; y < part.height(); ++y) {
        std::memcpy(whole.scanLine(from.y() + y) + static_cast<std::ptrdiff_t>(from.x()) * 4, part.constScanLine(y),
                    static_cast<size_t>(part.width()) * 4);
    }
    return whole;
}

// Saves what a failure's reader needs and returns a text naming the files, to be added to the
// assertion's message. It works after a failed start too: without connections the pictures are
// left out and the log remains.
std::string RealDesktop::Evidence(const QString& what, const QString& window) const
{
    QStringList kept;
    if (outer_ != nullptr) {
        const QString outputs = EvidencePath(what + QStringLiteral("-outputs.png"));
        // Saving a null image gives false, so a picture that could not be taken is not listed as
        // kept.
        if (OuterGrab(RectOf(outer_, Root(outer_))).save(outputs)) {
            kept << outputs;
        }
    }
    if (connection_ != nullptr) {
        const QString root = EvidencePath(what + QStringLiteral("-screen.png"));
        if (Grab(QString::number(Root(connection_))).save(root)) {
            kept << root;
        }
        if (!window.isEmpty()) {
            const QString picture = EvidencePath(what + QStringLiteral("-window.png"));
            if (Grab(window).save(picture)) {
                kept << picture;
            }
        }
    }
    const QString log = EvidencePath(what + QStringLiteral("-desktop.log"));
    QFile file(log);
    if (file.open(QIODevice::WriteOnly) && file.write(Log().toLocal8Bit()) >= 0) {
        kept << log;
    }
    return QStringLiteral("\n  kept: %1").arg(kept.join(QStringLiteral(", "))).toStdString();
}

}  // namespace e2e
