/*
 * Checks how hint texts become tool tips: HintToToolTip keeps what stands before the first bar and
 * turns each CR, LF or CRLF into one line feed, while PlainToolTip makes text that looks like
 * markup appear as typed.
 */
#include "Hints.h"

#include <gtest/gtest.h>

#include "ShownToolTip.h"

namespace zelvik {
namespace {

TEST(HintToToolTip, ShowsThePartBeforeTheBarSplitIntoLines)
{
    struct Case {
        const char* Hint;
        const char* ToolTip;
    };
    // CRLF has to count as one break: two of them in a row give two line feeds, not four. A break
    // just before the bar is kept.
    const Case cases[] = {
        {"", ""},
        {"close this rarely displayed window..|", "close this rarely displayed window.."},
        {"no bar at all", "no bar at all"},
        {"shown|long text|more", "shown"},
        {"|only the long text", ""},
        {"the world should know your name,\r\nso enter it... ;-)|",
         "the world should know your name,\nso enter it... ;-)"},
        {"a\rb\nc\r\nd|", "a\nb\nc\nd"},
        {"two\r\n\r\nbreaks|", "two\n\nbreaks"},
        {"line\r\n|after|", "line\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HintToToolTip(QString::fromLatin1(c.Hint)), QString::fromLatin1(c.ToolTip)) << c.Hint;
    }
}

TEST(PlainToolTip, ShowsEveryCharacterAsWritten)
{
    const char* const texts[] = {
        "plain name",          "<u>Eve</u>", "\"<b>hi</b> & bye\"", "<i>two</i>\nlines",
        "  <p>  spaced  </p>", "a < b",      "&amp; stays &amp;",   "<!-- hidden -->",
    };
    for (const char* text : texts) {
        const QString original = QString::fromLatin1(text);
        EXPECT_EQ(test::ShownToolTip(PlainToolTip(original)), original) << text;
        // The added bar is cut off again, so both functions must display the same text.
        EXPECT_EQ(test::ShownToolTip(HintToToolTip(original + QLatin1Char('|'))), original) << text;
    }
}

TEST(PlainToolTip, LeavesTextThatCannotBeTakenForMarkupUnchanged)
{
    // Compares the returned string itself, not its display: "a < b" must come back unescaped
    // despite its bracket.
    for (const char* text : {"Zelvik '2000 paused at 7 points .. double-click icon to revive!", "a < b", ""}) {
        EXPECT_EQ(PlainToolTip(QString::fromLatin1(text)), QString::fromLatin1(text));
    }
}

}  // namespace
}  // namespace zelvik
