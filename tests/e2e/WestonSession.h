// A Wayland session for end-to-end tests: weston nested in the test's X
// display, with XWayland, in a runtime folder of its own. Input goes to it
// through the outer display, where weston's output is one window.
#pragma once

#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include "E2eSession.h"

namespace e2e {

class WestonSession {
public:
    WestonSession();
    ~WestonSession();
    WestonSession(const WestonSession&) = delete;
    WestonSession& operator=(const WestonSession&) = delete;

    // True once weston runs, its XWayland display is there and its output
    // window is mapped on the outer display.
    bool Ready() const { return !xDisplay_.isEmpty() && !output_.isEmpty(); }
    // The XWayland display (":1").
    const QString& XDisplay() const { return xDisplay_; }
    // Gives a game the environment of a program started in this session:
    // no platform chosen.
    void Enter(Session& session) const;
    // Keys typed into the session on the outer display, to its focused window.
    void Key(const QString& keys) const;
    // A left click at a point of weston's output.
    void Click(const QPoint& at) const;
    // What weston's output shows.
    QImage Grab() const;
    // What weston wrote to its log.
    QString Log() const;

private:
    QTemporaryDir runtime_;
    QProcess weston_;
    QString socket_;
    QString xDisplay_;
    QString output_;
};

}  // namespace e2e
