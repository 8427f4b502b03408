#include "HelpWindow.h"

#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>

#include "Game.h"

namespace zelvik {
namespace {

QString PlainHelp()
{
    QTextDocument document;
    document.setHtml(HelpHtml("/home/player/.local/share/zelvik"));
    return document.toPlainText();
}

struct HelpTopic {
    const char* Name;
    QString Text;
};

class HelpContentTest : public ::testing::TestWithParam<HelpTopic> {};

TEST_P(HelpContentTest, HelpExplains)
{
    EXPECT_TRUE(PlainHelp().contains(GetParam().Text)) << GetParam().Text.toStdString();
}

// The points the game really counts, not the captions of the help box.
INSTANTIATE_TEST_SUITE_P(
    Topics, HelpContentTest,
    ::testing::Values(HelpTopic{"PreviewBonus", QStringLiteral("adds 11 points")},
                      HelpTopic{"PointerCost", QStringLiteral("takes 5 points off")},
                      HelpTopic{"DropBonus", QStringLiteral("from 11 points for a drop from the very top")},
                      HelpTopic{"RowBonus", QStringLiteral("30 for two rows, 45 for three and 60 for four")},
                      HelpTopic{"TurnKeys", QStringLiteral("Up arrow, Home, Insert")},
                      HelpTopic{"DropKeys", QStringLiteral("Down arrow, Space, End, Delete")},
                      HelpTopic{"Files", QStringLiteral("Zelvik.ini")},
                      HelpTopic{"UserFolder", QStringLiteral("~/.local/share/zelvik")},
                      HelpTopic{"ThisCopysFolder", QStringLiteral("/home/player/.local/share/zelvik")},
                      HelpTopic{"StartLevelOption", QStringLiteral("Skill Level")}),
    [](const ::testing::TestParamInfo<HelpTopic>& info) { return std::string(info.param.Name); });

TEST(HelpContent, LandingPointsAndFallSpeedsAreTheEnginesOwn)
{
    const QString help = PlainHelp();
    // Each figure's row ends in its points; each level's row in its interval.
    for (int points : LandingPoints) {
        EXPECT_TRUE(help.contains(QRegularExpression(QStringLiteral("\\)\\s*%1\\n").arg(points)))) << points;
    }
    for (int level = 1; level <= 10; ++level) {
        const QRegularExpression row(QStringLiteral("(^|\\n)%1\\s+\\S+\\s+%2 ms").arg(level).arg(LevelInterval(level)));
        EXPECT_TRUE(help.contains(row)) << "level " << level;
    }
}

TEST(HelpContent, FolderNameIsEscaped)
{
    const QString html = HelpHtml("/tmp/<b>&x");
    EXPECT_TRUE(html.contains(QStringLiteral("/tmp/&lt;b&gt;&amp;x")));
    EXPECT_FALSE(html.contains(QStringLiteral("@DATA_FOLDER@")));
}

TEST(HelpWindow, ShowsOneWindowAndRaisesItAgain)
{
    ShowHelpWindow("/data");
    QPointer<HelpWindow> first = OpenHelpWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Zelvik '2000 Help"));
    EXPECT_FALSE(first->testAttribute(Qt::WA_QuitOnClose));
    EXPECT_TRUE(first->Browser()->toPlainText().contains(QStringLiteral("How to play")));

    first->hide();
    ShowHelpWindow("/data");
    EXPECT_EQ(OpenHelpWindow(), first.data());
    EXPECT_TRUE(first->isVisible());

    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(OpenHelpWindow(), nullptr);
}

TEST(HelpWindow, OpenedFromAModalDialogBelongsToIt)
{
    QDialog dialog;
    HelpWindow* shown = nullptr;
    bool blocked = true;
    QTimer::singleShot(0, &dialog, [&] {
        ShowHelpWindow("/data");
        shown = OpenHelpWindow();
        blocked = shown == nullptr || shown->parentWidget() != &dialog;
        dialog.accept();
    });
    QTimer::singleShot(5000, &dialog, [&dialog] { dialog.done(-1); });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_FALSE(blocked);
    EXPECT_EQ(shown->parentWidget(), &dialog);
    delete shown;
}

}  // namespace
}  // namespace zelvik
