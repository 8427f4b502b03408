/*
 * Builds the Help box on its own, without a game, and checks its frame, texts, layout and
 * reactions to mouse and keys. LabelShowing finds a label by its text and ExpectStyle checks its
 * looks, while rows that the box publishes as Left and Right pairs are compared in order. Closing
 * is tested through RunModal, which acts from inside the dialog's own loop. Tests that would open
 * a page or a file use the ShellOpenRecorder fixture, whose opened_ list stands in for the
 * desktop.
 */
#include "AboutDialog.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <vector>

#include "DialogTestSupport.h"
#include "SplashWindow.h"

namespace zelvik {
namespace {

const QColor Navy(0, 0, 128);

// The one label of the box that shows `text`, or null.
QLabel* LabelShowing(const TfrmAbout& box, const QString& text)
{
    // The search goes on after a hit so that a second label with the same text is reported. EXPECT
    // is used because gtest's ASSERT macros return without a value and so need a void function. A
    // missing text therefore yields null, which callers must check before they use it.
    QLabel* found = nullptr;
    for (QLabel* label : box.findChildren<QLabel*>()) {
        if (label->text() == text) {
            EXPECT_EQ(found, nullptr) << "twice: " << text.toStdString();
            found = label;
        }
    }
    EXPECT_NE(found, nullptr) << "missing: " << text.toStdString();
    return found;
}

// A null label ends only this helper, not the test that called it. Callers that use the label
// afterwards need an assertion of their own.
void ExpectStyle(const QLabel* label, const QColor& color, bool bold, bool italic)
{
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), color) << label->text().toStdString();
    EXPECT_EQ(label->font().bold(), bold) << label->text().toStdString();
    EXPECT_EQ(label->font().italic(), italic) << label->text().toStdString();
}

TEST(AboutDialog, IsAFixedDialogOfItsOwnerCentredOnTheScreenWithOkFocused)
{
    // The owner is declared first so that it is destroyed last. The other way round, it would
    // delete its child, the box, which lives on the stack.
    QWidget owner;
    owner.setGeometry(0, 0, 100, 80);
    TfrmAbout box(&owner);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Help"));
    // A dialog of the game's window, framed as the desktop frames dialogs.
    EXPECT_EQ(box.windowType(), Qt::Dialog);
    EXPECT_EQ(box.parentWidget(), &owner);
    // CustomizeWindowHint switches off the default title bar buttons, so just the hints that are
    // set apply: a title, but no close, system menu, minimize or maximize button.
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(box.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(box.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(box.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(box.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes are what makes the box fixed: the user cannot resize it.
    EXPECT_EQ(box.minimumSize(), QSize(296, 392));
    EXPECT_EQ(box.maximumSize(), QSize(296, 392));
    EXPECT_EQ(box.font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(box.font().pixelSize(), 11);

    box.show();
    // Position and focus are settled only once the window is on the screen, so the checks below
    // wait for that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_EQ(box.size(), QSize(296, 392));
    EXPECT_EQ(box.focusWidget(), box.btnCancel);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Centres are rounded to whole pixels, so a few pixels of difference are allowed on each axis.
    EXPECT_LE(std::abs(box.geometry().center().x() - area.center().x()), 4);
    EXPECT_LE(std::abs(box.geometry().center().y() - area.center().y()), 4);
}

TEST(AboutDialog, ListsTheKeysAndTheBonusPointsRowByRow)
{
    TfrmAbout box(nullptr);
    // The dots are part of the left label's text and are compared too, so a leader that is one dot
    // longer or shorter fails.
    const std::pair<QString, QString> keys[] = {
        {QStringLiteral("Left Arrow ............................."), QStringLiteral("move figure left")},
        {QStringLiteral("Right Arrow ........................"), QStringLiteral("move figure right")},
        {QStringLiteral("Down Arrow, Space ............"), QStringLiteral("put figure")},
        {QStringLiteral("Up Arrow .............................."), QStringLiteral("rotate figure")},
        {QStringLiteral("[F1] ....................................."), QStringLiteral("more help, hints,..")},
        {QStringLiteral("[F2] ....................................."), QStringLiteral("new game")},
        {QStringLiteral("[F3] ....................................."), QStringLiteral("pause game")},
        {QStringLiteral("[ESC] ................................."), QStringLiteral("minimize")},
    };
    const std::pair<QString, QString> bonus[] = {
        {QStringLiteral("putting figure ......................."), QStringLiteral("up to 5")},
        {QStringLiteral("clearing more than 1 line...."), QStringLiteral("2:15  3:40  4:70")},
        {QStringLiteral("disable preview ..................."), QStringLiteral("11")},
    };
    const QLabel* keyHeading = LabelShowing(box, QStringLiteral("Keyboard functions:"));
    const QLabel* bonusHeading = LabelShowing(box, QStringLiteral("Bonus points:"));
    ExpectStyle(keyHeading, Navy, true, true);
    ExpectStyle(bonusHeading, Navy, true, true);
    // Stops here if a heading is missing, since expectRows and the checks after it read the
    // headings' geometry.
    ASSERT_TRUE(keyHeading && bonusHeading);

    // Each list stands under its heading, one row per line, meaning right
    // of its leader on the same row.
    const auto expectRows = [](const auto& expected, const auto& lines, const QLabel* heading) {
        // Starts from the heading, so the first row is held below it just as each later row is
        // held below the one before.
        int previousBottom = heading->geometry().bottom();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const TfrmAbout::Line& line = lines[i];
            EXPECT_EQ(line.Left->text(), expected[i].first) << i;
            EXPECT_EQ(line.Right->text(), expected[i].second) << i;
            EXPECT_EQ(line.Left->y(), line.Right->y()) << i;
            EXPECT_GE(line.Right->x(), line.Left->geometry().right()) << i;
            // QRect::bottom() is the last pixel row inside the label. With a previous bottom of
            // 30, a label directly below starts at 31; 30 is still accepted, 29 is not.
            EXPECT_GT(line.Left->y(), previousBottom - 1) << i;
            previousBottom = line.Left->geometry().bottom();
        }
    };
    expectRows(keys, box.KeyLines, keyHeading);
    expectRows(bonus, box.BonusLines, bonusHeading);
    // The second heading must start below the last key row, which keeps the two lists apart.
    EXPECT_GT(bonusHeading->y(), box.KeyLines.back().Left->geometry().bottom());
    ExpectLabelsFit(box);
}

TEST(AboutDialog, ShowsTheLogoTheVersionAndTheOrigin)
{
    TfrmAbout box(nullptr);
    // A fixed text keeps the fit check below independent of the version that the box would show by
    // itself.
    box.lVersion->setText(QStringLiteral("Version 1.1a"));
    EXPECT_EQ(box.Image1->size(), QSize(40, 40));
    EXPECT_EQ(box.Image1->pixmap().size(), QSize(40, 40));
    EXPECT_TRUE(box.lVersion->wordWrap());
    EXPECT_EQ(box.lVersion->font().pixelSize(), 9);
    EXPECT_TRUE(box.lVersion->alignment().testFlag(Qt::AlignHCenter));
    // mapTo turns both positions into the box's coordinates, so they compare correctly whatever
    // parents the two labels have. Row 39 is the last one of the 40 pixel high logo.
    EXPECT_GT(box.lVersion->mapTo(&box, QPoint(0, 0)).y(), box.Image1->mapTo(&box, QPoint(0, 39)).y());
    // The version fits its box in the lines it wraps into.
    const QRect needed = box.lVersion->fontMetrics().boundingRect(
        box.lVersion->rect(), Qt::TextWordWrap | Qt::AlignHCenter, box.lVersion->text());
    EXPECT_TRUE(box.lVersion->rect().contains(needed));

    const QLabel* origin = LabelShowing(box, QStringLiteral("Based on the famous Roman game \"Pentomino\"."));
    ExpectStyle(origin, Navy, false, true);
    ASSERT_NE(origin, nullptr);
    EXPECT_TRUE(origin->alignment().testFlag(Qt::AlignHCenter));
    // From here on the vertical order is checked: bonus rows, origin line, badge, then the button,
    // with no overlap.
    EXPECT_GT(origin->y(), box.BonusLines.back().Left->geometry().bottom());
    EXPECT_LT(origin->geometry().bottom(), box.Image2->y());
    EXPECT_LT(box.Image2->geometry().bottom(), box.btnCancel->y());
}

TEST(AboutDialog, OkButtonEscAndEnterClose)
{
    struct Case {
        const char* Name;
        std::function<void(TfrmAbout&)> Act;
    };
    // Esc and Enter are sent to the button because it has the focus when the box opens. Alt+O
    // needs an active window first, hence the helper.
    const Case cases[] = {
        {"click", [](TfrmAbout& box) { QTest::mouseClick(box.btnCancel, Qt::LeftButton); }},
        {"Esc", [](TfrmAbout& box) { QTest::keyClick(box.btnCancel, Qt::Key_Escape); }},
        {"Enter", [](TfrmAbout& box) { QTest::keyClick(box.btnCancel, Qt::Key_Return); }},
        {"Alt+O", [](TfrmAbout& box) { PressInActiveWindow(box, box.btnCancel, Qt::Key_O, Qt::AltModifier); }},
    };
    // Each way of closing gets a new box, so one case cannot leave a closed or half-closed dialog
    // to the next.
    for (const Case& c : cases) {
        TfrmAbout box(nullptr);
        EXPECT_EQ(box.btnCancel->text(), QStringLiteral("&OK"));
        EXPECT_EQ(box.btnCancel->toolTip(), QStringLiteral("Close help"));
        EXPECT_FALSE(box.btnCancel->icon().isNull());
        // OK also ends in Rejected, as there is nothing to accept. A box that stays open returns
        // -1 from the guard in RunModal, so the two outcomes cannot be confused.
        EXPECT_EQ(RunModal(box, [&] { c.Act(box); }), QDialog::Rejected) << c.Name;
    }
}

using AboutShellTest = ShellOpenRecorder;

TEST_F(AboutShellTest, TheBadgeOpensTheHomePage)
{
    TfrmAbout box(nullptr);
    box.show();
    EXPECT_EQ(box.Image2->size(), QSize(88, 32));
    EXPECT_EQ(box.Image2->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(box.Image2->toolTip().isEmpty());

    // The right button goes first, while the list is still empty, to show that only the left one
    // opens the page. The point is the middle of the 88 by 32 badge.
    QTest::mouseClick(box.Image2, Qt::RightButton, {}, QPoint(44, 16));
    EXPECT_TRUE(opened_.empty());
    QTest::mouseClick(box.Image2, Qt::LeftButton, {}, QPoint(44, 16));
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0], QUrl(QStringLiteral("https://zelvik2000.example.org/")));
    EXPECT_TRUE(box.isVisible());
}

TEST_F(AboutShellTest, F1OnTheBoxOrItsButtonOpensTheHelpFile)
{
    TfrmAbout box(nullptr);
    box.show();
    // The casts give both elements one type, which the loop needs to deduce its list. F1 must work
    // with the focus on the button as well as on the box itself.
    for (QWidget* target : {static_cast<QWidget*>(&box), static_cast<QWidget*>(box.btnCancel)}) {
        opened_.clear();
        QTest::keyClick(target, Qt::Key_F1);
        EXPECT_EQ(HelpOpenings(), 1) << target->metaObject()->className();
        // HelpOpenings counts only the help file, so the total is checked too: nothing else may
        // have been opened.
        EXPECT_EQ(opened_.size(), 1u);
    }
    // F2 is the counterexample: another function key opens nothing and leaves the box standing.
    opened_.clear();
    QTest::keyClick(box.btnCancel, Qt::Key_F2);
    EXPECT_TRUE(opened_.empty());
    EXPECT_TRUE(box.isVisible());
}

TEST_F(AboutShellTest, ClickOnTheF1LineOpensTheHelpFile)
{
    TfrmAbout box(nullptr);
    box.show();
    // Both halves of the row must react, and only to the left button. The list is cleared for
    // each, so one count cannot hide the other.
    for (QLabel* label : {box.HelpLine().Left, box.HelpLine().Right}) {
        opened_.clear();
        EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(label, Qt::RightButton);
        EXPECT_TRUE(opened_.empty());
        QTest::mouseClick(label, Qt::LeftButton);
        EXPECT_EQ(HelpOpenings(), 1) << label->text().toStdString();
    }
    // The other key lines are plain text.
    opened_.clear();
    QTest::mouseClick(box.KeyLines[0].Left, Qt::LeftButton);
    EXPECT_TRUE(opened_.empty());
    EXPECT_TRUE(box.isVisible());
}

TEST(AboutDialog, DoubleClickOnTheLogoShowsTheSplashUntilItsPictureIsClicked)
{
    TfrmAbout box(nullptr);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));

    TfrmSplash* seen = nullptr;
    bool wasModal = false;
    // Has to be queued before the double click, which does not return while the modal splash runs
    // its loop. The timer fires inside that loop, where the splash can be found as a child of the
    // box.
    QTimer::singleShot(0, &box, [&] {
        seen = box.findChild<TfrmSplash*>();
        if (seen == nullptr) {
            // Leaves seen null, which the assertion after the double click reports.
            return;
        }
        wasModal = seen->isVisible() && seen->isModal();
        QTest::mouseClick(seen->imgSpl, Qt::LeftButton, {}, QPoint(200, 50));
    });
    // A guard so that a failure ends the test instead of hanging it.
    QTimer::singleShot(5000, &box, [&] {
        // Looks the splash up again instead of using seen, since it may be gone by then. With the
        // box as context, the timer is dropped when the test ends earlier.
        if (auto* splash = box.findChild<TfrmSplash*>()) {
            splash->done(-1);
        }
    });
    QTest::mouseDClick(box.Image1, Qt::LeftButton, {}, QPoint(20, 20));

    // Only the pointer's value is tested here; the splash has closed and is not used again.
    ASSERT_NE(seen, nullptr);
    EXPECT_TRUE(wasModal);
    EXPECT_TRUE(box.isVisible());
    // deleteLater takes effect when an event loop handles it, and none runs here. Sending the
    // deferred deletions by hand shows that the box keeps no closed splash.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(box.findChild<TfrmSplash*>(), nullptr);
}

}  // namespace
}  // namespace zelvik
