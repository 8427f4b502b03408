// A Wayland session for end-to-end tests: weston nested in the test's X
// display, with XWayland, in a runtime folder of its own. Input goes to it
// through the outer display, where weston's output is one window.
//
// The session depends on nothing a machine may set up differently: weston
// reads a configuration of the tests' own (no panel, no launchers, no
// lock), so nothing but the game can take the keyboard, and the tests never
// use weston's pointer (weston does not always see pointer motion made on
// the outer display). Who has weston's keyboard is read from weston's own
// record of the keyboard events it sends.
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
    // window is mapped on the outer display and has its keyboard.
    bool Ready() const { return !xDisplay_.isEmpty() && !output_.isEmpty(); }
    // The XWayland display (":1").
    const QString& XDisplay() const { return xDisplay_; }
    // The session's runtime folder and the path of weston's socket in it.
    QString RuntimeFolder() const { return runtime_.path(); }
    QString SocketPath() const { return runtime_.filePath(socket_); }
    // Gives a game the environment of a program started in this session:
    // no platform chosen.
    void Enter(Session& session) const;

    // Whether weston's keyboard is with the game: on native Wayland, with
    // the client that named its window "Zelvik '2000"; on XWayland (give
    // the game's X window), weston's X window manager has made that window
    // the active one and weston's keyboard is with XWayland.
    bool GameHasKeyboard(const QString& xWindow = {}) const;
    // Whether a window of the game on native Wayland with this title has
    // weston's keyboard: the game has it, and got it after it last named a
    // window so.
    bool GameWindowHasKeyboard(const QString& title) const;
    // Who has weston's keyboard now, in words, for failure messages.
    QString KeyboardHolder() const;
    // Waits until the game has weston's keyboard; false when it never came.
    bool WaitForGameKeyboard(const QString& xWindow = {}, int timeoutMs = 10000) const;

    // Keys typed on the outer display into weston's output window, and so
    // to whoever has weston's keyboard; false, with nothing typed, when the
    // output window no longer has the outer display's keyboard (it is given
    // it once, when the session starts).
    bool Key(const QString& keys) const;
    // What weston's output shows.
    QImage Grab() const;
    // What weston wrote to its log.
    QString Log() const;
    // Keeps weston's output and log in the evidence folder under NAME and
    // says where, for a failure message.
    std::string Evidence(const QString& name) const;

private:
    // Whether weston's output window has the outer display's keyboard.
    bool OutputHasKeyboard() const;
    // Gives it that keyboard and waits until it has it.
    bool GiveOutputTheKeyboard() const;
    // The client that last got weston's keyboard, or empty when none has it.
    QString KeyboardClient(const QString& log) const;

    QTemporaryDir runtime_;
    QProcess weston_;
    QString socket_;
    QString xDisplay_;
    QString output_;
};

}  // namespace e2e
