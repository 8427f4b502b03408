/*
 * Tests a tray icon component: how mouse messages reach its handlers or popup menu, and how its
 * icon and hint get into the notification area. Messages go in either directly through
 * TrayWndProc() or as activations of Area(), which are queued and need sendPostedEvents() before
 * their handlers run. The fixture's handlers append names to a shared list, so the tests check
 * order as well as occurrence. Icon and hint are only settings until AddIcon() shows them.
 */
#include "Traybar.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QPixmap>
#include <memory>
#include <string>
#include <vector>

namespace zelvik {
namespace {

QIcon FilledIcon(Qt::GlobalColor color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return QIcon(pixmap);
}

// Samples a pixel in the middle, which is enough because the test icons have a single colour.
QRgb IconColor(const QIcon& icon)
{
    return icon.pixmap(16, 16).toImage().pixel(8, 8);
}

// Supplies a fresh component with three recording handlers for each test. A test that deletes the
// component must also clear tray_.
class TraybarTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Forces the notification area to count as present, so the results do not depend on the
        // desktop running the tests.
        NotifyArea::OverrideAvailability(true);
        tray_ = new TTraybar(&owner_);
        tray_->Onclick = Recorder("click");
        tray_->OnDblClick = Recorder("dblclick");
        tray_->OnRightClick = Recorder("rightclick");
    }
    // Lifts the override so that it does not carry over into later tests. This runs before the
    // fixture's members are destroyed.
    void TearDown() override { NotifyArea::OverrideAvailability(std::nullopt); }

    // The name is captured by copy because the handler outlives this call. Each call also checks
    // that the component passes itself as sender.
    TTraybar::TNotifyEvent Recorder(const std::string& name)
    {
        return [this, name](TTraybar* sender) {
            EXPECT_EQ(sender, tray_);
            events_.push_back(name);
        };
    }

    QObject owner_;
    TTraybar* tray_ = nullptr;
    std::vector<std::string> events_;
};

TEST_F(TraybarTest, MouseMessagesCallTheirEvents)
{
    struct Case {
        int Message;
        std::vector<std::string> Events;
    };
    const Case cases[] = {
        {0x0201, {"click"}},
        {0x0203, {"dblclick"}},
        {0x0205, {"rightclick"}},
        // Moves, other buttons, the right double-click, the callback number itself.
        {0x0200, {}},
        {0x0202, {}},
        {0x0204, {}},
        {0x0206, {}},
        {0x0207, {}},
        {TTraybar::CallbackMessage, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Message);
        // The list grows with every event, so it is emptied to keep one case from seeing the
        // events of the case before.
        events_.clear();
        tray_->TrayWndProc(c.Message);
        EXPECT_EQ(events_, c.Events);
    }
}

TEST_F(TraybarTest, UnassignedEventsAreSkipped)
{
    tray_->Onclick = nullptr;
    tray_->OnDblClick = nullptr;
    tray_->TrayWndProc(0x0201);
    tray_->TrayWndProc(0x0203);
    EXPECT_TRUE(events_.empty());
}

TEST_F(TraybarTest, DoubleClickOnTheIconReportsTheClickFirst)
{
    tray_->Area().Activate(QSystemTrayIcon::Trigger);
    tray_->Area().Activate(QSystemTrayIcon::DoubleClick);
    // Delivers the queued messages now, without running an event loop.
    QCoreApplication::sendPostedEvents();
    // A click is reported once, ahead of the double-click. HandlerMayFreeTheComponent expects the
    // same pair from a DoubleClick activation alone.
    EXPECT_EQ(events_, (std::vector<std::string>{"click", "dblclick"}));
}

TEST_F(TraybarTest, RightButtonPopsUpTheMenuOnlyWithoutHandler)
{
    QMenu menu;
    menu.addAction("Revive");
    tray_->PopupMenu = &menu;

    tray_->TrayWndProc(0x0205);
    EXPECT_EQ(events_, std::vector<std::string>{"rightclick"});
    EXPECT_FALSE(menu.isVisible()) << "the handler has the right button";

    tray_->OnRightClick = nullptr;
    tray_->TrayWndProc(0x0205);
    EXPECT_TRUE(menu.isVisible());
    // An open popup would still be the active one when later checks ask for it.
    menu.hide();
}

TEST_F(TraybarTest, RightButtonWithNeitherHandlerNorMenuDoesNothing)
{
    tray_->OnRightClick = nullptr;
    tray_->TrayWndProc(0x0205);
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // A menu freed by its owner is no longer popped up.
    auto menu = std::make_unique<QMenu>();
    tray_->PopupMenu = menu.get();
    // The menu is destroyed while still assigned, so PopupMenu has to notice this; a plain pointer
    // would dangle at the next right click.
    menu.reset();
    tray_->TrayWndProc(0x0205);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(TraybarTest, FillIconDataTakesTheIconAndUpTo63CharactersOfTheHint)
{
    struct Case {
        QString Hint;
        QString Tip;
    };
    // The two hints differ only by one more digit in the score, which puts them on either side of
    // the limit: 63 characters stay whole, while 64 lose the final exclamation mark. The score
    // 1234 gives 66 characters, so the last three are cut.
    const QString hint63 = "Zelvik '2000 paused at 7 points .. double-click icon to revive!";
    const QString hint64 = "Zelvik '2000 paused at 10 points .. double-click icon to revive!";
    const Case cases[] = {
        {"", ""},
        {"short", "short"},
        {hint63, hint63},
        {hint64, hint64.left(63)},
        {"Zelvik '2000 paused at 1234 points .. double-click icon to revive!",
         "Zelvik '2000 paused at 1234 points .. double-click icon to revi"},
    };
    // The boundary cases mean something only if this text is exactly 63 characters long.
    ASSERT_EQ(hint63.size(), 63);
    tray_->AssignIcon(FilledIcon(Qt::red));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Hint.toStdString());
        tray_->Hint = c.Hint;
        // The hint is copied into the icon data by this call, so it must follow each change of
        // Hint.
        tray_->FillIconData();
        EXPECT_EQ(tray_->IconData().Tip, c.Tip);
        EXPECT_EQ(IconColor(tray_->IconData().Icon), qRgb(255, 0, 0));
    }
}

TEST_F(TraybarTest, AddAndDeleteFollowTheNotificationArea)
{
    EXPECT_FALSE(tray_->DeleteIcon()) << "nothing shown after creation";
    tray_->Hint = "first";
    EXPECT_TRUE(tray_->AddIcon());
    // Adding an icon that is already shown fails, just as deleting one that is not shown does
    // below.
    EXPECT_FALSE(tray_->AddIcon());
    EXPECT_EQ(tray_->Area().ShownTip(), "first");
    EXPECT_TRUE(tray_->DeleteIcon());
    EXPECT_FALSE(tray_->DeleteIcon());
    EXPECT_FALSE(tray_->Area().IsShown());

    // Without a notification area AddIcon() reports failure and leaves nothing marked as shown.
    NotifyArea::OverrideAvailability(false);
    EXPECT_FALSE(tray_->AddIcon());
    EXPECT_FALSE(tray_->Area().IsShown());
}

TEST_F(TraybarTest, ShownIconChangesOnlyThroughDeleteAndAdd)
{
    tray_->AssignIcon(FilledIcon(Qt::red));
    tray_->Hint = "old";
    ASSERT_TRUE(tray_->AddIcon());

    tray_->AssignIcon(FilledIcon(Qt::blue));
    tray_->Hint = "new";
    // The failed add must not pass on the new settings: the shown tip and icon stay as they were
    // when the icon was added.
    EXPECT_FALSE(tray_->AddIcon());
    EXPECT_EQ(tray_->Area().ShownTip(), "old");
    EXPECT_EQ(IconColor(tray_->Area().ShownIcon()), qRgb(255, 0, 0));

    // Deleting first is what lets the following add succeed and pick up the new hint and picture.
    ASSERT_TRUE(tray_->DeleteIcon());
    ASSERT_TRUE(tray_->AddIcon());
    EXPECT_EQ(tray_->Area().ShownTip(), "new");
    EXPECT_EQ(IconColor(tray_->Area().ShownIcon()), qRgb(0, 0, 255));
}

TEST_F(TraybarTest, AssignIconCopiesThePicture)
{
    QIcon given = FilledIcon(Qt::green);
    tray_->AssignIcon(given);
    // Replacing the caller's icon must leave the component's own one green.
    given = FilledIcon(Qt::red);
    EXPECT_EQ(IconColor(tray_->Icon()), qRgb(0, 255, 0));
}

TEST_F(TraybarTest, DestroyedComponentGetsNoQueuedMessages)
{
    tray_->Area().Activate(QSystemTrayIcon::DoubleClick);
    tray_->Area().Activate(QSystemTrayIcon::Context);
    // Both activations are still queued here; the component dies before they are delivered, so
    // none may reach a handler.
    delete tray_;
    tray_ = nullptr;
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(events_.empty());
}

TEST_F(TraybarTest, HandlerMayFreeTheComponent)
{
    tray_->OnDblClick = [this](TTraybar* sender) {
        events_.push_back("dblclick");
        delete sender;
        tray_ = nullptr;
    };
    tray_->Area().Activate(QSystemTrayIcon::DoubleClick);
    // Queued behind the double-click whose handler deletes the component, so this message must be
    // dropped: no rightclick appears in the list.
    tray_->Area().Activate(QSystemTrayIcon::Context);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(events_, (std::vector<std::string>{"click", "dblclick"}));
}

}  // namespace
}  // namespace zelvik
