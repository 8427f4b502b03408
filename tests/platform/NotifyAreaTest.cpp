/*
 * Checks the two halves of NotifyArea. Add and Delete switch between shown and absent and return
 * false when there is nothing to switch; Activate turns tray activations into integer messages,
 * which reach the callback only once posted events are sent. The fixture overrides the
 * availability of the notification area, so the results don't depend on the desktop the tests run
 * on.
 */
#include "NotifyArea.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QPixmap>
#include <vector>

namespace zelvik {
namespace {

QIcon RedIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

class NotifyAreaTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The override is static and so shared by all areas, which is why TearDown has to take it
        // back.
        NotifyArea::OverrideAvailability(true);
        area_.SetCallback([this](int message) { messages_.push_back(message); });
    }
    void TearDown() override { NotifyArea::OverrideAvailability(std::nullopt); }

    NotifyArea area_;
    std::vector<int> messages_;
};

TEST_F(NotifyAreaTest, AddWhileShownAndDeleteWhileAbsentAreRefused)
{
    EXPECT_FALSE(area_.Delete()) << "nothing shown yet";
    EXPECT_TRUE(area_.Add(RedIcon(), "first"));
    // The refused add brings a null icon and another tip, so if either were taken over, the checks
    // below would notice.
    EXPECT_FALSE(area_.Add(QIcon(), "second"));
    EXPECT_TRUE(area_.IsShown());
    EXPECT_EQ(area_.ShownTip(), "first") << "a refused add changes nothing";
    EXPECT_FALSE(area_.ShownIcon().isNull());

    EXPECT_TRUE(area_.Delete());
    EXPECT_FALSE(area_.Delete());
    EXPECT_FALSE(area_.IsShown());
    EXPECT_TRUE(area_.Add(RedIcon(), "again"));
    EXPECT_EQ(area_.ShownTip(), "again");
}

TEST_F(NotifyAreaTest, TipIsCutTo63Characters)
{
    struct Case {
        int Length;
        int Shown;
    };
    for (const Case c : {Case{0, 0}, Case{62, 62}, Case{63, 63}, Case{64, 63}, Case{200, 63}}) {
        SCOPED_TRACE(c.Length);
        QString tip;
        for (int i = 0; i < c.Length; ++i) {
            // The letters cycle, so a tip cut at the wrong end differs: of 64 characters the first
            // 63 run from a to k, the last 63 from b to l.
            tip += QChar(u'a' + i % 26);
        }
        ASSERT_TRUE(area_.Add(RedIcon(), tip));
        EXPECT_EQ(area_.ShownTip(), tip.left(c.Shown));
        // Without this the next length's Add would be refused, as the icon would still be shown.
        ASSERT_TRUE(area_.Delete());
    }
}

TEST(NotifyAreaCutTip, KeepsSurrogatePairsWhole)
{
    // 62 letters, then a character outside the basic plane at 63 and 64.
    const QString tip = QString(62, u'x') + QString::fromUtf8("\xF0\x9F\x90\xA2") + "tail";
    // The character takes two UTF-16 units. After 62 letters a cut at 63 would keep just the first
    // unit, so both go and 62 remain; after 61 letters the pair ends exactly at 63 and stays.
    EXPECT_EQ(NotifyArea::CutTip(tip), QString(62, u'x'));
    EXPECT_EQ(NotifyArea::CutTip(QString(61, u'x') + QString::fromUtf8("\xF0\x9F\x90\xA2") + "tail").size(), 63);
}

TEST_F(NotifyAreaTest, WithoutNotificationAreaNothingIsAdded)
{
    NotifyArea::OverrideAvailability(false);
    EXPECT_FALSE(area_.Add(RedIcon(), "tip"));
    EXPECT_FALSE(area_.IsShown());
    EXPECT_FALSE(area_.Delete());
}

// A double-click must follow a click message. Trigger, DoubleClick, DoubleClick gives 0x0201, then
// 0x0203, then both again, since the first double-click has used up the Trigger.
TEST_F(NotifyAreaTest, ActivationsArriveAsMouseMessagesFromTheEventLoop)
{
    using R = QSystemTrayIcon::ActivationReason;
    struct Case {
        const char* Name;
        std::vector<R> Reasons;
        std::vector<int> Messages;
    };
    const Case cases[] = {
        {"click", {R::Trigger}, {0x0201}},
        {"double-click after its first click", {R::Trigger, R::DoubleClick}, {0x0201, 0x0203}},
        {"double-click alone", {R::DoubleClick}, {0x0201, 0x0203}},
        {"second double-click without its own click",
         {R::Trigger, R::DoubleClick, R::DoubleClick},
         {0x0201, 0x0203, 0x0201, 0x0203}},
        {"right button", {R::Context}, {0x0205}},
        {"others", {R::MiddleClick, R::Unknown}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // An area remembers an unused Trigger, so each row gets a fresh one and can't be changed
        // by the row before.
        NotifyArea area;
        std::vector<int> messages;
        area.SetCallback([&messages](int message) { messages.push_back(message); });
        for (const R reason : c.Reasons) {
            area.Activate(reason);
        }
        EXPECT_TRUE(messages.empty()) << "delivered synchronously";
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(messages, c.Messages);
    }
}

TEST_F(NotifyAreaTest, DeletedAreaDeliversNothingStillQueued)
{
    bool called = false;
    auto* area = new NotifyArea;
    area->SetCallback([&called](int) { called = true; });
    area->Activate(QSystemTrayIcon::DoubleClick);
    // Deleted between queueing and delivery, the moment at which a message could still reach a
    // callback whose owner is gone.
    delete area;
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace zelvik
