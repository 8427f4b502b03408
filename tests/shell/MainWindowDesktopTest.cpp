// The main window on a desktop: files that are not what they should be at
// start-up, names shown as they are written, a stored place that no screen
// shows, and minimizing into the notification area.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

#include "Bevel.h"
#include "Hints.h"
#include "MainWindowFixture.h"
#include "ShownToolTip.h"
#include "Traybar.h"

namespace zelvik::test {
namespace {

// Starts the real main window against prepared files or settings and checks what the player then
// sees. Each test puts its obstacle or its Zelvik.ini in the temporary folder before calling
// Start, because the start-up is what reads them. Message boxes land in the fixture's list, so a
// test can tell a silent start from a reported error. The close question doubles as the save step,
// and the tray test switches the notification area on before the window exists.
const QString SaveError = QStringLiteral("Error saving program configuration!");

struct UnreadableCase {
    const char* Name;
    // Returns false when the obstacle could not be created, so that the test stops there instead
    // of passing against an ordinary missing file.
    std::function<bool(const QString& path)> Make;
};

// Failures name the case, not its bytes.
void PrintTo(const UnreadableCase& c, std::ostream* os)
{
    *os << c.Name;
}

class UnreadableConfigurationTest : public MainWindowTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableConfigurationTest, StartsWithTheDefaultsAndFailsOnlyToBeSaved)
{
    ASSERT_TRUE(GetParam().Make(PathOf("Zelvik.ini")));
    ASSERT_TRUE(Start());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(window->Options.BlockSize, 16);
    // With the default block size of 16 and the pointer bar, the width is 10 * 16 + 86 = 246 and
    // the height 23 * 16 + 17 = 385.
    EXPECT_EQ(window->size(), QSize(246, 385));  // laid out
    EXPECT_EQ(window->lblHiScore->text(), QStringLiteral("8000"));

    // No game is running, so no question is asked and the single box is the save error. The answer
    // is still true: a failed save must not keep the program open.
    EXPECT_TRUE(window->FormCloseQuery());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Kind, MessageBoxKind::Error);
    EXPECT_EQ(boxes[0].Text, SaveError);
}

std::vector<UnreadableCase> UnreadableCases()
{
    std::vector<UnreadableCase> cases = {{"Folder", [](const QString& path) { return QDir().mkdir(path); }}};
#ifndef Q_OS_WIN
    // Opening it for reading would wait for a writer.
    cases.push_back(
        {"NamedPipe", [](const QString& path) { return ::mkfifo(path.toLocal8Bit().constData(), 0644) == 0; }});
#endif
    // The folder case runs on every platform, the pipe case just where mkfifo exists.
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableConfigurationTest, ::testing::ValuesIn(UnreadableCases()),
                         [](const ::testing::TestParamInfo<UnreadableCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST_F(MainWindowTest, HallOfFameThatCannotBeReadEndsTheStartWithItsErrorAndWritesNothing)
{
    // A folder under the file's name exists but cannot be read as a file, which must not be taken
    // for a missing hall of fame.
    ASSERT_TRUE(QDir().mkdir(PathOf("Zelvik.dat")));
    EXPECT_FALSE(Start());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Kind, MessageBoxKind::Error);
    EXPECT_TRUE(boxes[0].Text.contains(QStringLiteral("Zelvik.dat"))) << boxes[0].Text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(PathOf("Zelvik.ini")));
}

TEST_F(MainWindowTest, BestNameAndQuoteAreShownAsWrittenEvenWhenTheyLookLikeMarkup)
{
    ASSERT_TRUE(Start());
    // 9999 beats the 8000 that a fresh hall of fame shows, so this entry becomes the best one and
    // ShowBestScore puts it into the labels.
    window->Scores->AddEntry("<u>Eve</u>", "<b>bold</b> & <i>sure</i>", 9999, 5);
    window->Engine.ShowBestScore();

    EXPECT_EQ(window->Label5->text(), QStringLiteral("<u>Eve</u>"));
    const QString quote = QStringLiteral("\"<b>bold</b> & <i>sure</i>\"");
    for (QWidget* holder : {static_cast<QWidget*>(window->Label5), static_cast<QWidget*>(window->lblHiScore),
                            static_cast<QWidget*>(window->Bevel4)}) {
        EXPECT_EQ(ShownToolTip(holder->toolTip()), quote) << holder->metaObject()->className();
    }
    // A QLabel left at its default, Qt::AutoText, would render text that looks like markup, and
    // the name would lose its tags.
    for (QLabel* label :
         {window->Label1, window->lblLevel, window->Label2, window->lblScore, window->Label5, window->lblHiScore}) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
    }
}

struct PlaceCase {
    const char* Name;
    QPoint Stored;    // relative to the screen's available area
    QPoint Expected;  // the same; (-1, -1) stands for the area's far corner
};

// Failures name the case, not its bytes.
void PrintTo(const PlaceCase& c, std::ostream* os)
{
    *os << c.Name;
}

class StoredPlaceTest : public MainWindowTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(StoredPlaceTest, WindowOpensWhereThePlayerCanReachIt)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint stored = area.topLeft() + GetParam().Stored;
    WriteFile("Zelvik.ini", QStringLiteral("[Options]\nLeft=%1\nTop=%2\n").arg(stored.x()).arg(stored.y()).toLatin1());
    ASSERT_TRUE(Start());
    // QRect::right() is the last column inside the area, hence the + 1. On an area 800 wide
    // starting at 0 it is 799, so a window 246 wide goes to 799 + 1 - 246 = 554. The size is known
    // only after Start, which is why the table holds a marker instead of this point.
    const QPoint far(area.right() + 1 - window->width(), area.bottom() + 1 - window->height());
    const QPoint expected = GetParam().Expected == QPoint(-1, -1) ? far : area.topLeft() + GetParam().Expected;
    EXPECT_EQ(window->pos(), expected);
    // The setting itself changes only when the program closes.
    EXPECT_EQ(QPoint(window->Options.Left, window->Options.Top), stored);
}

// Each axis is corrected alone: {-100, 30} moves to x = 0 and keeps its 30, {50, -5000} keeps its
// 50 and moves to y = 0.
INSTANTIATE_TEST_SUITE_P(Places, StoredPlaceTest,
                         ::testing::Values(PlaceCase{"OnTheScreen", {40, 30}, {40, 30}},
                                           PlaceCase{"PartlyOffTheLeftEdge", {-100, 30}, {0, 30}},
                                           PlaceCase{"FarRightAndBelow", {20000, 15000}, {-1, -1}},
                                           PlaceCase{"AboveTheTop", {50, -5000}, {50, 0}},
                                           PlaceCase{"LeftOfTheScreen", {-3000, 60}, {0, 60}}),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.Name); });

TEST_F(MainWindowTest, MinimizingFromTheTitleBarEndsInTheTrayAgainAndAgain)
{
    NotifyArea::OverrideAvailability(true);
    WriteFile("Zelvik.ini", "[Options]\nSysTray=1\n");
    ASSERT_TRUE(Start());
    window->show();
    // More than one round, because a restore that left a stale icon or window state behind would
    // show only at the next minimizing.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        // The flag is added to the present state, so that other flags such as maximized survive.
        window->setWindowState(window->windowState() | Qt::WindowMinimized);  // as the title bar does
        QApplication::processEvents();
        EXPECT_FALSE(window->isVisible());
        ASSERT_TRUE(window->MyTray->Area().IsShown());

        window->MyTrayDblClick();
        QApplication::processEvents();
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(window->isMinimized());
        EXPECT_FALSE(window->MyTray->Area().IsShown());
    }
}

}  // namespace
}  // namespace zelvik::test
