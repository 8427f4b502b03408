// The window manager of a big desktop (GNOME's mutter, KDE's KWin, Xfce's
// xfwm4) or weston with two outputs, run for one test on X displays of its
// own (each in a runtime folder and a D-Bus session of its own), stopped
// when the test ends. Everything on it goes through this object: its
// display may need an X authority the tests' own does not.
#pragma once

#include <QImage>
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>
#include <ostream>
#include <string>

struct xcb_connection_t;

namespace e2e {

class Session;

enum class DesktopKind { Gnome, Kde, Xfce, Weston };

const char* NameOf(DesktopKind kind);
// Failures name the desktop, not its bytes.
inline void PrintTo(DesktopKind kind, std::ostream* os)
{
    *os << NameOf(kind);
}

class RealDesktop {
public:
    // Starts the desktop with monitors of these sizes, left to right (KDE
    // and Xfce: one only, the size of their Xvfb).
    RealDesktop(DesktopKind kind, const QList<QSize>& monitors);
    ~RealDesktop();
    RealDesktop(const RealDesktop&) = delete;
    RealDesktop& operator=(const RealDesktop&) = delete;

    // True once the window manager frames windows.
    bool Ready() const { return ready_; }
    // Why not, for a failure's message.
    const QString& Problem() const { return problem_; }
    DesktopKind Kind() const { return kind_; }
    // The X display its programs use (":N").
    const QString& Display() const { return display_; }

    // Runs a program as one of this desktop's (its DISPLAY and XAUTHORITY).
    QString Run(const QString& program, const QStringList& arguments, int timeoutMs = 10000) const;
    // Gives a game the environment a program of this desktop gets.
    void Enter(Session& session) const;

    // The game's main window (not its splash) once mapped, or empty.
    QString GameWindow(qint64 pid) const;
    // A visible window of the game with this exact title, or empty.
    QString Window(qint64 pid, const QString& title) const;
    QRect ClientRect(const QString& window) const;
    // The frame the window manager put around a window: its
    // _NET_FRAME_EXTENTS, or, where it publishes none (weston), the frame
    // window it put the client in; empty until it has framed it.
    std::optional<QMargins> FrameExtents(const QString& window) const;
    // The work area it publishes, or empty where it publishes none.
    QRect WorkArea() const;
    // The monitors as the X server lists them (RandR).
    QList<QRect> Monitors() const;
    // Names of a window's atom-list property (_NET_WM_WINDOW_TYPE,
    // _NET_WM_ALLOWED_ACTIONS).
    QStringList AtomProperty(const QString& window, const QString& name) const;

    // Gives the window the keyboard (waiting until the server says so), then
    // types the keys; false, with nothing typed, when the focus never came.
    [[nodiscard]] bool Key(const QString& window, const QString& keys) const;
    // Clicks at client coordinates of a window (xdotool: on XWayland it
    // reaches X clients, not the compositor's frames); false, with nothing
    // clicked, when the pointer did not get there.
    [[nodiscard]] bool Click(const QString& window, int x, int y) const;
    // Drags a framed window by the middle of its title bar by OFFSET with
    // the pointer (button held); false when the pointer never got there.
    [[nodiscard]] bool DragTitleBar(const QString& window, QPoint offset) const;
    // The window's client area as drawn, or a null image.
    QImage Grab(const QString& window) const;

    // Keeps the screen (or the window, where the root shows nothing) and the
    // window manager's log in the evidence folder; says where.
    std::string Evidence(const QString& what, const QString& window = {}) const;

private:
    bool StartXvfb(QSize size);
    bool StartGnome(const QList<QSize>& monitors);
    bool StartKde();
    bool StartXfce();
    bool StartWeston(const QList<QSize>& monitors);
    bool StartInSession(QProcess& process, const QString& program, const QStringList& arguments,
                        const QProcessEnvironment& environment);
    bool DragWithMutter(QPoint grip, QPoint offset) const;
    // What weston's outputs show at these coordinates (its outer display).
    QImage OuterGrab(const QRect& area) const;
    bool Connect();
    bool Frames();
    QString Log() const;

    DesktopKind kind_;
    QTemporaryDir runtime_;
    QProcess xvfb_;
    QProcess manager_;
    QString display_;
    QString outerDisplay_;
    QString xauthority_;
    QString waylandDisplay_;
    QString problem_;
    xcb_connection_t* connection_ = nullptr;
    xcb_connection_t* outer_ = nullptr;
    bool ready_ = false;
};

}  // namespace e2e
