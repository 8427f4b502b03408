// Watches one start of the game on the X display of DISPLAY: milliseconds
// from the launch to its splash mapped and to its main window mapped, and
// how many times the main window's client size or place changes in the
// seconds after its first map. Prints one line:
//   splash_ms main_ms changes first_geometry last_geometry
// Built and run by bench/start-on-desktop.sh.
//   start-watch GAME FOLDER [WATCH_MS]
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <signal.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

// Spawns the given program and polls the X window tree until its main window has been watched long
// enough or 30 seconds have passed since the launch, then kills it and prints the figures. On each
// poll Find walks down from the root, using Viewable and OfProcess to pick the program's windows
// and GeometryOf to tell splash from main window. The loop in main keeps the first sighting of
// each and compares the main window's geometry with that of the poll before. A window counts as
// seen only when a poll finds it, so the times include the polling delay.
extern char** environ;

namespace {

// Position is relative to the root window. Equality covers all four fields, so a move without a
// resize also counts as a change.
struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Geometry&) const = default;
};

// The 0 passed to the request lets the server create the atom if no client has used the name yet.
// A failed request gives XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Viewable means that the window and all its ancestors are mapped; a mapped window inside an
// unmapped frame does not count. A window destroyed since the tree was read gives no reply and
// counts as not viewable.
bool Viewable(xcb_connection_t* c, xcb_window_t w)
{
    xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
    const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(a);
    return viewable;
}

// Asks for one 32-bit CARDINAL. A window without the property, or with one of another type, yields
// a value length of 0 rather than 4 bytes and is taken as not ours.
bool OfProcess(xcb_connection_t* c, xcb_window_t w, xcb_atom_t pidAtom, pid_t pid)
{
    xcb_get_property_reply_t* p = xcb_get_property_reply(c, xcb_get_property(c, 0, w, pidAtom, XCB_ATOM_CARDINAL, 0, 1),
                                                         nullptr);
    const bool ours = p && xcb_get_property_value_length(p) == 4 &&
                      *static_cast<const uint32_t*>(xcb_get_property_value(p)) == static_cast<uint32_t>(pid);
    std::free(p);
    return ours;
}

Geometry GeometryOf(xcb_connection_t* c, xcb_window_t w, xcb_window_t root)
{
    Geometry g;
    xcb_get_geometry_reply_t* size = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
    // xcb_get_geometry gives a position relative to the parent, which may be a window manager's
    // frame, so the window's own corner (0, 0) is translated to root coordinates instead.
    xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, w, root, 0, 0), nullptr);
    if (size && at) {
        g = {at->dst_x, at->dst_y, size->width, size->height};
    }
    std::free(size);
    std::free(at);
    return g;
}

// The viewable windows of the process, under the root or in a frame.
void Find(xcb_connection_t* c, xcb_window_t parent, int depth, xcb_atom_t pidAtom, pid_t pid, xcb_window_t root,
          xcb_window_t& splash, xcb_window_t& main)
{
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr);
    if (!tree) {
        return;
    }
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        // Nothing below an unviewable window can be viewable, so its whole subtree is skipped.
        if (!Viewable(c, children[i])) {
            continue;
        }
        if (OfProcess(c, children[i], pidAtom, pid)) {
            const Geometry g = GeometryOf(c, children[i], root);
            // The splash is 406 x 106; the main window any other size.
            (g.width == 406 && g.height == 106 ? splash : main) = children[i];
        } else if (depth < 3) {
            // Starting at depth 1 for the root's children, this reaches three levels down. A
            // window that belongs to the process is not searched further, so its inner child
            // windows are never mistaken for the main window.
            Find(c, children[i], depth + 1, pidAtom, pid, root, splash, main);
        }
    }
    std::free(tree);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: start-watch GAME FOLDER [WATCH_MS]\n");
        return 2;
    }
    const int watchMs = argc > 3 ? std::atoi(argv[3]) : 3000;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "start-watch: no X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t pidAtom = Atom(c, "_NET_WM_PID");

    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    // posix_spawn needs an argument list that ends in a null pointer; the game gets only its own
    // name.
    char* gameArgv[] = {argv[1], nullptr};
    pid_t pid = 0;
    // The child inherits this working directory, so a relative GAME path is resolved from FOLDER,
    // not from where the tool was called.
    if (chdir(argv[2]) != 0) {
        return 1;
    }
    // Taken before the spawn, so creating the process is part of both times.
    const Clock::time_point launched = Clock::now();
    if (posix_spawn(&pid, argv[1], nullptr, nullptr, gameArgv, environ) != 0) {
        std::fprintf(stderr, "start-watch: %s did not start\n", argv[1]);
        return 1;
    }
    // -1 stands for "not seen yet", and is what gets printed for a window that never appears.
    double splashMs = -1, mainMs = -1;
    int changes = 0;
    Geometry first, last;
    Clock::time_point mainSeen;
    // Polled every millisecond: a few round trips each, well under the
    // times measured.
    while (ms(Clock::now() - launched) < 30000) {
        // Cleared on every poll, so a window that has closed is not carried over.
        xcb_window_t splash = 0, main = 0;
        Find(c, root, 1, pidAtom, pid, root, splash, main);
        const Clock::time_point now = Clock::now();
        if (splash != 0 && splashMs < 0) {
            splashMs = ms(now - launched);
        }
        if (main != 0) {
            const Geometry g = GeometryOf(c, main, root);
            if (mainMs < 0) {
                mainMs = ms(now - launched);
                mainSeen = now;
                first = last = g;
            } else if (!(g == last) && g.width > 0) {
                ++changes;
                last = g;
            }
        }
        if (mainMs >= 0 && ms(now - mainSeen) > watchMs) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The kill ends the game without any shutdown work of its own, and waitpid then reaps it.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    std::printf("%.0f %.0f %d %dx%d+%d+%d %dx%d+%d+%d\n", splashMs, mainMs, changes, first.width, first.height, first.x,
                first.y, last.width, last.height, last.x, last.y);
    xcb_disconnect(c);
    // Only the main window decides the exit status; a missing splash still counts as success.
    return mainMs >= 0 ? 0 : 1;
}
