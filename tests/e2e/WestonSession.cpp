#include "WestonSession.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QThread>

namespace e2e {

WestonSession::WestonSession()
{
    // A runtime folder as a login session has one: the user's alone.
    QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    socket_ = QStringLiteral("zelvik-e2e-%1").arg(QCoreApplication::applicationPid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    weston_.setProcessEnvironment(environment);
    weston_.setProgram(QStringLiteral("weston"));
    weston_.setArguments({QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--socket=") + socket_,
                          QStringLiteral("--xwayland"), QStringLiteral("--width=1024"), QStringLiteral("--height=900"),
                          QStringLiteral("--idle-time=0"), QStringLiteral("--log=") + runtime_.filePath(QStringLiteral("weston.log"))});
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
            return !output_.isEmpty() &&
                   Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), output_}).contains(QStringLiteral("IsViewable"));
        },
        10000);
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

void WestonSession::Key(const QString& keys) const
{
    Run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), output_});
    Run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
}

void WestonSession::Click(const QPoint& at) const
{
    Run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), output_, QString::number(at.x()),
                                    QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
}

QImage WestonSession::Grab() const
{
    return QGuiApplication::primaryScreen()->grabWindow(output_.toULongLong()).toImage().convertToFormat(QImage::Format_RGB32);
}

QString WestonSession::Log() const
{
    QFile file(runtime_.filePath(QStringLiteral("weston.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

}  // namespace e2e
