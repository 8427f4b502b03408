// The game's window on a desktop with a window manager: where it opens and
// stays over many runs, the title bars of its boxes, scaled desktops, and
// start-up files that are not what they should be.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QRect>
#include <QRegularExpression>
#include <QStringList>
#include <memory>
#include <ostream>

#include "DesktopHelpers.h"
#include "E2eSession.h"
#include "XWindows.h"

namespace {

QByteArray IniOf(const e2e::Session& session)
{
    QFile file(session.Folder() + QStringLiteral("/Zelvik.ini"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Starts the game (with this configuration, unless empty) and gives its
// client area once the window manager has framed it; empty when it did not
// start.
QRect StartFramed(e2e::Session& session, const QByteArray& ini = {})
{
    if (!ini.isEmpty()) {
        session.WriteFile(QStringLiteral("Zelvik.ini"), ini);
    }
    if (!session.Start()) {
        return {};
    }
    // Framed once the window manager reports the frame and the window has
    // stopped moving.
    QRect client;
    e2e::WaitUntil(
        [&] {
            const QRect before = client;
            client = ClientRect(session.WindowId());
            return FrameExtents(session.WindowId()).has_value() && client == before;
        },
        5000);
    return client;
}

// Closes the game and looks at the place it stored.
::testing::AssertionResult ClosesStoring(e2e::Session& session, const QByteArray& left, const QByteArray& top)
{
    if (!session.Key(QStringLiteral("alt+c"))) {
        return ::testing::AssertionFailure() << "the main window never got the keyboard for Alt+C";
    }
    if (!session.WaitForExit(10000)) {
        return ::testing::AssertionFailure() << "the game did not end";
    }
    const QByteArray ini = IniOf(session);
    if (!ini.contains("Left=" + left + "\n") || !ini.contains("Top=" + top + "\n")) {
        return ::testing::AssertionFailure() << ini.toStdString();
    }
    return ::testing::AssertionSuccess();
}

TEST(WindowPlace, FiveRunsWithoutMovingKeepTheStoredPlace)
{
    const auto wm = WindowManager();
    e2e::Session session;
    session.WriteFile(QStringLiteral("Zelvik.ini"), "[Options]\nLeft=300\nTop=200\n");
    QRect first;
    for (int run = 1; run <= 5; ++run) {
        SCOPED_TRACE(run);
        const QRect client = StartFramed(session);
        ASSERT_FALSE(client.isEmpty());
        if (run == 1) {
            first = client;
            // The frame's outer corner stands at the stored place.
            EXPECT_GT(client.x(), 300);
            EXPECT_GT(client.y(), 200);
        }
        EXPECT_EQ(client, first);
        ASSERT_TRUE(ClosesStoring(session, "300", "200"));
    }
}

TEST(WindowPlace, AMessageBeforeTheWindowShowsKeepsTheStoredPlace)
{
    const auto wm = WindowManager();
    e2e::Session session;
    session.WriteFile(QStringLiteral("Zelvik.ini"), "[Options]\nLeft=300\nTop=200\n");
    session.WriteFile(QStringLiteral("Zelvik.dat"), "too short");  // the reset's message comes first
    ASSERT_TRUE(session.Launch());
    ASSERT_FALSE(session.FindWindow(QStringLiteral("Information"), 10000).isEmpty());
    ASSERT_TRUE(session.Answer(QStringLiteral("Information"), QStringLiteral("Return")));
    ASSERT_TRUE(session.WaitForMainWindow());
    EXPECT_TRUE(ClosesStoring(session, "300", "200"));
}

TEST(WindowPlace, ConfirmingTheOptionsLeavesAnUnmovedWindowWhereItIs)
{
    const auto wm = WindowManager();
    e2e::Session session;
    const QRect before = StartFramed(session, "[Options]\nLeft=300\nTop=200\n");
    ASSERT_FALSE(before.isEmpty());
    ASSERT_TRUE(session.Key(QStringLiteral("alt+o")));
    ASSERT_FALSE(session.FindWindow(QStringLiteral("Options")).isEmpty());
    ASSERT_TRUE(session.Answer(QStringLiteral("Options"), QStringLiteral("Return")));
    // The window is laid out again once the box has gone; it must stay put
    // until it answers Alt+O again (the next box shows the layout is over).
    ASSERT_TRUE(session.Key(QStringLiteral("alt+o")));
    ASSERT_FALSE(session.FindWindow(QStringLiteral("Options")).isEmpty());
    EXPECT_EQ(ClientRect(session.WindowId()), before);
    ASSERT_TRUE(session.Answer(QStringLiteral("Options"), QStringLiteral("Escape")));
}

TEST(WindowPlace, StoredPlaceOffEveryScreenOpensOnTheScreenFrameAndAll)
{
    const auto wm = WindowManager();
    e2e::Session session;
    const QRect client = StartFramed(session, "[Options]\nLeft=5000\nTop=-3000\n");
    ASSERT_FALSE(client.isEmpty());
    // The frame as this window manager draws it with the fonts installed.
    const std::optional<QMargins> frame = FrameExtents(session.WindowId());
    ASSERT_TRUE(frame.has_value());
    const QRect area = WorkArea();
    ASSERT_FALSE(area.isEmpty());
    const QRect framed = client.marginsAdded(*frame);
    EXPECT_TRUE(area.contains(framed)) << framed.x() << "," << framed.y() << " " << framed.width() << "x"
                                       << framed.height() << " in " << area.width() << "x" << area.height();
    // Brought to the nearest corner: the top right one.
    EXPECT_EQ(framed.right(), area.right());
    EXPECT_EQ(framed.top(), area.top());
}

struct BoxCase {
    const char* Name;
    QStringList Keys;  // typed one after the other into the game's window
    const char* Caption;
    bool Close;  // a message box offers close, which answers No
};

void PrintTo(const BoxCase& c, std::ostream* os)
{
    *os << c.Name;
}

class BoxTitleBar : public ::testing::TestWithParam<BoxCase> {};

// A box minimized on its own would take the game along: the window manager
// is asked for neither minimize nor maximize (a message box keeps close, a
// dialog has no button), and a box minimized all the same (openbox offers
// minimize whatever a dialog asks) comes back at once.
TEST_P(BoxTitleBar, OffersNoMaximizeAndComesBackWhenMinimized)
{
    const BoxCase& c = GetParam();
    const auto wm = WindowManager();
    e2e::Session session;
    ASSERT_TRUE(session.Start());
    for (const QString& key : c.Keys) {
        ASSERT_TRUE(session.Key(key)) << key.toStdString();
    }
    const QString box = session.FindWindow(QString::fromLatin1(c.Caption));
    ASSERT_FALSE(box.isEmpty()) << "no box titled " << c.Caption;
    QString actions;
    ASSERT_TRUE(e2e::WaitUntil(
        [&] {
            actions = e2e::Run(QStringLiteral("xprop"),
                               {QStringLiteral("-id"), box, QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
            return actions.contains(QStringLiteral("_NET_WM_ACTION_MOVE"));
        },
        3000))
        << actions.toStdString();
    EXPECT_FALSE(actions.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE"))) << actions.toStdString();
    const QString hints = e2e::Run(QStringLiteral("xprop"),
                                   {QStringLiteral("-id"), box, QStringLiteral("_MOTIF_WM_HINTS")});
    // Move, and close where asked for: 0x4 or 0x24.
    EXPECT_TRUE(hints.contains(c.Close ? QStringLiteral("0x3, 0x24,") : QStringLiteral("0x3, 0x4,")))
        << hints.toStdString();

    ASSERT_EQ(WindowState(box), QStringLiteral("Normal"));
    e2e::MapWatch watch(box);
    e2e::Run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), box});
    EXPECT_TRUE(watch.WaitForUnmapThenMap(5000)) << "the box was not minimized and shown again";
    QString state;
    EXPECT_TRUE(e2e::WaitUntil([&] { return (state = WindowState(box)) == QStringLiteral("Normal"); }, 5000))
        << "the box stayed " << state.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    WindowPlace, BoxTitleBar,
    ::testing::Values(BoxCase{"HelpBox", {QStringLiteral("alt+h")}, "Help", false},
                      // Closing a running game asks first.
                      BoxCase{"QuitQuestion", {QStringLiteral("alt+s"), QStringLiteral("alt+c")}, "Confirm", true}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return info.param.Name; });

struct ScaleCase {
    const char* Name;
    const char* Variable;
    const char* Factor;
    int Whole;
};

// Failures name the case, not its bytes.
void PrintTo(const ScaleCase& c, std::ostream* os)
{
    *os << c.Name;
}

class ScaledDesktop : public ::testing::TestWithParam<ScaleCase> {};

// The desktop's own scaling: the resource that sets its fonts' DPI.
class DesktopDpi {
public:
    explicit DesktopDpi(const QString& dpi)
    {
        e2e::Run(QStringLiteral("xprop"),
                 {QStringLiteral("-root"), QStringLiteral("-f"), QStringLiteral("RESOURCE_MANAGER"),
                  QStringLiteral("8s"), QStringLiteral("-set"), QStringLiteral("RESOURCE_MANAGER"),
                  QStringLiteral("Xft.dpi:\t") + dpi + QLatin1Char('\n')});
    }
    ~DesktopDpi()
    {
        e2e::Run(QStringLiteral("xprop"),
                 {QStringLiteral("-root"), QStringLiteral("-remove"), QStringLiteral("RESOURCE_MANAGER")});
    }
};

TEST_P(ScaledDesktop, WindowIsDrawnAtAWholeFactor)
{
    e2e::Session session;
    std::unique_ptr<DesktopDpi> dpi;
    if (QByteArray(GetParam().Variable) == "Xft.dpi") {
        dpi = std::make_unique<DesktopDpi>(QString::fromLatin1(GetParam().Factor));
    } else {
        session.SetEnvironment(QString::fromLatin1(GetParam().Variable), QString::fromLatin1(GetParam().Factor));
    }
    ASSERT_TRUE(session.Start());
    const QRect client = ClientRect(session.WindowId());
    const int f = GetParam().Whole;
    EXPECT_EQ(client.size(), QSize(246, 385) * f);
    // The well's outer frame line stands one pixel in from the window's edge
    // at factor 1: in the desktop's shadow colour (Qt's dark
    // shade, read here in the test's own process), f device pixels wide,
    // with other colours on either side.
    const int row = 100 * f;
    const QRgb shadow = QGuiApplication::palette().color(QPalette::Dark).rgb();
    // Judged once the window's first paint is on the screen: the well's
    // navy inside the frame (the well's first cell's centre column).
    QImage image;
    ASSERT_TRUE(e2e::WaitUntil(
        [&] {
            image = session.Grab();
            return image.pixel(13 * f, row) == qRgb(0, 0, 128);
        },
        5000))
        << "awaited the well drawn, saw " << std::hex << image.pixel(13 * f, row) << " at " << std::dec << 13 * f << ","
        << row;
    for (int x = 0; x <= 2 * f; ++x) {
        const bool inLine = x >= f && x < 2 * f;
        EXPECT_EQ(image.pixel(x, row) == shadow, inLine) << "column " << x << ": " << std::hex << image.pixel(x, row);
    }
}

INSTANTIATE_TEST_SUITE_P(Factors, ScaledDesktop,
                         ::testing::Values(ScaleCase{"DesktopAtOneAndAQuarter", "Xft.dpi", "120", 1},
                                           ScaleCase{"DesktopAtOneAndAHalf", "Xft.dpi", "144", 2},
                                           ScaleCase{"DesktopAtTwo", "Xft.dpi", "192", 2},
                                           ScaleCase{"OneAndAQuarter", "QT_SCALE_FACTOR", "1.25", 1},
                                           ScaleCase{"OneAndAHalf", "QT_SCALE_FACTOR", "1.5", 2},
                                           ScaleCase{"Two", "QT_SCALE_FACTOR", "2", 2},
                                           ScaleCase{"OneAndAHalfPerScreen", "QT_SCREEN_SCALE_FACTORS", "1.5", 2}),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.Name); });

TEST(StartUpFiles, ConfigurationThatIsAFolderStartsWithTheDefaults)
{
    e2e::Session session;
    ASSERT_TRUE(QDir().mkdir(session.Folder() + QStringLiteral("/Zelvik.ini")));
    ASSERT_TRUE(session.Start());
    EXPECT_TRUE(session.FindWindow(QStringLiteral("Error"), 500).isEmpty());
    EXPECT_EQ(ClientRect(session.WindowId()).size(), QSize(246, 385));
    ASSERT_TRUE(session.Click(209, 91));  // Scores
    EXPECT_FALSE(session.FindWindow(QStringLiteral("We proudly present...")).isEmpty());
    EXPECT_TRUE(session.Running());
}

TEST(StartUpFiles, HallOfFameThatCannotBeReadEndsTheProgramAfterItsError)
{
    e2e::Session session;
    ASSERT_TRUE(QDir().mkdir(session.Folder() + QStringLiteral("/Zelvik.dat")));
    ASSERT_TRUE(session.Launch());
    ASSERT_FALSE(session.FindWindow(QStringLiteral("Error"), 10000).isEmpty());
    ASSERT_TRUE(session.Answer(QStringLiteral("Error"), QStringLiteral("Return")));
    EXPECT_TRUE(session.WaitForExit(10000));
    EXPECT_FALSE(QFile::exists(session.Folder() + QStringLiteral("/Zelvik.ini")));
}

}  // namespace
