#include "PrivateDisplay.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include "E2eSession.h"

namespace e2e {

namespace {

// Display numbers of the end-to-end tests' own; each process starts its
// search elsewhere so that shards started together rarely meet.
constexpr int FirstDisplay = 200;
constexpr int Displays = 100;

bool Taken(int number)
{
    return QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) ||
           QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number));
}

void Stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning) {
        return;
    }
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

}  // namespace

PrivateDisplay::PrivateDisplay(QSize size, int dpi)
{
    const int start = static_cast<int>(QCoreApplication::applicationPid() % Displays);
    for (int attempt = 0; attempt < Displays && name_.isEmpty(); ++attempt) {
        const int number = FirstDisplay + (start + attempt * 7) % Displays;
        if (Taken(number)) {
            continue;
        }
        const QString name = QStringLiteral(":%1").arg(number);
        xvfb_.setProgram(QStringLiteral("Xvfb"));
        xvfb_.setArguments({name, QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()),
                            QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
        xvfb_.setStandardOutputFile(QProcess::nullDevice());
        xvfb_.setStandardErrorFile(QProcess::nullDevice());
        xvfb_.start();
        // Up once it answers; a server that ends at once lost the number to
        // another.
        // The server that answers is ours when its lock file names our process.
        const auto answers = [&] {
            QFile lock(QStringLiteral("/tmp/.X%1-lock").arg(number));
            return lock.open(QIODevice::ReadOnly) && lock.readAll().trimmed().toLongLong() == xvfb_.processId() &&
                   RunOn(name, QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NONE")})
                       .contains(QStringLiteral("_NONE"));
        };
        if (xvfb_.waitForStarted(5000) &&
            WaitUntil([&] { return xvfb_.state() == QProcess::NotRunning || answers(); }, 10000) &&
            xvfb_.state() == QProcess::Running) {
            name_ = name;
        } else {
            Stop(xvfb_);
        }
    }
    if (name_.isEmpty()) {
        problem_ = QStringLiteral("no Xvfb could be started on displays %1 to %2")
                       .arg(FirstDisplay)
                       .arg(FirstDisplay + Displays - 1);
        return;
    }
    if (dpi > 0) {
        Run(QStringLiteral("xprop"),
            {QStringLiteral("-root"), QStringLiteral("-f"), QStringLiteral("RESOURCE_MANAGER"), QStringLiteral("8s"),
             QStringLiteral("-set"), QStringLiteral("RESOURCE_MANAGER"), QStringLiteral("Xft.dpi:\t%1\n").arg(dpi)});
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), name_);
    openbox_.setProcessEnvironment(environment);
    openbox_.setProgram(QStringLiteral("openbox"));
    openbox_.setArguments({QStringLiteral("--sm-disable")});
    openbox_.setStandardOutputFile(QProcess::nullDevice());
    openbox_.setStandardErrorFile(QProcess::nullDevice());
    openbox_.start();
    // The work area is among the last things the window manager sets up.
    ready_ = WaitUntil([&] { return !WorkArea().isEmpty(); }, 10000);
    if (!ready_) {
        problem_ = QStringLiteral("openbox on %1 set no work area").arg(name_);
    }
}

PrivateDisplay::~PrivateDisplay()
{
    Stop(openbox_);
    Stop(xvfb_);
}

QString PrivateDisplay::Run(const QString& program, const QStringList& arguments) const
{
    return RunOn(name_, program, arguments);
}

void PrivateDisplay::Enter(Session& session) const
{
    session.SetEnvironment(QStringLiteral("DISPLAY"), name_);
}

QString PrivateDisplay::Window(qint64 pid, const QString& title) const
{
    return Run(QStringLiteral("xdotool"),
               {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"),
                QStringLiteral("^") + title + QStringLiteral("$")})
        .section(QLatin1Char('\n'), 0, 0);
}

QString PrivateDisplay::GameWindow(qint64 pid) const
{
    const QStringList ids = Run(QStringLiteral("xdotool"),
                                {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                 QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"),
                                 QStringLiteral("^Zelvik '2000$")})
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& id : ids) {
        // Not the splash (406 x 106), and not a window gone before it is read.
        const QRect client = ClientRect(id);
        if (client.width() > 0 && client.size() != QSize(406, 106)) {
            return id;
        }
    }
    return {};
}

QRect PrivateDisplay::ClientRect(const QString& window) const
{
    return e2e::ClientRect(window, name_);
}

std::optional<QMargins> PrivateDisplay::FrameExtents(const QString& window) const
{
    return e2e::FrameExtents(window, name_);
}

QRect PrivateDisplay::WorkArea() const
{
    return e2e::WorkArea(name_);
}

bool PrivateDisplay::Key(const QString& window, const QString& keys) const
{
    return KeyTo(window, keys, name_);
}

bool PrivateDisplay::Click(const QString& window, int x, int y) const
{
    return ClickAt(window, x, y, 1, name_);
}

}  // namespace e2e
