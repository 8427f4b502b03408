/*
 * Checks message boxes along two routes. With a hook set, ShowMessageBox hands kind, caption and
 * text to it and returns its answer; with none, it runs a real modal box. CreateMessageBox is
 * tested separately for what the box looks like and how it reacts to being closed. The hook
 * outlives a single call and isn't tied to an object, so the fixture sets it before each of its
 * tests and clears it afterwards.
 */
#include "MessageBoxes.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <vector>

namespace zelvik {
namespace {

// Holds copies of the strings, because the hook gets them by reference and the tests read them
// after the call has returned.
struct Shown {
    MessageBoxKind Kind;
    QString Caption;
    QString Text;
};

class MessageBoxesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The lambda reads answer_ through this at the time of the call, so a test can change the
        // answer without setting the hook again.
        SetMessageBoxHook([this](MessageBoxKind kind, const QString& caption, const QString& text) {
            shown_.push_back({kind, caption, text});
            return answer_;
        });
    }
    // Runs even when an ASSERT ends the test early. A hook left in place would point into a
    // destroyed fixture.
    void TearDown() override { SetMessageBoxHook({}); }

    std::vector<Shown> shown_;
    bool answer_ = true;
};

TEST_F(MessageBoxesTest, HookReceivesKindCaptionAndTextOfEveryKind)
{
    ShowMessageBox(nullptr, MessageBoxKind::Error, "Error saving program configuration!");
    ShowMessageBox(nullptr, MessageBoxKind::Information, "info");
    ShowMessageBox(nullptr, MessageBoxKind::Confirm, "Quit Zelvik '2000 ?");
    ShowMessageBox(nullptr, MessageBoxKind::Plain, "Screenshot successfully saved to /x/HiScore.Bmp !");

    // ASSERT, not EXPECT: with fewer records the indexing below would run past the end of the
    // vector.
    ASSERT_EQ(shown_.size(), 4u);
    EXPECT_EQ(shown_[0].Kind, MessageBoxKind::Error);
    EXPECT_EQ(shown_[0].Caption, "Error");
    EXPECT_EQ(shown_[0].Text, "Error saving program configuration!");
    EXPECT_EQ(shown_[1].Kind, MessageBoxKind::Information);
    EXPECT_EQ(shown_[1].Caption, "Information");
    EXPECT_EQ(shown_[2].Kind, MessageBoxKind::Confirm);
    EXPECT_EQ(shown_[2].Caption, "Confirm");
    EXPECT_EQ(shown_[2].Text, "Quit Zelvik '2000 ?");
    EXPECT_EQ(shown_[3].Kind, MessageBoxKind::Plain);
    // A Plain box has no caption of its own and takes the application's name.
    EXPECT_EQ(shown_[3].Caption, QCoreApplication::applicationName());
}

TEST_F(MessageBoxesTest, ConfirmReturnsTheAnswer)
{
    answer_ = true;
    EXPECT_TRUE(ShowMessageBox(nullptr, MessageBoxKind::Confirm, "?"));
    answer_ = false;
    EXPECT_FALSE(ShowMessageBox(nullptr, MessageBoxKind::Confirm, "?"));
}

// Each hook writes into a record of its own: a hook that stayed after the
// clearing would show up in the first.
TEST_F(MessageBoxesTest, ClearedHookIsNotCalledAgain)
{
    SetMessageBoxHook({});
    // Without a hook the real box comes up; it is closed as soon as it is there.
    bool boxCameUp = false;
    QTimer closer;
    // A modal box keeps ShowMessageBox from returning until it is closed, so the closing has to
    // come from a timer that already runs when the box opens.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // A tick may come before the box is up. The cast then gives null, and the repeating timer
        // tries again a millisecond later.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxCameUp = true;
            box->done(0);
        }
    });
    closer.start(1);
    ShowMessageBox(nullptr, MessageBoxKind::Error, "x");
    // Stops the ticks so that no later event loop in this test closes a box.
    closer.stop();
    EXPECT_TRUE(boxCameUp);
    EXPECT_TRUE(shown_.empty());

    std::vector<Shown> second;
    SetMessageBoxHook([&second](MessageBoxKind kind, const QString& caption, const QString& text) {
        second.push_back({kind, caption, text});
        return true;
    });
    ShowMessageBox(nullptr, MessageBoxKind::Error, "y");
    EXPECT_TRUE(shown_.empty());
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].Text, "y");
}

// Sorts the texts so that the comparison doesn't depend on the order in which the box lists its
// buttons. The ampersand marks the shortcut letter and is part of the text: "&No" comes before
// "&Yes".
QStringList ButtonTexts(const QMessageBox& box)
{
    QStringList texts;
    for (QAbstractButton* button : box.buttons()) {
        texts << button->text();
    }
    texts.sort();
    return texts;
}

// The real box, built but never shown.
TEST(CreateMessageBox, CaptionIconAndButtonsByKind)
{
    struct Case {
        MessageBoxKind Kind;
        QString Caption;
        QMessageBox::Icon Icon;
        QStringList Buttons;  // sorted
        QString Default;
    };
    const Case cases[] = {
        {MessageBoxKind::Error, "Error", QMessageBox::Critical, {"OK"}, "OK"},
        {MessageBoxKind::Information, "Information", QMessageBox::Information, {"OK"}, "OK"},
        {MessageBoxKind::Confirm, "Confirm", QMessageBox::Question, {"&No", "&Yes"}, "&Yes"},
        {MessageBoxKind::Plain, QCoreApplication::applicationName(), QMessageBox::NoIcon, {"OK"}, "OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Caption.toStdString());
        const auto box = CreateMessageBox(nullptr, c.Kind, "the text");
        EXPECT_EQ(box->windowTitle(), c.Caption);
        EXPECT_EQ(box->text(), "the text");
        EXPECT_EQ(box->icon(), c.Icon);
        EXPECT_EQ(ButtonTexts(*box), c.Buttons);
        // The next line dereferences the pointer, so a box without a default button must end the
        // test here.
        ASSERT_NE(box->defaultButton(), nullptr);
        EXPECT_EQ(box->defaultButton()->text(), c.Default);
    }
}

// A close button in the title bar, offered to the message boxes (and added
// by some desktops to every box), gives the safe answer: No to a question.
TEST(CreateMessageBox, ClosedFromItsTitleBarAnswersNo)
{
    const auto box = CreateMessageBox(nullptr, MessageBoxKind::Confirm, "Quit?");
    EXPECT_TRUE(box->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(box->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(box->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(box->windowType(), Qt::Dialog);
    // Unlike a modal run, show() returns at once and the test can close the box itself.
    // QMessageBox settles which button stands for escape when it is shown, so closing it unshown
    // would prove nothing.
    box->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(box->isVisible());
    box->close();
    // Closing presses no button, yet the box must report one: its escape button, here the one with
    // the No role.
    ASSERT_NE(box->clickedButton(), nullptr);
    EXPECT_EQ(box->buttonRole(box->clickedButton()), QMessageBox::NoRole);
}

}  // namespace
}  // namespace zelvik
