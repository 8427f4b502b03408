// The main window's dialogs as its buttons open them: the hall of fame and
// the options, with what they leave behind.
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "ColorSwatch.h"
#include "HiScoreDialog.h"
#include "MainWindowFixture.h"
#include "OptionsDialog.h"
#include "ScoresDialog.h"
#include "SpinEdit.h"

namespace zelvik::test {
namespace {

// Runs action on the next modal dialog that opens, then closes it.
template <typename Dialog>
void WhenDialogOpens(std::function<void(Dialog&)> action, bool accept = true)
{
    // The zero timer fires from the dialog's own event loop, so this must be called before the
    // click that opens the dialog; the click returns only once the dialog is closed. Action and
    // accept are copied because this function has returned by then.
    QTimer::singleShot(0, [action, accept] {
        auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        action(*dialog);
        if (accept) {
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
}

// A quote of 80 characters: typing stops at the 70 the hall-of-fame file
// keeps, and the file holds all that the field showed.
TEST_F(MainWindowTest, NewRecordQuoteStopsWhereTheFileDoes)
{
    ASSERT_TRUE(Start());
    const QString typed = QStringLiteral(
        "aaaaaaaaa1bbbbbbbbb2ccccccccc3ddddddddd4eeeeeeeee5fffffffff6ggggggggg7hhhhhhhhh8");
    const QString kept = QStringLiteral("aaaaaaaaa1bbbbbbbbb2ccccccccc3ddddddddd4eeeeeeeee5fffffffff6ggggggggg7");
    ASSERT_EQ(typed.size(), 80);
    QString shown;
    bool typedIn = false;
    // The dialog comes at the end of the game, at a moment not known beforehand, so a repeating
    // timer looks for it instead of a single shot.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = dynamic_cast<TfrmHiScore*>(QApplication::activeModalWidget());
        if (dialog == nullptr || typedIn) {
            return;
        }
        // Set before the typing, so that a later tick finds the work done and does not type a
        // second time.
        typedIn = true;
        QTest::keyClicks(dialog->edQuote, typed);
        shown = dialog->edQuote->text();
        dialog->btnOK->click();
    });
    poll.start(20);
    // A way out if a dialog stays open: after ten seconds it is closed, so the test fails instead
    // of hanging.
    QTimer::singleShot(10000, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        }
    });
    window->sbtStart->click();
    // Above the 8000 that heads a fresh hall of fame, so the game ends with a new record.
    window->Engine.Score = 9000;
    PlayToGameOver();
    poll.stop();

    ASSERT_TRUE(typedIn) << "no new-record dialog";
    EXPECT_EQ(shown.toStdString(), kept.toStdString());
    // The best entry, the first record: quote length at byte 25, the quote from 26.
    const QByteArray file = ReadFile("Zelvik.dat");
    ASSERT_EQ(file.size(), 1144);
    // The length byte is read as unsigned, so 70 is the count itself; the quote then fills bytes
    // 26 to 95.
    EXPECT_EQ(static_cast<int>(static_cast<unsigned char>(file.at(25))), 70);
    EXPECT_EQ(file.mid(26, 70).toStdString(), kept.toStdString());
}

TEST_F(MainWindowTest, HallOfFameDuringAGameLeavesItPaused)
{
    ASSERT_TRUE(Start());
    window->sbtStart->click();
    window->Engine.Timer1Timer();
    bool wasPausedWhileShown = false;
    WhenDialogOpens<TfrmScores>([&](TfrmScores&) { wasPausedWhileShown = !window->Timer1.Enabled(); });
    window->sbtScore->click();
    EXPECT_TRUE(wasPausedWhileShown);
    // Closing the dialog does not resume the game: the timer stays off, the pause button stays
    // down and the move buttons stay disabled.
    EXPECT_FALSE(window->Timer1.Enabled());
    EXPECT_FALSE(window->sbtPause->isFlat());
    EXPECT_FALSE(window->sbtLeft->isEnabled());
}

TEST_F(MainWindowTest, OptionsSavedTakeEffectAtOnceAndAreWritten)
{
    ASSERT_TRUE(Start());
    window->sbtStart->click();
    window->Engine.Timer1Timer();
    // Several settings are changed together, so one accepted dialog shows that the engine, the
    // timer, the layout and the file all follow.
    WhenDialogOpens<TfrmOpts>([](TfrmOpts& dialog) {
        dialog.cbPreview->setChecked(false);
        dialog.cbPointer->setChecked(false);
        dialog.cbTray->setChecked(true);
        dialog.cbBlinkRow->setChecked(true);
        dialog.spSkill->SetValue(7);
        dialog.spSize->SetValue(24);
        dialog.BGColor->SetColor(Rgb(10, 20, 30));
    });
    window->sbtOpts->click();

    EXPECT_EQ(window->Options.Level, 7);
    EXPECT_EQ(window->Engine.Level, 7);
    EXPECT_EQ(window->Timer1.Interval(), 110);
    EXPECT_FALSE(window->Timer1.Enabled());  // the game stays paused
    EXPECT_FALSE(window->Options.Preview);
    EXPECT_TRUE(window->Options.SysTray);
    EXPECT_TRUE(window->Options.BlinkRow);
    // Red is the lowest byte: 10 + 20 * 256 + 30 * 65536 = 1971210, the number expected in the
    // file below.
    EXPECT_EQ(window->Options.BGColor, static_cast<std::int32_t>(Rgb(10, 20, 30)));
    EXPECT_EQ(window->size(), QSize(10 * 24 + 86, 23 * 24 + 14));  // pointer off: no bar below the well
    EXPECT_EQ(window->lblLevel->text(), QStringLiteral("1"));      // shown from the next tick
    EXPECT_EQ(ReadFile("Zelvik.ini"),
              QByteArray("[Options]\nLeft=1\nTop=1\nPreview=0\nLevel=7\nSysTray=1\nBGColor=1971210\nPointer=0\n"
                         "BlinkRow=1\nBlockSize=24\n"));
}

TEST_F(MainWindowTest, OptionsCancelledChangeNothingButTheFileIsWritten)
{
    // The dialog cannot show a level of 0, so this value reveals whether a cancelled dialog leaks
    // its displayed 1 into the settings.
    WriteFile("Zelvik.ini", "[Options]\nLevel=0\n");
    ASSERT_TRUE(Start());
    WhenDialogOpens<TfrmOpts>(
        [](TfrmOpts& dialog) {
            EXPECT_EQ(dialog.spSkill->Value(), 1);  // a stored 0 shows as 1
            dialog.spSize->SetValue(40);
            dialog.cbPreview->setChecked(false);
        },
        false);
    window->sbtOpts->click();

    EXPECT_EQ(window->Options.Level, 0);
    EXPECT_EQ(window->Options.BlockSize, 16);
    EXPECT_TRUE(window->Options.Preview);
    EXPECT_EQ(window->size(), QSize(246, 385));
    const QByteArray ini = ReadFile("Zelvik.ini");
    EXPECT_TRUE(ini.contains("Level=0\n")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("BlockSize=16\n")) << ini.toStdString();
}

TEST_F(MainWindowTest, ABlockSizeTheScreenCannotHoldIsLaidOutAsLargeAsFitsAndStaysStored)
{
    WriteFile("Zelvik.ini", "[Options]\nLeft=40\nTop=30\nBlockSize=64\n");
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The largest block size whose window (10 S + 86 by 23 S + 17 with the
    // pointer) fits the screen in the frame the platform gives it.
    const auto fitting = [this, &area] {
        // Worked out anew at each call, since the window exists only after Start and its frame may
        // change once it is shown. Without a frame, 800 by 600 gives the smaller of 714 / 10 = 71
        // and 583 / 23 = 25, so 25.
        const QSize frame = window->frameGeometry().size() - window->size();
        return std::min((area.width() - frame.width() - 86) / 10, (area.height() - frame.height() - 17) / 23);
    };
    ASSERT_TRUE(Start());
    // On a screen that could hold size 64 nothing would be reduced and the checks below would
    // prove nothing.
    ASSERT_LT(fitting(), 64) << "the test screen holds every block size";
    EXPECT_EQ(window->Layout.BlockWidth, fitting());
    window->show();

    int shown = 0;
    WhenDialogOpens<TfrmOpts>([&shown](TfrmOpts& dialog) { shown = dialog.spSize->Value(); });
    window->sbtOpts->click();
    // The dialog offers the stored size, not the reduced one; otherwise accepting it untouched
    // would overwrite the player's setting.
    EXPECT_EQ(shown, 64);
    const int blockSize = fitting();
    EXPECT_EQ(window->Layout.BlockWidth, blockSize);
    EXPECT_EQ(window->size(), QSize(10 * blockSize + 86, 23 * blockSize + 17));
    EXPECT_TRUE(area.contains(window->frameGeometry()));
    EXPECT_TRUE(ReadFile("Zelvik.ini").contains("BlockSize=64\n")) << ReadFile("Zelvik.ini").toStdString();
}

TEST_F(MainWindowTest, OptionsMoveTheWindowBackToItsStoredPlace)
{
    WriteFile("Zelvik.ini", "[Options]\nLeft=40\nTop=30\n");
    ASSERT_TRUE(Start());
    window->show();
    window->move(200, 150);
    // Accepting without a change is enough to apply the settings again, and with them the stored
    // position.
    WhenDialogOpens<TfrmOpts>([](TfrmOpts&) {});
    window->sbtOpts->click();
    EXPECT_EQ(window->pos(), QPoint(40, 30));
}

TEST_F(MainWindowTest, FailingToSaveTheOptionsIsReported)
{
    ASSERT_TRUE(Start());
    // The file has to exist before its write permission can be taken away.
    WriteFile("Zelvik.ini", "[Options]\n");
    QFile::setPermissions(PathOf("Zelvik.ini"), QFile::ReadOwner);
    WhenDialogOpens<TfrmOpts>([](TfrmOpts&) {});
    window->sbtOpts->click();
    // Given back before the checks, because a failing ASSERT leaves the test at once.
    QFile::setPermissions(PathOf("Zelvik.ini"), QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Kind, MessageBoxKind::Error);
    EXPECT_EQ(boxes[0].Text, QStringLiteral("Error saving program configuration!"));
}

}  // namespace
}  // namespace zelvik::test
