// The game on a desktop with a window manager, with and without a
// notification area: minimizing, the tray icon, and play from the keyboard.
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

#include "E2eSession.h"

namespace {

// A helper program of the desktop (window manager, notification area) that
// lives as long as the test.
class Helper {
public:
    // Waits until a window of the given class is there (empty: a fixed pause).
    Helper(const QString& program, const QStringList& arguments, const QString& windowClass = {})
    {
        process_.setProgram(program);
        process_.setArguments(arguments);
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.setStandardErrorFile(QProcess::nullDevice());
        process_.start();
        process_.waitForStarted(5000);
        if (windowClass.isEmpty()) {
            QThread::msleep(700);  // until it has taken over the screen
        } else {
            e2e::WaitUntil(
                [&] {
                    return !e2e::Run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--class"), windowClass})
                                .isEmpty();
                },
                5000);
        }
    }
    ~Helper()
    {
        process_.terminate();
        if (!process_.waitForFinished(3000)) {
            process_.kill();
            process_.waitForFinished(3000);
        }
    }

private:
    QProcess process_;
};

std::unique_ptr<Helper> WindowManager()
{
    return std::make_unique<Helper>(QStringLiteral("openbox"), QStringList{QStringLiteral("--sm-disable")});
}

std::unique_ptr<Helper> NotificationArea()
{
    return std::make_unique<Helper>(QStringLiteral("trayer"),
                                    QStringList{QStringLiteral("--edge"), QStringLiteral("bottom"), QStringLiteral("--align"),
                                                QStringLiteral("right"), QStringLiteral("--widthtype"),
                                                QStringLiteral("request"), QStringLiteral("--height"), QStringLiteral("24")},
                                    QStringLiteral("trayer"));
}

bool Visible(const QString& window)
{
    return e2e::Run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                QStringLiteral("--name"), QStringLiteral("^Zelvik '2000$")})
        .split(QLatin1Char('\n'))
        .contains(window);
}

// The tray icon: the game's other small window.
QString TrayIcon(const e2e::Session& session, qint64 pid)
{
    const QStringList ids = e2e::Run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--pid"),
                                                                 QString::number(pid)})
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& id : ids) {
        const QString geometry =
            e2e::Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id});
        if (id != session.WindowId() && geometry.contains(QStringLiteral("WIDTH=2")) &&
            !geometry.contains(QStringLiteral("WIDTH=246"))) {
            return id;
        }
    }
    return {};
}

TEST(Desktop, EscHidesTheGameIntoTheNotificationAreaAndADoubleClickBringsItBack)
{
    const auto wm = WindowManager();
    const auto tray = NotificationArea();
    e2e::Session session;
    session.WriteFile(QStringLiteral("Zelvik.ini"), "[Options]\nSysTray=1\n");
    ASSERT_TRUE(session.Start());
    const QString window = session.WindowId();

    session.Key(QStringLiteral("Escape"));
    ASSERT_TRUE(e2e::WaitUntil([&] { return !Visible(window); }, 5000));
    QString icon;
    ASSERT_TRUE(e2e::WaitUntil([&] { return !(icon = TrayIcon(session, session.ProcessId())).isEmpty(); }, 5000));

    e2e::Run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), icon,
                                         QStringLiteral("8"), QStringLiteral("8"), QStringLiteral("click"),
                                         QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
                                         QStringLiteral("80"), QStringLiteral("1")});
    ASSERT_TRUE(e2e::WaitUntil([&] { return Visible(window); }, 5000));
    EXPECT_TRUE(e2e::WaitUntil([&] { return TrayIcon(session, session.ProcessId()).isEmpty(); }, 5000));
}

TEST(Desktop, WithoutANotificationAreaAMinimizedGameStaysReachable)
{
    const auto wm = WindowManager();
    e2e::Session session;
    session.WriteFile(QStringLiteral("Zelvik.ini"), "[Options]\nSysTray=1\n");
    ASSERT_TRUE(session.Start());
    const QString window = session.WindowId();

    e2e::Run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), window});
    ASSERT_TRUE(e2e::WaitUntil([&] { return !Visible(window); }, 5000));
    QThread::msleep(500);
    // Minimized on the task bar, not withdrawn: the desktop can bring it back.
    e2e::Run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), window});
    EXPECT_TRUE(e2e::WaitUntil([&] { return Visible(window); }, 5000));
}

// Column of the leftmost block in the top four rows, or 0.
int LeftmostColumn(const QImage& image)
{
    for (int column = 1; column <= 10; ++column) {
        for (int row = 1; row <= 4; ++row) {
            if (image.pixel(5 + (column - 1) * 16 + 8, 6 + (row - 1) * 16 + 8) != qRgb(0, 0, 128)) {
                return column;
            }
        }
    }
    return 0;
}

TEST(Desktop, AltSStartsAGameAndTheArrowKeysMoveTheFigure)
{
    const auto wm = WindowManager();
    e2e::Session session;
    ASSERT_TRUE(session.Start());

    session.Key(QStringLiteral("alt+s"));
    int column = 0;
    ASSERT_TRUE(e2e::WaitUntil([&] { return (column = LeftmostColumn(session.Grab())) != 0; }, 5000));
    EXPECT_EQ(column, 6);  // a new figure's left column

    session.Key(QStringLiteral("Left"));
    EXPECT_TRUE(e2e::WaitUntil([&] { return LeftmostColumn(session.Grab()) == 5; }, 2000));
    session.Key(QStringLiteral("Left"));
    EXPECT_TRUE(e2e::WaitUntil([&] { return LeftmostColumn(session.Grab()) == 4; }, 2000));
    session.Key(QStringLiteral("Right"));
    EXPECT_TRUE(e2e::WaitUntil([&] { return LeftmostColumn(session.Grab()) == 5; }, 2000));
}

}  // namespace
