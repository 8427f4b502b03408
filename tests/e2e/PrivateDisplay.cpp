/*
 * Runs an Xvfb with openbox on it and sends lookups, keys and clicks to that display by name. The
 * constructor does the starting in a fixed order: server, optional font DPI, window manager, then
 * a wait for the work area. When a step fails, problem_ says why and ready_ stays false. The other
 * methods hand name_ to the shared e2e helpers, so they act on this display and not on the one in
 * the test's own environment.
 */
#include "PrivateDisplay.h"

#include <QRegularExpression>

#include "E2eSession.h"
#include "OwnXvfb.h"

namespace e2e {

PrivateDisplay::PrivateDisplay(QSize size, int dpi)
{
    name_ = StartOwnXvfb(xvfb_, size, FirstPrivateDisplay, PrivateDisplays);
    if (name_.isEmpty()) {
        problem_ = QStringLiteral("no Xvfb could be started on displays %1 to %2")
                       .arg(FirstPrivateDisplay)
                       .arg(FirstPrivateDisplay + PrivateDisplays - 1);
        return;
    }
    // The resource goes on the root window while openbox is not yet running, so it is there when
    // openbox starts. A dpi of 192 gives the line "Xft.dpi:", a tab and 192; zero or less leaves
    // the root untouched.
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

// openbox is a client of the Xvfb, so it is stopped while its server still answers.
PrivateDisplay::~PrivateDisplay()
{
    StopProcess(openbox_);
    StopProcess(xvfb_);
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
    return VisibleWindowOf(
        [this](const QString& program, const QStringList& arguments) { return Run(program, arguments); }, pid, title);
}

QString PrivateDisplay::GameWindow(qint64 pid) const
{
    return MainWindowOf(
        [this](const QString& program, const QStringList& arguments) { return Run(program, arguments); },
        [this](const QString& window) { return ClientRect(window); }, pid);
}

QRect PrivateDisplay::ClientRect(const QString& window) const
{
    // Qualified, because the bare name would find this member instead of the free function.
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
