// The title window at start-up on a desktop with a window manager: what its
// place on the screen shows while the game starts.
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <algorithm>

#include "DesktopHelpers.h"
#include "E2eSession.h"
#include "XWindows.h"

namespace {

// What the screen shows at a window's place (not the window's own buffer).
QImage ScreenAt(const QRect& place)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, place.x(), place.y(), place.width(), place.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The splash's picture: a red frame three pixels wide around a picture of
// many colours. A box left unpainted shows one colour, or black.
::testing::AssertionResult ShowsTheSplashPicture(const QImage& shot)
{
    if (shot.size() != QSize(406, 106)) {
        return ::testing::AssertionFailure() << "grabbed " << shot.width() << "x" << shot.height();
    }
    for (const QPoint& at : {QPoint(0, 0), QPoint(2, 50), QPoint(200, 1), QPoint(405, 105), QPoint(403, 20)}) {
        if (shot.pixel(at) != qRgb(255, 0, 0)) {
            return ::testing::AssertionFailure() << "no red frame at " << at.x() << "," << at.y() << ": "
                                                 << QString::number(shot.pixel(at), 16).toStdString();
        }
    }
    QSet<QRgb> colours;
    for (int y = 3; y < 103; y += 2) {
        for (int x = 3; x < 403; x += 2) {
            colours.insert(shot.pixel(x, y));
        }
    }
    if (colours.size() < 6) {
        return ::testing::AssertionFailure() << "the picture has " << colours.size() << " colours";
    }
    return ::testing::AssertionSuccess();
}

TEST(Splash, ShowsItsPictureUnderAWindowManagerUntilTheGameComes)
{
    const auto wm = WindowManager();
    e2e::Session session;
    QElapsedTimer sinceStart;
    sinceStart.start();
    ASSERT_TRUE(session.Launch());
    QString splash;
    ASSERT_TRUE(e2e::WaitUntil([&] { return !(splash = session.SplashWindow()).isEmpty(); }, 10000))
        << "awaited the splash, none came";
    const qint64 seen = sinceStart.elapsed();
    const QRect place = ClientRect(splash);
    // Looked at from 200 ms after it was seen (time for the window manager's
    // expose to be painted) every 150 ms while it stands. A look counts when
    // the splash still stands after it, and then the game's window must not
    // be there yet. However late a busy machine sees the splash, it stands
    // long enough for two looks.
    int looks = 0;
    for (qint64 moment = seen + 200;; moment += 150) {
        e2e::WaitUntil([&] { return sinceStart.elapsed() >= moment; }, 1000);
        const QImage shot = ScreenAt(place);
        const qint64 at = sinceStart.elapsed();
        const QStringList shown = e2e::ViewableWindows(session.ProcessId());
        if (!shown.contains(splash)) {
            break;
        }
        ++looks;
        EXPECT_TRUE(ShowsTheSplashPicture(shot)) << "at " << at << " ms, the splash seen at " << seen << " ms";
        EXPECT_EQ(shown, QStringList{splash}) << "the game came by " << at << " ms while the splash stood";
        ASSERT_LT(at, seen + 10000) << "the splash still stands";
    }
    EXPECT_GE(looks, 2) << "the splash seen at " << seen << " ms was gone by " << sinceStart.elapsed() << " ms, after "
                        << looks << " looks";
    ASSERT_TRUE(session.WaitForMainWindow());
    EXPECT_GE(sinceStart.elapsed(), 1500);
    EXPECT_TRUE(e2e::WaitUntil([&] { return session.SplashWindow().isEmpty(); }, 5000));
}

// Where the pointer is on the screen.
QPoint PointerPosition()
{
    const QString location = e2e::Run(QStringLiteral("xdotool"),
                                      {QStringLiteral("getmouselocation"), QStringLiteral("--shell")});
    QPoint at(-1, -1);
    for (const QString& line : location.split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("X="))) {
            at.setX(line.mid(2).toInt());
        } else if (line.startsWith(QStringLiteral("Y="))) {
            at.setY(line.mid(2).toInt());
        }
    }
    return at;
}

TEST(Splash, ClickedAndTypedAtHalfASecondStillStandsUntilTheGameComes)
{
    const auto wm = WindowManager();
    e2e::Session session;
    // Away from where the click goes: "mousemove --sync" below waits for a
    // motion, which never comes when the pointer stands there already.
    e2e::Run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
    QElapsedTimer sinceStart;
    sinceStart.start();
    ASSERT_TRUE(session.Launch());
    QString splash;
    ASSERT_TRUE(e2e::WaitUntil([&] { return !(splash = session.SplashWindow()).isEmpty(); }, 10000))
        << "awaited the splash, none came";
    // Counted from when the splash was seen as well as from the launch: on
    // a busy machine the splash comes late, and the game 1.5 s after it.
    const qint64 seen = sinceStart.elapsed();
    const QRect place = ClientRect(splash);
    e2e::WaitUntil([&] { return sinceStart.elapsed() >= std::max<qint64>(500, seen + 100); }, 5000);

    // One xdotool run, so that a busy machine does not spread the input out:
    // a click on the picture once the pointer is there, then keys once the
    // splash has the keyboard (xdotool waits for both).
    e2e::Run(QStringLiteral("xdotool"),
             {QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"), splash,
              QStringLiteral("200"), QStringLiteral("50"), QStringLiteral("click"), QStringLiteral("1"),
              QStringLiteral("windowfocus"), QStringLiteral("--sync"), splash, QStringLiteral("key"),
              QStringLiteral("space"), QStringLiteral("Return"), QStringLiteral("Escape"), QStringLiteral("s")});
    const qint64 sent = sinceStart.elapsed();
    const QPoint pointer = PointerPosition();
    ASSERT_TRUE(place.contains(pointer)) << "the pointer is at " << pointer.x() << "," << pointer.y()
                                         << ", off the splash at " << place.x() << "," << place.y();
    ASSERT_LT(sent, seen + 700) << "the input went only at " << sent << " ms, the splash seen at " << seen
                                << " ms: too late to see what it did before the game may come";

    // Looked at about 1.2 s, well after the input and long before the game
    // may come.
    const qint64 look = std::min(std::max<qint64>(1200, sent + 400), seen + 1000);
    e2e::WaitUntil([&] { return sinceStart.elapsed() >= look; }, 5000);
    const QStringList shown = e2e::ViewableWindows(session.ProcessId());
    const qint64 at = sinceStart.elapsed();
    EXPECT_TRUE(shown.contains(splash)) << "the splash was gone at " << at << " ms";
    EXPECT_EQ(shown, QStringList{splash}) << "the game came by " << at << " ms, the splash seen at " << seen << " ms";
    ASSERT_TRUE(session.WaitForMainWindow());
    EXPECT_GE(sinceStart.elapsed(), 1500);
}

}  // namespace
