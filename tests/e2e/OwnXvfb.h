// A virtual X server of a test's own, on a display number of a range the
// test owns, held by the server's own lock so that nothing running beside
// the test can take the number between the look and the start.
#pragma once

#include <QProcess>
#include <QSize>
#include <QString>

namespace e2e {

// The display numbers of the end-to-end tests, each range for one use, so
// that tests running side by side never meet: the shards' own displays
// (xvfb-run) take 100 to 199; then the private displays of a test's own
// size, the big desktops' displays, and numbers held unserved. The
// compositors' XWayland displays take the lowest free numbers themselves.
inline constexpr int FirstPrivateDisplay = 200;
inline constexpr int PrivateDisplays = 100;
inline constexpr int FirstDesktopDisplay = 300;
inline constexpr int DesktopDisplays = 100;
inline constexpr int FirstUnservedDisplay = 400;
inline constexpr int UnservedDisplays = 100;

// Starts XVFB as an Xvfb of this size (never resetting) on a free number
// from FIRST to FIRST + COUNT - 1, each process starting its search
// elsewhere; gives the display's name once the server that answers there
// is XVFB, or empty when no number could be had.
QString StartOwnXvfb(QProcess& xvfb, QSize size, int first, int count);

// An X display number that nobody serves for as long as the object lives:
// its lock file names this process (alive), so no X server takes it. Taken
// from FIRST to FIRST + COUNT - 1; empty Name() when none could be had.
class UnservedDisplay {
public:
    UnservedDisplay(int first, int count);
    ~UnservedDisplay();
    UnservedDisplay(const UnservedDisplay&) = delete;
    UnservedDisplay& operator=(const UnservedDisplay&) = delete;
    const QString& Name() const { return name_; }

private:
    QString name_;
    QString lock_;
};

// Stops a process: asked first, then killed.
void StopProcess(QProcess& process);

}  // namespace e2e
