// A virtual X server of a test's own, on a display number of a range the
// test owns, held by the server's own lock so that nothing running beside
// the test can take the number between the look and the start.
#pragma once

#include <QProcess>
#include <QSize>
#include <QString>

namespace e2e {

// Starts XVFB as an Xvfb of this size (never resetting) on a free number
// from FIRST to FIRST + COUNT - 1, each process starting its search
// elsewhere; gives the display's name once the server that answers there
// is XVFB, or empty when no number could be had.
QString StartOwnXvfb(QProcess& xvfb, QSize size, int first, int count);

// Stops a process: asked first, then killed.
void StopProcess(QProcess& process);

}  // namespace e2e
