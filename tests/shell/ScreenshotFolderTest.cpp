// The new-record screenshot goes to the folder the game keeps its files in
// (beside the executable or the player's data folder), and the message
// names that real path.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "HiScoreDialog.h"
#include "MainWindowFixture.h"

namespace zelvik::test {
namespace {

TEST_F(MainWindowTest, RecordScreenshotIsSavedInTheGamesFolderAndItsMessageNamesIt)
{
    ASSERT_TRUE(Start());
    // The real dialog: save a screenshot, then close it.
    bool saved = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = dynamic_cast<TfrmHiScore*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        if (!saved) {
            saved = true;
            dialog->sbtSave->click();
        }
        dialog->btnOK->click();
    });
    poll.start(20);
    QTimer::singleShot(10000, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        }
    });
    window->sbtStart->click();
    window->Engine.Score = 9000;
    PlayToGameOver();
    poll.stop();

    ASSERT_TRUE(saved);
    const QString path = QDir::toNativeSeparators(QFileInfo(PathOf("HiScore.Bmp")).absoluteFilePath());
    EXPECT_TRUE(QFileInfo::exists(path));
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].Kind, MessageBoxKind::Plain);
    EXPECT_EQ(boxes[0].Text, QStringLiteral("Screenshot successfully saved to ") + path + QStringLiteral(" !"));
}

}  // namespace
}  // namespace zelvik::test
