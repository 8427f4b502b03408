#include "WestonSession.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QThread>

namespace e2e {

namespace {

// The tests' own desktop: no panel and so no launchers (a click or key
// there would open a terminal that takes the keyboard), no lock screen, a
// plain background unlike anything the game draws.
const char* const kConfiguration =
    "[core]\n"
    "idle-time=0\n"
    "[shell]\n"
    "panel-position=none\n"
    "locking=false\n"
    "background-color=0xff406040\n";

}  // namespace

WestonSession::WestonSession()
{
    // A runtime folder as a login session has one: the user's alone.
    QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString configuration = runtime_.filePath(QStringLiteral("weston.ini"));
    QFile file(configuration);
    if (!file.open(QIODevice::WriteOnly) || file.write(kConfiguration) < 0) {
        return;
    }
    file.close();
    socket_ = QStringLiteral("zelvik-e2e-%1").arg(QCoreApplication::applicationPid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    weston_.setProcessEnvironment(environment);
    weston_.setProgram(QStringLiteral("weston"));
    // The "proto" log scope records every event weston sends, among them
    // which client gets the keyboard.
    weston_.setArguments({QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--socket=") + socket_,
                          QStringLiteral("--config=") + configuration, QStringLiteral("--xwayland"),
                          QStringLiteral("--width=1024"), QStringLiteral("--height=900"),
                          QStringLiteral("--logger-scopes=log,proto"),
                          QStringLiteral("--log=") + runtime_.filePath(QStringLiteral("weston.log"))});
    weston_.setStandardOutputFile(QProcess::nullDevice());
    weston_.setStandardErrorFile(QProcess::nullDevice());
    weston_.start();
    if (!weston_.waitForStarted(5000)) {
        return;
    }
    const QRegularExpression listening(QStringLiteral("xserver listening on display (:\\d+)"));
    WaitUntil(
        [&] {
            xDisplay_ = listening.match(Log()).captured(1);
            return !xDisplay_.isEmpty() && QFile::exists(runtime_.filePath(socket_));
        },
        15000);
    // weston names its output window in its log.
    const QRegularExpression output(QStringLiteral("x11 output \\d+x\\d+, window id (\\d+)"));
    WaitUntil(
        [&] {
            output_ = output.match(Log()).captured(1);
            return !output_.isEmpty() && Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), output_})
                                             .contains(QStringLiteral("IsViewable"));
        },
        10000);
    // weston takes keys from the outer display only while its output window
    // has that display's keyboard. Given now, before any client is there:
    // weston drops its keyboard focus when the output window loses the
    // outer keyboard, and does not always give it back when it returns.
    if (!output_.isEmpty() && !GiveOutputTheKeyboard()) {
        output_.clear();
    }
}

WestonSession::~WestonSession()
{
    weston_.terminate();
    if (!weston_.waitForFinished(5000)) {
        weston_.kill();
        weston_.waitForFinished(3000);
    }
}

void WestonSession::Enter(Session& session) const
{
    session.SetEnvironment(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    session.SetEnvironment(QStringLiteral("WAYLAND_DISPLAY"), socket_);
    session.SetEnvironment(QStringLiteral("DISPLAY"), xDisplay_);
    session.SetEnvironment(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    session.UnsetEnvironment(QStringLiteral("QT_QPA_PLATFORM"));
}

QString WestonSession::KeyboardClient(const QString& log) const
{
    // weston sends "leave" to the client losing the keyboard, then "enter"
    // to the one getting it: the last of these names the holder.
    static const QRegularExpression event(
        QStringLiteral("client (0x[0-9a-f]+) ev wl_keyboard@\\d+\\.(enter|leave)\\("));
    QString holder;
    for (auto match = event.globalMatch(log); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        holder = m.captured(2) == QLatin1String("enter") ? m.captured(1) : QString();
    }
    return holder;
}

namespace {

// The client that named a window of its own as the game names its windows.
QString GameClient(const QString& log)
{
    static const QRegularExpression title(
        QStringLiteral("client (0x[0-9a-f]+) rq xdg_toplevel@\\d+\\.set_title\\(\"Zelvik '2000\"\\)"));
    QString client;
    for (auto match = title.globalMatch(log); match.hasNext();) {
        client = match.next().captured(1);
    }
    return client;
}

// The window weston's X window manager made active on the XWayland display.
QString ActiveXWindow(const QString& display)
{
    static const QRegularExpression id(QStringLiteral("window id # (0x[0-9a-f]+)"));
    const QString line = RunOn(display, QStringLiteral("xprop"),
                               {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
    bool ok = false;
    const qulonglong window = id.match(line).captured(1).toULongLong(&ok, 16);
    return ok && window != 0 ? QString::number(window) : QString();
}

}  // namespace

bool WestonSession::GameHasKeyboard(const QString& xWindow) const
{
    const QString log = Log();
    const QString holder = KeyboardClient(log);
    if (holder.isEmpty()) {
        return false;
    }
    if (xWindow.isEmpty()) {
        return holder == GameClient(log);
    }
    return ActiveXWindow(xDisplay_) == xWindow && holder != GameClient(log);
}

bool WestonSession::GameWindowHasKeyboard(const QString& title) const
{
    const QString log = Log();
    const QString game = GameClient(log);
    if (game.isEmpty() || KeyboardClient(log) != game) {
        return false;
    }
    const QRegularExpression named(QStringLiteral("client %1 rq xdg_toplevel@\\d+\\.set_title\\(\"%2\"\\)")
                                       .arg(game, QRegularExpression::escape(title)));
    const QRegularExpression entered(QStringLiteral("client %1 ev wl_keyboard@\\d+\\.enter\\(").arg(game));
    const qsizetype lastNamed = log.lastIndexOf(named);
    return lastNamed >= 0 && log.lastIndexOf(entered) > lastNamed;
}

QString WestonSession::KeyboardHolder() const
{
    const QString log = Log();
    const QString holder = KeyboardClient(log);
    const QString game = GameClient(log);
    const QString active = ActiveXWindow(xDisplay_);
    return QStringLiteral("weston's keyboard with %1%2; active window on XWayland: %3")
        .arg(holder.isEmpty() ? QStringLiteral("no client") : QStringLiteral("client ") + holder,
             !holder.isEmpty() && holder == game ? QStringLiteral(" (the game on Wayland)") : QString(),
             active.isEmpty() ? QStringLiteral("none") : active);
}

bool WestonSession::WaitForGameKeyboard(const QString& xWindow, int timeoutMs) const
{
    return WaitUntil([&] { return GameHasKeyboard(xWindow); }, timeoutMs);
}

bool WestonSession::OutputHasKeyboard() const
{
    return Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}) == output_;
}

bool WestonSession::GiveOutputTheKeyboard() const
{
    return WaitUntil(
        [&] {
            Run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), output_});
            return OutputHasKeyboard();
        },
        5000);
}

bool WestonSession::Key(const QString& keys) const
{
    // Not given again here: that could take weston's keyboard from the game.
    if (!OutputHasKeyboard()) {
        return false;
    }
    Run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
    return true;
}

QImage WestonSession::Grab() const
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(output_.toULongLong())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QString WestonSession::Log() const
{
    QFile file(runtime_.filePath(QStringLiteral("weston.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

std::string WestonSession::Evidence(const QString& name) const
{
    const QString picture = EvidencePath(name + QStringLiteral("-weston-output.png"));
    const QString log = EvidencePath(name + QStringLiteral("-weston.log"));
    const bool pictureKept = !output_.isEmpty() && Grab().save(picture);
    QFile file(log);
    const bool logKept = file.open(QIODevice::WriteOnly) && file.write(Log().toLocal8Bit()) >= 0;
    return QStringLiteral("\n  %1\n  weston's output: %2\n  weston's log: %3")
        .arg(KeyboardHolder(), pictureKept ? picture : QStringLiteral("(not kept)"),
             logKept ? log : QStringLiteral("(not kept)"))
        .toStdString();
}

}  // namespace e2e
