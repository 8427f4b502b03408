// Runs a fresh copy of zelvik in an empty folder on the current X display
// and drives it the way a player would: xdotool for input, Qt's screen
// grab for screenshots.
#pragma once

#include <QImage>
#include <QList>
#include <QMargins>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <optional>

namespace e2e {

// Runs a command to its end and returns what it printed (trimmed).
QString Run(const QString& program, const QStringList& arguments, int timeoutMs = 10000);
// The same on another X display (the tests' own when DISPLAY is empty).
QString RunOn(const QString& display, const QString& program, const QStringList& arguments, int timeoutMs = 10000);
// Polls until the predicate holds or the time is up.
bool WaitUntil(const std::function<bool()>& predicate, int timeoutMs);

// The client area of a window on the screen, as the X server has it (on
// DISPLAY, or the tests' own display).
QRect ClientRect(const QString& window, const QString& display = {});
// Moves the pointer to a point of a window's client area and clicks there
// (REPEAT times), on DISPLAY or the tests' own; false, with nothing
// clicked, when the pointer did not get there.
[[nodiscard]] bool ClickAt(const QString& window, int x, int y, int repeat = 1, const QString& display = {});
// Gives the window the keyboard and waits until the X server says it has
// it, then types the keys (xdotool's names, separated by spaces); false,
// with nothing typed, when the focus never came.
[[nodiscard]] bool KeyTo(const QString& window, const QString& keys, const QString& display = {});
// The same for text (xdotool type).
[[nodiscard]] bool TypeTo(const QString& window, const QString& text, const QString& display = {});
// Numbers of a CARDINAL property as xprop prints them ("NAME(CARDINAL) = 1,
// 1, 20, 1"), of a window ({"-id", id}) or of the root ({"-root"}).
QList<int> CardinalProperty(const QStringList& where, const QString& name, const QString& display = {});
// The frame the window manager put around a window, as it reports it;
// empty until it has framed it.
std::optional<QMargins> FrameExtents(const QString& window, const QString& display = {});
// The work area of the first desktop, as the window manager reports it.
QRect WorkArea(const QString& display = {});

// How a helper program is run on some display: program and arguments in,
// what it printed out.
using Runner = std::function<QString(const QString& program, const QStringList& arguments)>;
// A visible window of process PID with this exact title (the first one
// found), or empty.
QString VisibleWindowOf(const Runner& run, qint64 pid, const QString& title);
// The game's main window (not its splash) once mapped, or empty; CLIENT
// reads a window's client area.
QString MainWindowOf(const Runner& run, const std::function<QRect(const QString&)>& client, qint64 pid);

// Where failing tests keep what they saw (screenshots, logs): a folder
// beside the build, so that a red run on another machine can be read.
QString EvidenceFolder();
// Names the running test in the evidence kept from now on.
void SetEvidenceTest(const QString& test);
// A new file name there for the running test and WHAT ("display.png").
QString EvidencePath(const QString& what);
// Keeps the whole display as a PNG there; gives its path, or why not.
QString KeepScreenshot(const QString& what = QStringLiteral("display"));

class Session {
public:
    Session();
    ~Session();

    const QString& Folder() const { return folder_; }
    // Writes a file into the installation folder before the start.
    void WriteFile(const QString& name, const QByteArray& content);
    // Sets a variable of zelvik's environment for the next start.
    void SetEnvironment(const QString& name, const QString& value);
    // Leaves a variable out of zelvik's environment for the next start.
    void UnsetEnvironment(const QString& name);
    // Starts zelvik without waiting for any window.
    bool Launch();
    // Waits until the main window of the started zelvik is mapped.
    bool WaitForMainWindow();
    // Whether the main window is mapped now (and, if so, takes its id).
    bool MainWindowMapped();
    // A mapped splash of the started zelvik, or empty.
    QString SplashWindow() const;
    // Starts zelvik and waits until its main window is mapped.
    bool Start();
    const QString& WindowId() const { return window_; }

    QImage Grab() const;  // the main window's client area
    // A click at client coordinates of the main window; false when the
    // pointer did not get there.
    [[nodiscard]] bool Click(int x, int y);
    // Keys (xdotool's names, e.g. "alt+s") typed into the main window; false,
    // with nothing typed, when the window did not get the keyboard.
    [[nodiscard]] bool Key(const QString& keys);
    // The id of a visible window with this exact title, or empty.
    QString FindWindow(const QString& title, int timeoutMs = 5000) const;
    // Waits for the window with this title, then presses keys in it until it
    // goes away; false when it never came or never went.
    bool Answer(const QString& title, const QString& keys, int timeoutMs = 10000);
    // Whether the window with this id is a visible window with this title.
    bool Shown(const QString& title, const QString& window) const;
    bool WaitForExit(int timeoutMs);
    // The exit status of a game that has ended.
    int ExitCode() const { return process_.exitCode(); }
    bool Crashed() const { return process_.exitStatus() == QProcess::CrashExit; }
    qint64 ProcessId() const { return process_.processId(); }
    bool Running() const { return process_.state() != QProcess::NotRunning; }

private:
    QTemporaryDir dir_;
    QString folder_;
    QProcess process_;
    QString window_;
};

}  // namespace e2e
