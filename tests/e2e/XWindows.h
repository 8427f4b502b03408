// The tests' own look at the windows of their X display, from this process:
// it sees a window within milliseconds of its mapping, where a helper
// program (xdotool, xwininfo) takes a tenth of a second or more to start on
// a busy machine.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

namespace e2e {

// The viewable windows of process PID whose client area has this size (of
// any size when SIZE is empty), as decimal ids (as xdotool prints them).
QStringList ViewableWindows(qint64 pid, QSize size = {});

}  // namespace e2e
