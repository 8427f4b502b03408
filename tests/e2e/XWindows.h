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

// Watches a window of the tests' display for being unmapped and mapped
// again (a minimize and a restore), from the moment it is made: each change
// is seen, however quickly the next one follows.
class MapWatch {
public:
    explicit MapWatch(const QString& window);
    ~MapWatch();
    MapWatch(const MapWatch&) = delete;
    MapWatch& operator=(const MapWatch&) = delete;
    // Waits until the window was unmapped and then mapped again.
    bool WaitForUnmapThenMap(int timeoutMs);

private:
    struct Private;
    Private* d_;
};

}  // namespace e2e
