// The hall-of-fame file fails while a game is played: it is gone or a folder
// has taken its place by game over, or the screenshot and the new entry
// cannot be written. Each failure is reported, the game ends as any game
// does, and the next game starts and answers the keys.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "E2eSession.h"
#include "WellPixels.h"

namespace {

using e2e::Block;
using e2e::StartX;
using e2e::StartY;
const QRect Well(5, 6, 10 * Block, 23 * Block);
const QString ErrorTitle = QStringLiteral("Error");
const QString InformationTitle = QStringLiteral("Information");
const QString NewRecordTitle = QStringLiteral("We proudly present...");

using e2e::LeftmostBlockColumn;

// Starts a game and waits for its first figure.
void StartAGame(e2e::Session& session)
{
    ASSERT_TRUE(session.Click(StartX, StartY));
    ASSERT_TRUE(e2e::WaitUntil([&] { return LeftmostBlockColumn(session.Grab()) != 0; }, 5000));
}

// Drops figure after figure until one of the titled windows opens; returns
// that title, or empty when none did.
QString DropUntilOneOf(e2e::Session& session, const QStringList& titles)
{
    for (int drop = 0; drop < 60; ++drop) {
        // Down drops and, unlike Space, cannot answer a box that opens.
        if (!session.Key(QStringLiteral("Down"))) {
            ADD_FAILURE() << "the main window never got the keyboard for a drop";
            return {};
        }
        for (const QString& title : titles) {
            if (!session.FindWindow(title, 0).isEmpty()) {
                return title;
            }
        }
    }
    return {};
}

// Closes the box with this title; false when it never showed.
bool Dismiss(e2e::Session& session, const QString& title)
{
    return !session.FindWindow(title).isEmpty() && session.Answer(title, QStringLiteral("Return"));
}

// After game over: Start clears the well, the first figure comes and the
// arrow keys move it.
void ExpectTheNextGameToPlay(e2e::Session& session)
{
    ASSERT_TRUE(session.Click(StartX, StartY));
    ASSERT_TRUE(e2e::WaitUntil([&] { return LeftmostBlockColumn(session.Grab()) == 0; }, 3000))
        << "the old well stayed";
    int column = 0;
    ASSERT_TRUE(e2e::WaitUntil(
        [&] {
            column = LeftmostBlockColumn(session.Grab());
            return column != 0;
        },
        5000))
        << "no figure came";
    ASSERT_GE(column, 3);
    ASSERT_TRUE(session.Key(QStringLiteral("Left")));
    ASSERT_TRUE(session.Key(QStringLiteral("Left")));
    EXPECT_TRUE(e2e::WaitUntil([&] { return LeftmostBlockColumn(session.Grab()) == column - 2; }, 3000))
        << "from column " << column << " to " << LeftmostBlockColumn(session.Grab());
}

}  // namespace

TEST(HallOfFameFailure, AFolderInPlaceOfTheFileIsReportedAndTheNextGamePlays)
{
    e2e::Session session;
    ASSERT_TRUE(session.Start());
    ASSERT_TRUE(e2e::AwaitEmptyWell(session)) << "awaited the empty well after the start";
    StartAGame(session);

    const QString dat = session.Folder() + QStringLiteral("/Zelvik.dat");
    ASSERT_TRUE(QFile::remove(dat));
    ASSERT_TRUE(QDir().mkdir(dat));

    ASSERT_EQ(DropUntilOneOf(session, {ErrorTitle, InformationTitle, NewRecordTitle}), ErrorTitle);
    ASSERT_TRUE(Dismiss(session, ErrorTitle));
    // The game is over: no other box follows, and F2 starts nothing.
    EXPECT_TRUE(session.FindWindow(InformationTitle, 500).isEmpty());
    const QImage finalWell = session.Grab().copy(Well);
    ASSERT_TRUE(session.Key(QStringLiteral("F2")));
    EXPECT_FALSE(e2e::WaitUntil([&] { return session.Grab().copy(Well) != finalWell; }, 1000))
        << "F2 acted after game over";

    ExpectTheNextGameToPlay(session);
    EXPECT_TRUE(QFileInfo(dat).isDir());
}

TEST(HallOfFameFailure, AFailedScreenshotAndAFailedNewEntryAreReportedAndTheNextGamePlays)
{
    e2e::Session session;
    // Ten empty entries with a score of 0, so any points earn a place; their
    // check record is 0 too: round(0 + ln(0 + 1000)) = 7, and 7 / 37 = 0.
    session.WriteFile(QStringLiteral("Zelvik.dat"), QByteArray(qsizetype{11} * 104, '\0'));
    ASSERT_TRUE(QDir(session.Folder()).mkdir(QStringLiteral("HiScore.Bmp")));
    ASSERT_TRUE(session.Start());
    ASSERT_TRUE(e2e::AwaitEmptyWell(session)) << "awaited the empty well after the start";
    EXPECT_TRUE(session.FindWindow(ErrorTitle, 500).isEmpty()) << "the hand-made hall of fame was refused";
    StartAGame(session);

    ASSERT_EQ(DropUntilOneOf(session, {NewRecordTitle, ErrorTitle, InformationTitle}), NewRecordTitle);
    const QString dialog = session.FindWindow(NewRecordTitle);

    // The screenshot cannot be written where a folder has its name.
    ASSERT_TRUE(e2e::KeyTo(dialog, QStringLiteral("alt+s")));
    ASSERT_TRUE(Dismiss(session, ErrorTitle)) << "the failed screenshot was not reported";
    ASSERT_FALSE(session.FindWindow(NewRecordTitle).isEmpty()) << "the dialog went away with the screenshot";

    // The hall of fame goes away while the name is typed.
    ASSERT_TRUE(QFile::remove(session.Folder() + QStringLiteral("/Zelvik.dat")));
    ASSERT_TRUE(e2e::TypeTo(dialog, QStringLiteral("Tester")));
    ASSERT_TRUE(session.Answer(NewRecordTitle, QStringLiteral("Return")));
    ASSERT_TRUE(Dismiss(session, ErrorTitle)) << "the failed new entry was not reported";
    EXPECT_TRUE(session.FindWindow(InformationTitle, 500).isEmpty());

    ExpectTheNextGameToPlay(session);
}
