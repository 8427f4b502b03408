/*
 * Finds X display numbers for the tests, either to run an Xvfb of their own or to hold a number
 * that no server answers on. Both searches begin at an offset taken from the process id, so test
 * processes running side by side tend to try different numbers. The lock file in /tmp settles who
 * owns a number.
 */
#include "OwnXvfb.h"

#include <QCoreApplication>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include "E2eSession.h"

namespace e2e {

namespace {

// Only a first filter: another process can still take the number afterwards, so StartOwnXvfb
// checks ownership again once its server runs.
bool Taken(int number)
{
    return QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) ||
           QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number));
}

}  // namespace

QString StartOwnXvfb(QProcess& xvfb, QSize size, int first, int count)
{
    // With process id 1234 and a count of 100 the offsets run 34, 41, 48 and so on, wrapping at
    // 100. The count must not be 0.
    const int start = static_cast<int>(QCoreApplication::applicationPid() % count);
    for (int attempt = 0; attempt < count; ++attempt) {
        const int number = first + (start + attempt * 7) % count;
        if (Taken(number)) {
            continue;
        }
        QString name = QStringLiteral(":%1").arg(number);
        xvfb.setProgram(QStringLiteral("Xvfb"));
        xvfb.setArguments({name, QStringLiteral("-screen"), QStringLiteral("0"),
                           QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()), QStringLiteral("-nolisten"),
                           QStringLiteral("tcp"), QStringLiteral("-noreset")});
        xvfb.setStandardOutputFile(QProcess::nullDevice());
        xvfb.setStandardErrorFile(QProcess::nullDevice());
        xvfb.start();
        // The number is ours once the server's lock file names our server
        // and it answers; a server that ends at once lost it to another.
        const auto ours = [&] {
            QFile lock(QStringLiteral("/tmp/.X%1-lock").arg(number));
            // xprop repeats the property's name even when the root window lacks it, so seeing the
            // name proves that the server answered.
            return lock.open(QIODevice::ReadOnly) && lock.readAll().trimmed().toLongLong() == xvfb.processId() &&
                   RunOn(name, QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NONE")})
                       .contains(QStringLiteral("_NONE"));
        };
        if (xvfb.waitForStarted(5000) &&
            WaitUntil([&] { return xvfb.state() == QProcess::NotRunning || ours(); }, 10000) &&
            xvfb.state() == QProcess::Running) {
            return name;
        }
        StopProcess(xvfb);
    }
    return {};
}

UnservedDisplay::UnservedDisplay(int first, int count)
{
    const int start = static_cast<int>(QCoreApplication::applicationPid() % count);
    for (int attempt = 0; attempt < count && name_.isEmpty(); ++attempt) {
        const int number = first + (start + attempt * 7) % count;
        if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))) {
            continue;
        }
        // Made only where no lock is, as an X server makes its own.
        const QString lock = QStringLiteral("/tmp/.X%1-lock").arg(number);
        // O_EXCL makes creation fail if the file exists, so two processes cannot both hold the
        // number.
        const int fd = ::open(QFile::encodeName(lock).constData(), O_WRONLY | O_CREAT | O_EXCL, 0444);
        if (fd < 0) {
            continue;
        }
        // Ten columns and a newline: 1234 is written after six spaces.
        const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid()).rightJustified(10) + '\n';
        const bool written = ::write(fd, pid.constData(), static_cast<size_t>(pid.size())) == pid.size();
        ::close(fd);
        if (!written) {
            QFile::remove(lock);
            continue;
        }
        // Set only after a complete write, so the destructor removes only a lock made here.
        lock_ = lock;
        name_ = QStringLiteral(":%1").arg(number);
    }
}

UnservedDisplay::~UnservedDisplay()
{
    if (!lock_.isEmpty()) {
        QFile::remove(lock_);
    }
}

void StopProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning) {
        return;
    }
    // A polite end first lets Xvfb remove its own lock and socket.
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

}  // namespace e2e
