/*
 * Drives the options dialog through its public controls and checks its frame, texts, layout,
 * values, ways of closing, colour choice and help key. The tests build their own dialogs on the
 * stack, so no control state passes from one to the next. Those that need the dialog's result hand
 * their key presses or clicks to RunModal. The colour tests replace the chooser through
 * SetColorChooser, a setting outside the dialog that has to be undone after the test, and the help
 * tests count what would have been opened.
 */
#include "OptionsDialog.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <optional>
#include <vector>

#include "DialogTestSupport.h"
#include "SystemColors.h"

namespace zelvik {
namespace {

TEST(OptionsDialog, IsAFixedDialogOfItsOwnerCentredOnTheScreenWithSaveFocused)
{
    QWidget owner;
    // The owner's centre is near (50, 40), so on a usual screen a dialog centred over its owner
    // would miss the middle by far more than the 4 pixels allowed below.
    owner.setGeometry(0, 0, 100, 80);
    TfrmOpts dialog(&owner);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Options"));
    const Qt::WindowFlags flags = dialog.windowFlags();
    // A dialog of the game's window, framed as the desktop frames dialogs.
    EXPECT_EQ(dialog.windowType(), Qt::Dialog);
    EXPECT_EQ(dialog.parentWidget(), &owner);
    // With this hint Qt adds no title bar buttons of its own accord, so the absence of the close,
    // menu, minimize and maximize flags below really counts.
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(dialog.minimumSize(), QSize(292, 187));
    // Equal minimum and maximum sizes are what keeps the player from resizing the dialog.
    EXPECT_EQ(dialog.maximumSize(), QSize(292, 187));
    EXPECT_EQ(dialog.font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(dialog.font().pixelSize(), 11);
    EXPECT_TRUE(dialog.btnOK->isDefault());

    dialog.show();
    // The window system may place the window only when it appears, so position is read after this
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Asks the dialog which child holds its focus, which works even if the desktop has not made
    // the window active.
    EXPECT_EQ(dialog.focusWidget(), dialog.btnOK);
    // Up to a few pixels of window frame off, not over the owner.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(std::abs(dialog.geometry().center().x() - area.center().x()), 4);
    EXPECT_LE(std::abs(dialog.geometry().center().y() - area.center().y()), 4);
}

TEST(OptionsDialog, CaptionsAndToolTips)
{
    TfrmOpts d(nullptr);
    struct Case {
        QWidget* Control;
        QString Caption;  // empty: a control without a caption
        QString ToolTip;
    };
    // A label and its field share one tip, so these three texts are kept once and used for both.
    const QString skill = QStringLiteral(
        "choose a level between 1 and 10 to start with\n(1=easy .. 10=hard,very hard!)");
    const QString size = QStringLiteral("choose your preferred size of the blocks..");
    const QString color = QStringLiteral("change the background\ncolor of the game..");
    const Case cases[] = {
        {d.cbPreview, QStringLiteral("Show preview screen"),
         QStringLiteral("check if you want piece preview\n(suggested for novice players only)")},
        {d.cbPointer, QStringLiteral("Show position pointer"),
         QStringLiteral("check if you want to to see the\ntarget position of the figure..")},
        {d.cbTray, QStringLiteral("Minimize to system tray"),
         QStringLiteral(
             "check if Zelvik '2000 should be minimized\nto the system tray bar (instead of\nprominently showing up "
             "in the Task bar..)")},
        {d.cbBlinkRow, QStringLiteral("Show blinking row"), QStringLiteral("check if you want blinking rows..")},
        {d.Label1, QStringLiteral("Skill Level   (1-10):"), skill},
        {d.spSkill, QString(), skill},
        {d.Label3, QStringLiteral("Block Size (15..64):"), size},
        {d.spSize, QString(), size},
        {d.Label2, QStringLiteral("Background color:"), color},
        {d.BGColor, QString(), color},
        {d.btnCancel, QStringLiteral("&Cancel"), QStringLiteral("don't save changes")},
        {d.btnOK, QStringLiteral("&Save"), QStringLiteral("save changes")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Caption.toStdString());
        if (!c.Caption.isEmpty()) {
            // Check boxes, labels and buttons all have a Qt property called text, so one line
            // reads them without a cast. The ampersand of a shortcut is part of that text.
            EXPECT_EQ(c.Control->property("text").toString(), c.Caption);
        }
        EXPECT_EQ(c.Control->toolTip(), c.ToolTip);
    }
    // The bounds agree with the ranges named in the captions. The settings file allows more for
    // the level, up to 255, so the dialog is the narrower of the two.
    EXPECT_EQ(d.spSkill->minimum(), 1);
    EXPECT_EQ(d.spSkill->maximum(), 10);
    EXPECT_EQ(d.spSize->minimum(), 15);
    EXPECT_EQ(d.spSize->maximum(), 64);
    EXPECT_FALSE(d.btnOK->icon().isNull());
    EXPECT_FALSE(d.btnCancel->icon().isNull());
}

// Text left, box right; rows top to bottom in their order; every control in
// the client area and no two overlapping; Cancel left of Save below the rest.
TEST(OptionsDialog, ControlsStandInOrderAndFit)
{
    TfrmOpts d(nullptr);
    // Qt settles the geometry of children at the latest when their window is shown, so positions
    // are read only after this.
    d.show();
    ExpectLabelsFit(d);
    const std::vector<QWidget*> rows = {d.cbPreview, d.cbPointer, d.cbTray, d.cbBlinkRow,
                                        d.spSkill,   d.spSize,    d.BGColor};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_TRUE(d.rect().contains(rows[i]->geometry())) << i;
        if (i > 0) {
            EXPECT_GE(rows[i]->y(), rows[i - 1]->geometry().bottom()) << i;
        }
    }
    for (QCheckBox* box : {d.cbPreview, d.cbPointer, d.cbTray, d.cbBlinkRow}) {
        // Right to left is what puts the box on the right of its caption.
        EXPECT_EQ(box->layoutDirection(), Qt::RightToLeft) << box->text().toStdString();
        // The size hint covers box and caption together, so a longer caption or a wider font that
        // would be cut off fails here.
        EXPECT_LE(box->sizeHint().width(), box->width()) << box->text().toStdString();
        EXPECT_GE(box->x(), d.imgLogo->parentWidget()->geometry().right()) << box->text().toStdString();
    }
    for (auto [label, field] :
         {std::pair<QLabel*, QWidget*>{d.Label1, d.spSkill}, {d.Label3, d.spSize}, {d.Label2, d.BGColor}}) {
        // Measures the drawn text and not the label widget, which may be wider than its words and
        // reach under the field.
        EXPECT_LT(label->x() + label->fontMetrics().horizontalAdvance(label->text()), field->x())
            << label->text().toStdString();
        // The point takes its x from the label, so only the height matters: the middle of the
        // field must lie within the label's row.
        EXPECT_TRUE(label->geometry().contains(QPoint(label->x(), field->geometry().center().y())))
            << label->text().toStdString();
    }
    EXPECT_EQ(d.BGColor->size(), QSize(12, 13));
    EXPECT_EQ(d.imgLogo->pixmap().size(), QSize(40, 40));
    EXPECT_GT(d.btnCancel->y(), d.BGColor->geometry().bottom());
    EXPECT_EQ(d.btnCancel->y(), d.btnOK->y());
    EXPECT_LT(d.btnCancel->geometry().right(), d.btnOK->x());
    EXPECT_TRUE(d.rect().contains(d.btnOK->geometry()));
}

// Values go in through the setters and must come out the same, apart from a level below the
// field's minimum.
TEST(OptionsDialog, ShowsTheLoadedValuesAndGivesThemBack)
{
    struct Case {
        bool Preview, Pointer, Tray, Blink;
        int Level, Size;
        ColorRef Color;
        // What the number fields show. It differs from Level in one case only, where 0 is raised
        // to the minimum of 1.
        int ShownLevel, ShownSize;
    };
    const Case cases[] = {
        {true, false, true, false, 7, 24, Rgb(0, 0, 128), 7, 24},
        {false, true, false, true, 1, 64, Rgb(255, 254, 1), 1, 64},
        // A hand-edited level of 0 shows as 1; a system colour comes back as stored.
        {true, true, true, true, 0, 15, SystemColorRef(SystemColor::ButtonFace), 1, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Level);
        TfrmOpts d(nullptr);
        d.cbPreview->setChecked(c.Preview);
        d.cbPointer->setChecked(c.Pointer);
        d.spSkill->SetValue(c.Level);
        d.cbTray->setChecked(c.Tray);
        d.BGColor->SetColor(c.Color);
        d.cbBlinkRow->setChecked(c.Blink);
        d.spSize->SetValue(c.Size);

        EXPECT_EQ(d.spSkill->text(), QString::number(c.ShownLevel));
        EXPECT_EQ(d.cbPreview->isChecked(), c.Preview);
        EXPECT_EQ(d.cbPointer->isChecked(), c.Pointer);
        EXPECT_EQ(d.spSkill->Value(), c.ShownLevel);
        EXPECT_EQ(d.cbTray->isChecked(), c.Tray);
        // Color returns the reference as it was set and not the resolved colour. Otherwise saving
        // would turn a system colour into a fixed one.
        EXPECT_EQ(d.BGColor->Color(), c.Color);
        EXPECT_EQ(d.cbBlinkRow->isChecked(), c.Blink);
        EXPECT_EQ(d.spSize->Value(), c.ShownSize);

        // The swatch shows the colour itself, a system colour resolved.
        const ColorRef shown = ResolveColor(c.Color);
        // grab paints the widget into a pixmap by itself, so the dialog need not be on the screen.
        const QImage swatch = d.BGColor->grab().toImage();
        ASSERT_EQ(swatch.size(), QSize(12, 13));
        // First pixel, middle and last pixel of the 12 by 13 swatch, so a border drawn around it
        // would be noticed.
        for (const QPoint& at : {QPoint(0, 0), QPoint(6, 6), QPoint(11, 12)}) {
            EXPECT_EQ(swatch.pixelColor(at), QColor(RedOf(shown), GreenOf(shown), BlueOf(shown)))
                << at.x() << "," << at.y();
        }
    }
}

TEST(OptionsDialog, SaveAcceptsAndCancelRejects)
{
    // Act receives the dialog as a parameter, because the table is filled before the dialogs
    // exist.
    struct Case {
        const char* Name;
        std::function<void(TfrmOpts&)> Act;
        int Result;
    };
    const Case cases[] = {
        {"click Save", [](TfrmOpts& d) { QTest::mouseClick(d.btnOK, Qt::LeftButton); }, QDialog::Accepted},
        {"click Cancel", [](TfrmOpts& d) { QTest::mouseClick(d.btnCancel, Qt::LeftButton); }, QDialog::Rejected},
        {"Enter", [](TfrmOpts& d) { QTest::keyClick(d.btnOK, Qt::Key_Return); }, QDialog::Accepted},
        {"Enter on a check box", [](TfrmOpts& d) { QTest::keyClick(d.cbTray, Qt::Key_Return); }, QDialog::Accepted},
        {"Esc", [](TfrmOpts& d) { QTest::keyClick(d.btnOK, Qt::Key_Escape); }, QDialog::Rejected},
        {"Esc in a number field", [](TfrmOpts& d) { QTest::keyClick(d.spSize, Qt::Key_Escape); }, QDialog::Rejected},
        {"Alt+S", [](TfrmOpts& d) { PressInActiveWindow(d, d.cbPreview, Qt::Key_S, Qt::AltModifier); },
         QDialog::Accepted},
        {"Alt+C", [](TfrmOpts& d) { PressInActiveWindow(d, d.cbPreview, Qt::Key_C, Qt::AltModifier); },
         QDialog::Rejected},
        // A close button that a desktop adds to the title bar all the same.
        {"close from the title bar", [](TfrmOpts& d) { d.close(); }, QDialog::Rejected},
    };
    for (const Case& c : cases) {
        TfrmOpts d(nullptr);
        // A modal run does not return until something closes the dialog, so the action is passed
        // in as a callback. A fresh dialog per case keeps an earlier result from being taken for
        // the new one.
        EXPECT_EQ(RunModal(d, [&] { c.Act(d); }), c.Result) << c.Name;
    }
}

// The player types past the bounds and presses Enter at once: the dialog
// saves the nearest bounds.
TEST(OptionsDialog, EnterInANumberFieldSavesTheCorrectedValue)
{
    // InSkill picks the field to type in. Skill and Size are the expected values of both fields,
    // so a change to the field that was not touched fails as well.
    struct Case {
        bool InSkill;
        const char* Typed;
        int Skill, Size;
    };
    // The fields start at 4 and 30. Typing 99 as the level gives 10 and leaves 30 alone, typing
    // 640 as the size gives 64, and an emptied size field gives its minimum of 15.
    const Case cases[] = {{true, "99", 10, 30},
                          {false, "5", 4, 15},
                          {true, "0", 1, 30},
                          {false, "", 4, 15},
                          {false, "640", 4, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        TfrmOpts d(nullptr);
        d.spSkill->SetValue(4);
        d.spSize->SetValue(30);
        SpinEdit* field = c.InSkill ? d.spSkill : d.spSize;
        const int result = RunModal(d, [&] {
            field->setFocus();
            // The old number has to go first, or the typed digits would join it. For the empty
            // case this deletion is the whole input, as keyClicks then sends nothing.
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
            QTest::keyClicks(field, QString::fromLatin1(c.Typed));
            // Enter comes while the field still has the focus, so the correction cannot wait for
            // the focus to leave.
            QTest::keyClick(field, Qt::Key_Return);
        });
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(d.spSkill->Value(), c.Skill);
        EXPECT_EQ(d.spSize->Value(), c.Size);
    }
}

// Puts a chooser in place that answers with answer_ and records how it was called, so no colour
// dialog opens and waits.
class ColorChooserTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetColorChooser([this](QWidget* owner, const QColor& initial) {
            owners_.push_back(owner);
            initials_.push_back(initial);
            return answer_;
        });
    }
    // The installed function holds a pointer to this fixture, so it must be taken out before the
    // fixture is destroyed.
    void TearDown() override { SetColorChooser({}); }

    // Empty unless a test sets it, and empty means that the player cancelled.
    std::optional<QColor> answer_;
    std::vector<QWidget*> owners_;
    std::vector<QColor> initials_;
};

TEST_F(ColorChooserTest, APressOnTheSwatchChoosesItsColour)
{
    struct Case {
        Qt::MouseButton Button;
        std::optional<QColor> Answer;
        ColorRef Expected;
    };
    // Not black, so that a chooser wrongly preset with the swatch's colour can be told from one
    // that starts at black.
    const ColorRef start = Rgb(0, 0, 128);
    const Case cases[] = {
        {Qt::LeftButton, QColor(10, 20, 30), Rgb(10, 20, 30)},
        {Qt::RightButton, QColor(255, 0, 0), Rgb(255, 0, 0)},
        {Qt::MiddleButton, QColor(0, 255, 255), Rgb(0, 255, 255)},
        {Qt::LeftButton, std::nullopt, start},  // cancelled
    };
    for (const Case& c : cases) {
        TfrmOpts d(nullptr);
        d.BGColor->SetColor(start);
        answer_ = c.Answer;
        // The fixture lives through the whole loop and its lists keep growing, so they are emptied
        // to make the single entry below belong to this press.
        initials_.clear();
        owners_.clear();
        QTest::mousePress(d.BGColor, c.Button, {}, QPoint(6, 6));
        ASSERT_EQ(initials_.size(), 1u);
        // The chooser is opened over the dialog itself, not over the swatch.
        EXPECT_EQ(owners_[0], &d);
        // Never preset with the swatch's colour.
        EXPECT_EQ(initials_[0], QColor(0, 0, 0));
        EXPECT_EQ(d.BGColor->Color(), c.Expected);
        const ColorRef shown = c.Expected;
        EXPECT_EQ(d.BGColor->grab().toImage().pixelColor(6, 6), QColor(RedOf(shown), GreenOf(shown), BlueOf(shown)));
    }
}

// Within one dialog the chooser keeps its own colour; a cancel does not
// change it, and a new dialog starts from black again.
TEST_F(ColorChooserTest, TheChooserRemembersItsColourOnlyWithinOneDialog)
{
    {
        // Three presses, one answered and two cancelled. The second must be offered the colour
        // chosen in the first, and the third shows that the cancel in between did not reset it.
        TfrmOpts d(nullptr);
        answer_ = QColor(1, 2, 3);
        d.BGColorMouseDown(Qt::LeftButton);
        answer_ = std::nullopt;
        d.BGColorMouseDown(Qt::LeftButton);
        d.BGColorMouseDown(Qt::LeftButton);
        EXPECT_EQ(d.BGColor->Color(), Rgb(1, 2, 3));
    }
    TfrmOpts next(nullptr);
    // The new swatch is neither black nor the colour chosen before, so a black preset can come
    // from neither source. The answer is still empty, so this press is a cancel too.
    next.BGColor->SetColor(Rgb(9, 9, 9));
    next.BGColorMouseDown(Qt::LeftButton);
    const std::vector<QColor> expected = {QColor(0, 0, 0), QColor(1, 2, 3), QColor(1, 2, 3), QColor(0, 0, 0)};
    EXPECT_EQ(initials_, expected);
}

using OptionsHelpTest = ShellOpenRecorder;

TEST_F(OptionsHelpTest, F1OnTheDialogAndItsControlsOpensTheHelpFile)
{
    TfrmOpts d(nullptr);
    d.show();
    const std::vector<QWidget*> targets = {&d,       d.btnOK,     d.cbPreview,  d.spSkill,  d.cbTray,
                                           d.spSize, d.cbPointer, d.cbBlinkRow, d.btnCancel};
    for (QWidget* target : targets) {
        // Starts the count again for the next control, so that one missing opening cannot be
        // hidden by a double one elsewhere.
        opened_.clear();
        QTest::keyClick(target, Qt::Key_F1);
        // Exactly one opening is asked for, because a key handled by the control and again by the
        // dialog would open the help twice.
        EXPECT_EQ(HelpOpenings(), 1) << target->metaObject()->className() << " "
                                     << target->property("text").toString().toStdString();
        EXPECT_EQ(opened_.size(), 1u);
    }
    EXPECT_TRUE(d.isVisible());
}

TEST_F(OptionsHelpTest, OtherKeysOpenNothingAndDoNotClose)
{
    TfrmOpts d(nullptr);
    d.show();
    for (Qt::Key key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_H, Qt::Key_Up}) {
        QTest::keyClick(d.btnOK, key);
        // The keys go to a button and to a number field, since a child can use up a key before the
        // dialog sees it.
        QTest::keyClick(d.spSkill, key);
    }
    EXPECT_TRUE(opened_.empty());
    EXPECT_TRUE(d.isVisible());
}

}  // namespace
}  // namespace zelvik
