/*
 * Runs the game as a separate process and watches it from outside, through xdotool, xwininfo,
 * xprop and Qt's screen grab. A Session copies the program into its folder, launches it and polls
 * until the main window is there; Grab, Click and Key then use the stored window id, so
 * WaitForMainWindow must have succeeded first. The free functions do such work for a window id
 * handed to them, some on another display. Nearly all waiting for the desktop goes through
 * WaitUntil, because a tool's return does not mean that the window has reacted yet.
 */
#include "E2eSession.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QThread>

#include "XWindows.h"

namespace e2e {

QString Run(const QString& program, const QStringList& arguments, int timeoutMs)
{
    return RunOn({}, program, arguments, timeoutMs);
}

QString RunOn(const QString& display, const QString& program, const QStringList& arguments, int timeoutMs)
{
    QProcess process;
    // An empty display leaves the child with the inherited environment, DISPLAY included.
    // Otherwise it gets a full copy with that one variable replaced, since an environment set on a
    // QProcess takes the place of the inherited one.
    if (!display.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        process.setProcessEnvironment(environment);
    }
    process.start(program, arguments);
    // A program that cannot be started ends up here too and gives an empty string; one that runs
    // out of time is killed, and what it had printed by then is still returned.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

bool WaitUntil(const std::function<bool()>& predicate, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // Windows that belong to this process change only while its events are handled, so a
        // predicate that looks at one would otherwise never come true.
        QCoreApplication::processEvents();
        if (predicate()) {
            return true;
        }
        QThread::msleep(50);
    }
    // One last look, for a condition that came true during the final sleep. With a timeout of 0
    // this is the only one.
    return predicate();
}

QString VisibleWindowOf(const Runner& run, qint64 pid, const QString& title)
{
    // With --all a window must meet every condition, not just one of them. The title becomes part
    // of a regular expression anchored at both ends, so special characters in it act as pattern
    // signs. The first of several matches is taken; none gives an empty string.
    return run(QStringLiteral("xdotool"),
               {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"),
                QStringLiteral("^") + title + QStringLiteral("$")})
        .section(QLatin1Char('\n'), 0, 0);
}

QString MainWindowOf(const Runner& run, const std::function<QRect(const QString&)>& client, qint64 pid)
{
    const QStringList ids = run(QStringLiteral("xdotool"),
                                {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                 QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"),
                                 QStringLiteral("^Zelvik '2000$")})
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& id : ids) {
        // Not the splash (406 x 106), and not a window gone before it is read.
        const QRect area = client(id);
        if (area.width() > 0 && area.size() != QSize(406, 106)) {
            return id;
        }
    }
    return {};
}

QRect ClientRect(const QString& window, const QString& display)
{
    const QStringList arguments{QStringLiteral("-id"), window};
    const QString info = RunOn(display, QStringLiteral("xwininfo"), arguments);
    const auto number = [&info](const char* label) {
        // The minus sign matters for a window that stands partly left of or above the screen. A
        // label that is not found gives 0, so a window that is gone yields a rectangle without
        // width or height.
        const QRegularExpression pattern(QString::fromLatin1(label) + QStringLiteral(":\\s*(-?\\d+)"));
        return pattern.match(info).captured(1).toInt();
    };
    return {number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height")};
}

bool ClickAt(const QString& window, int x, int y, int repeat, const QString& display)
{
    const auto xdotool = [&display](const QStringList& arguments) {
        return RunOn(display, QStringLiteral("xdotool"), arguments);
    };
    // The pointer must stand where the window's point is on the screen, the
    // window's place read again at every look: a window still being placed
    // (a tray icon the notification area is taking in) moves away from
    // under it, and the pointer is moved after it. No --sync: it waits for a
    // motion that never comes when the pointer stands there already (until
    // the command's time is up).
    const auto moveThere = [&] {
        xdotool(
            {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x), QString::number(y)});
    };
    moveThere();
    const bool there = WaitUntil(
        [&] {
            const QPoint target = ClientRect(window, display).topLeft() + QPoint(x, y);
            const QString at = xdotool({QStringLiteral("getmouselocation"), QStringLiteral("--shell")});
            // A client area at 100, 50 and the point 8, 8 give the target 108, 58, so the tool
            // must print X=108 and Y=58. The line break in the pattern keeps X=108 from matching
            // X=1080.
            if (at.contains(QStringLiteral("X=%1\n").arg(target.x())) &&
                at.contains(QStringLiteral("Y=%1\n").arg(target.y()))) {
                return true;
            }
            moveThere();
            return false;
        },
        5000);
    // No click is sent unless the pointer is in place; it would land on whatever else lies there.
    if (!there) {
        return false;
    }
    // Button 1, with 80 ms between repeats: short enough for a repeat of 2 to count as a double
    // click.
    xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(repeat), QStringLiteral("--delay"),
             QStringLiteral("80"), QStringLiteral("1")});
    return true;
}

namespace {

// Gives the window the keyboard and waits until the X server says it has it.
bool Focus(const QString& window, const QString& display = {})
{
    // The focus is asked for again at every look, because a window that is not viewable yet cannot
    // take it. The ids are compared as text, so the window must be given in the decimal form that
    // xdotool prints.
    return WaitUntil(
        [&] {
            RunOn(display, QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), window});
            return RunOn(display, QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}) == window;
        },
        5000);
}

}  // namespace

bool KeyTo(const QString& window, const QString& keys, const QString& display)
{
    // The key command below names no window, so its keys go to whichever one has the focus.
    if (!Focus(window, display)) {
        return false;
    }
    // Each part between spaces is its own argument and is pressed in turn: "Left Left" is two
    // presses, "alt+s" one chord.
    RunOn(display, QStringLiteral("xdotool"),
          QStringList{QStringLiteral("key")} + keys.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    return true;
}

bool TypeTo(const QString& window, const QString& text, const QString& display)
{
    if (!Focus(window, display)) {
        return false;
    }
    // The text stays one argument, so its spaces are typed, not taken as separators as in KeyTo.
    RunOn(display, QStringLiteral("xdotool"), {QStringLiteral("type"), text});
    return true;
}

QList<int> CardinalProperty(const QStringList& where, const QString& name, const QString& display)
{
    const QString line = RunOn(display, QStringLiteral("xprop"), where + QStringList{name});
    QList<int> values;
    // A property that is set prints as "NAME(CARDINAL) = 1, 2, 20, 5", which gives the four
    // numbers; one that is not set prints no equals sign and gives an empty list.
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0) {
        return values;
    }
    for (const QString& part : line.mid(equals + 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int value = part.trimmed().toInt(&ok);
        if (ok) {
            values.append(value);
        }
    }
    return values;
}

std::optional<QMargins> FrameExtents(const QString& window, const QString& display)
{
    const QList<int> v = CardinalProperty({QStringLiteral("-id"), window}, QStringLiteral("_NET_FRAME_EXTENTS"),
                                          display);
    // No value means that the property is absent, which differs from a frame whose widths are all
    // 0.
    if (v.size() != 4) {
        return std::nullopt;
    }
    // QMargins takes left, top, right, bottom: 1, 2, 20, 5 becomes left 1, top 20, right 2, bottom
    // 5.
    return QMargins(v[0], v[2], v[1], v[3]);  // the property is left, right, top, bottom
}

QRect WorkArea(const QString& display)
{
    const QList<int> v = CardinalProperty({QStringLiteral("-root")}, QStringLiteral("_NET_WORKAREA"), display);
    // The property holds four numbers for each virtual desktop, so there may be more than four;
    // the first desktop's are used.
    return v.size() >= 4 ? QRect(v[0], v[1], v[2], v[3]) : QRect();
}

QString EvidenceFolder()
{
    const QString chosen = qEnvironmentVariable("ZELVIK_E2E_EVIDENCE");
    // The environment variable, read at run time, wins over the folder compiled in; set but empty,
    // it counts as not set.
    return chosen.isEmpty() ? QStringLiteral(ZELVIK_E2E_EVIDENCE_DIR) : chosen;
}

namespace {

QString& EvidenceTest()
{
    static QString test = QStringLiteral("outside-a-test");
    return test;
}

}  // namespace

void SetEvidenceTest(const QString& test)
{
    EvidenceTest() = test;
    // Names of parameterized tests contain slashes, as in "Ways/MinimizingIntoTheTray"; left in,
    // they would point into subfolders that EvidencePath does not create.
    EvidenceTest().replace(QLatin1Char('/'), QLatin1Char('_'));
}

QString EvidencePath(const QString& what)
{
    // Counts on through the whole process, so several failures in one test do not overwrite each
    // other's files.
    static int kept = 0;
    QDir().mkpath(EvidenceFolder());
    // The process id keeps the shards and repeated runs apart.
    return QStringLiteral("%1/%2-%3-%4-%5")
        .arg(EvidenceFolder(), EvidenceTest())
        .arg(QCoreApplication::applicationPid())
        .arg(++kept)
        .arg(what);
}

QString KeepScreenshot(const QString& what)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    // The reason is returned in place of a path, since the caller prints the result in its failure
    // report either way.
    if (screen == nullptr) {
        return QStringLiteral("(no screen to take a screenshot of)");
    }
    const QString path = EvidencePath(what + QStringLiteral(".png"));
    return screen->grabWindow(0).save(path) ? path
                                            : QStringLiteral("(the screenshot could not be saved at %1)").arg(path);
}

Session::Session()
{
    folder_ = dir_.path();
    QFile::copy(QStringLiteral(ZELVIK_EXECUTABLE), folder_ + QStringLiteral("/zelvik"));
    QFile::setPermissions(folder_ + QStringLiteral("/zelvik"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

Session::~Session()
{
    // A test that stops early, as after a failed ASSERT, can leave the game running; it is killed
    // without being asked to close.
    if (Running()) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

void Session::WriteFile(const QString& name, const QByteArray& content)
{
    // An existing file of that name is replaced. The game reads its settings once at start-up, so
    // Zelvik.ini must be written before Launch.
    QFile file(folder_ + QLatin1Char('/') + name);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(content);
    }
}

void Session::SetEnvironment(const QString& name, const QString& value)
{
    QProcessEnvironment environment = process_.processEnvironment();
    // An empty set means that the child inherits everything; inserting into it directly would
    // start the game with this one variable alone. Later calls build on the set stored here, and
    // the next Launch uses it.
    if (environment.isEmpty()) {
        environment = QProcessEnvironment::systemEnvironment();
    }
    environment.insert(name, value);
    process_.setProcessEnvironment(environment);
}

void Session::UnsetEnvironment(const QString& name)
{
    QProcessEnvironment environment = process_.processEnvironment();
    // Removing a name from the empty set would change nothing, and the game would still inherit
    // the variable.
    if (environment.isEmpty()) {
        environment = QProcessEnvironment::systemEnvironment();
    }
    environment.remove(name);
    process_.setProcessEnvironment(environment);
}

bool Session::Launch()
{
    // Started from another folder: the game must find its files by itself.
    process_.setWorkingDirectory(QStringLiteral("/"));
    process_.setProgram(folder_ + QStringLiteral("/zelvik"));
    // The game's own output appears among the test's output.
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    process_.start();
    return process_.waitForStarted(5000);
}

bool Session::Start()
{
    // A game that could not be started is not waited for, which would cost the full 15 seconds.
    return Launch() && WaitForMainWindow();
}

namespace {

// The visible windows of a process with the game's title, with their widths.
QList<QPair<QString, bool>> TitledWindows(qint64 pid)
{
    QList<QPair<QString, bool>> windows;
    const QStringList ids = Run(QStringLiteral("xdotool"),
                                {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                 QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"),
                                 QStringLiteral("^Zelvik '2000$")})
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& id : ids) {
        const QString geometry = Run(QStringLiteral("xdotool"),
                                     {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id});
        // The flag is true for the splash: WIDTH=406 sets it, WIDTH=246 does not.
        windows.append({id, geometry.contains(QStringLiteral("WIDTH=406\n"))});
    }
    return windows;
}

}  // namespace

bool Session::MainWindowMapped()
{
    // The splash carries the application's name too; the main window is the
    // one that is not 406 x 106.
    for (const auto& [id, splash] : TitledWindows(process_.processId())) {
        if (!splash) {
            window_ = id;
            return true;
        }
    }
    return false;
}

QString Session::SplashWindow() const
{
    // Found by its size alone (under a window manager its title may be
    // readable only one way), and from this process, so that it is seen
    // as soon as it is there.
    return ViewableWindows(process_.processId(), QSize(406, 106)).value(0);
}

bool Session::WaitForMainWindow()
{
    // Forgets the window of an earlier launch; otherwise a wait that fails would still report
    // success with the old id.
    window_.clear();
    WaitUntil([&] { return MainWindowMapped(); }, 15000);
    return !window_.isEmpty();
}

QString Session::FindWindow(const QString& title, int timeoutMs) const
{
    QString found;
    const QString pid = QString::number(process_.processId());
    WaitUntil(
        [&] {
            const QString ids = Run(QStringLiteral("xdotool"),
                                    {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                     QStringLiteral("--pid"), pid, QStringLiteral("--name"),
                                     QStringLiteral("^") + title + QStringLiteral("$")});
            // Assigned anew at every look, so it is empty after a timeout.
            found = ids.section(QLatin1Char('\n'), 0, 0);
            return !found.isEmpty();
        },
        timeoutMs);
    return found;
}

QImage Session::Grab() const
{
    QScreen* screen = QGuiApplication::primaryScreen();
    // This format makes every pixel opaque, so pixel() can be compared directly with qRgb()
    // values.
    return screen->grabWindow(window_.toULongLong()).toImage().convertToFormat(QImage::Format_RGB32);
}

bool Session::Click(int x, int y)
{
    return ClickAt(window_, x, y);
}

bool Session::Key(const QString& keys)
{
    return KeyTo(window_, keys);
}

bool Session::Shown(const QString& title, const QString& window) const
{
    // Looks for this very window among those with the title, so another box with the same caption
    // does not count.
    return Run(QStringLiteral("xdotool"),
               {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                QStringLiteral("--pid"), QString::number(process_.processId()), QStringLiteral("--name"),
                QStringLiteral("^") + title + QStringLiteral("$")})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
        .contains(window);
}

bool Session::Answer(const QString& title, const QString& keys, int timeoutMs)
{
    // Started before the search, so finding the box and answering it share one time limit. A try
    // begun just before it runs out still gets its 2 seconds.
    QDeadlineTimer deadline(timeoutMs);
    const QString box = FindWindow(title, timeoutMs);
    if (box.isEmpty()) {
        return false;  // nothing to answer: the box never came
    }
    // Keys that arrive before the box takes them are lost; so they go again
    // until the box is gone.
    while (!deadline.hasExpired()) {
        Focus(box);
        // The string goes as a single argument, so it must be one key or chord, not a list as
        // KeyTo takes.
        Run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
        if (WaitUntil([&] { return !Shown(title, box); }, 2000)) {
            return true;
        }
    }
    return false;
}

bool Session::WaitForExit(int timeoutMs)
{
    // waitForFinished gives false for a process that has already ended, so that case is answered
    // first.
    return !Running() || process_.waitForFinished(timeoutMs);
}

}  // namespace e2e
