// A virtual display of a test's own size, with a window manager on it, for
// the game on screens other than the shards' shared one. Everything on it
// goes through e2e::RunOn.
#pragma once

#include <QMargins>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace e2e {

class Session;

class PrivateDisplay {
public:
    // Starts Xvfb at this size on a free display number and openbox on it;
    // with a font DPI, the desktop is scaled (Xft.dpi) before openbox starts.
    explicit PrivateDisplay(QSize size, int dpi = 0);
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // True once the display answers and the window manager has set its work area.
    bool Ready() const { return ready_; }
    // What went wrong while starting, for a failure's message.
    const QString& Problem() const { return problem_; }
    const QString& Name() const { return name_; }

    // Runs a program with this display.
    QString Run(const QString& program, const QStringList& arguments) const;
    // Gives a game this display for its next start.
    void Enter(Session& session) const;

    // The game's main window (not its splash) once mapped, or empty.
    QString GameWindow(qint64 pid) const;
    // A visible window of the game with this exact title, or empty.
    QString Window(qint64 pid, const QString& title) const;
    QRect ClientRect(const QString& window) const;
    // The frame the window manager put around the window; empty until it has.
    std::optional<QMargins> FrameExtents(const QString& window) const;
    QRect WorkArea() const;
    // Gives the window the keyboard (waiting until the server says so), then
    // types the keys (xdotool names, separated by spaces); false when the
    // focus never came.
    [[nodiscard]] bool Key(const QString& window, const QString& keys) const;
    // Clicks at client coordinates of a window; false, with nothing
    // clicked, when the pointer did not get there.
    [[nodiscard]] bool Click(const QString& window, int x, int y) const;

private:
    QProcess xvfb_;
    QProcess openbox_;
    QString name_;
    QString problem_;
    bool ready_ = false;
};

}  // namespace e2e
