#include "Hints.h"

#include <gtest/gtest.h>

namespace zelvik {
namespace {

TEST(HintToToolTip, ShowsThePartBeforeTheBarSplitIntoLines)
{
    struct Case {
        const char* Hint;
        const char* ToolTip;
    };
    const Case cases[] = {
        {"", ""},
        {"close this rarely displayed window..|", "close this rarely displayed window.."},
        {"no bar at all", "no bar at all"},
        {"shown|long text|more", "shown"},
        {"|only the long text", ""},
        {"the world should know your name,\r\nso enter it... ;-)|", "the world should know your name,\nso enter it... ;-)"},
        {"a\rb\nc\r\nd|", "a\nb\nc\nd"},
        {"two\r\n\r\nbreaks|", "two\n\nbreaks"},
        {"line\r\n|after|", "line\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HintToToolTip(QString::fromLatin1(c.Hint)), QString::fromLatin1(c.ToolTip)) << c.Hint;
    }
}

}  // namespace
}  // namespace zelvik
