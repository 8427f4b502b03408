/*
 * Checks what adding an entry does to the score file: where it lands, how its text is stored, and
 * what remains when the last step fails or the new list has no check value. The tests prepare a
 * ten-entry list, call Scores.AddEntry, then read the file back as rows or raw bytes and run
 * Scores.Verify. The new list is written to TempFile and then moved over File, so several tests
 * also check that TempFile is gone. The default scores fall from 8000 to 800 in steps of 800, and
 * the expected positions rest on them.
 */
#include <cstdint>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ScoreCheck.h"
#include "ScoresFixture.h"

namespace zelvik::test {
namespace {

using TScoresAddEntryTest = ScoresTest;

struct AddCase {
    const char* what;
    std::int32_t score;
    int position;  // where the new entry lands; 0: the list stays as it was
};

TEST_F(TScoresAddEntryTest, NewEntryTakesThePlaceItsScoreEarns)
{
    const AddCase cases[] = {
        {"above entry 1", 9000, 1},
        {"equal to entry 5 goes directly below it", 4800, 6},
        {"between entries 9 and 10", 1000, 10},
        {"equal to entry 9 takes position 10", 1600, 10},
        {"equal to entry 10 changes nothing", 800, 0},
        {"below entry 10 changes nothing", 10, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is made anew for each case, because the expected positions count on the default
        // scores and not on what an earlier case inserted.
        std::filesystem::remove(File);
        InitFresh();
        std::vector<Row> expected = ReadAll();
        const Row added{"Newcomer", "Got it!", c.score, 7};
        // Positions count from 1 and the list keeps ten entries. For 1000 the position is 10: the
        // row goes in at index 9, the old entry 10 (800) slides to eleventh place and pop_back
        // drops it.
        if (c.position > 0) {
            expected.insert(expected.begin() + (c.position - 1), added);
            expected.pop_back();
        }

        Scores.AddEntry(added.Name, added.Quote, added.Score, 7);

        EXPECT_EQ(ReadAll(), expected);
        // Ten entries and one check record of 104 bytes each: two length bytes, 24 for the name,
        // 70 for the quote, one for the level, three of padding and four for the score.
        EXPECT_EQ(std::filesystem::file_size(File), 1144u);
        EXPECT_TRUE(Scores.Verify());
        EXPECT_FALSE(std::filesystem::exists(TempFile));
    }
    EXPECT_TRUE(Messages.Shown.empty());
}

TEST_F(TScoresAddEntryTest, LaterEntryWithAnEqualScoreStandsLower)
{
    InitFresh();
    // 5000 fits between entry 4 (5600) and entry 5 (4800), so First lands at 5. Second, equal to
    // it, goes below at 6 and pushes the old entry 5 down to 7.
    Scores.AddEntry("First", "", 5000, 5);
    Scores.AddEntry("Second", "", 5000, 6);
    EXPECT_EQ(Read(5).Name, "First");
    EXPECT_EQ(Read(6).Name, "Second");
    EXPECT_EQ(Read(7).Score, 4800);
    EXPECT_TRUE(Scores.Verify());
}

TEST_F(TScoresAddEntryTest, StaleTemporaryFileIsOverwritten)
{
    InitFresh();
    // The leftover is longer than a full list, so writing over it without cutting it first would
    // leave a tail that the size check below would catch.
    WriteBytes(TempFile, Bytes(3000, 0xEE));
    Scores.AddEntry("Winner", "Yay!", 9000, 10);
    EXPECT_EQ(Read(1), (Row{"Winner", "Yay!", 9000, 10}));
    EXPECT_EQ(std::filesystem::file_size(File), 1144u);
    EXPECT_TRUE(Scores.Verify());
    EXPECT_FALSE(std::filesystem::exists(TempFile));
}

// name and quote go into AddEntry as UTF-8; nameBack and quoteBack are what reading the entry
// returns after the trip through the one-byte code page.
struct TextCase {
    const char* what;
    std::string name, quote;
    std::string nameBack, quoteBack;
};

TEST_F(TScoresAddEntryTest, NamesAndQuotesRoundTripThroughSingleBytes)
{
    // An e with acute takes two bytes in UTF-8 but one in the file. The 24-byte name field
    // therefore holds 24 of the 30 characters; a limit counted in UTF-8 bytes would keep only 12.
    std::string eAcute30;
    std::string eAcute24;
    for (int i = 0; i < 30; ++i) {
        eAcute30 += "\xC3\xA9";
        if (i < 24) {
            eAcute24 += "\xC3\xA9";
        }
    }
    const TextCase cases[] = {
        {"too long", std::string(30, 'n'), std::string(80, 'q'), std::string(24, 'n'), std::string(70, 'q')},
        {"empty", "", "", "", ""},
        {"accented", "Zo\xC3\xAB", "Tr\xC3\xA8s bien!", "Zo\xC3\xAB", "Tr\xC3\xA8s bien!"},
        {"outside the code page", "Ann \xF0\x9F\x98\x80", "\xC5\x81ukasz", "Ann ?", "?ukasz"},
        {"the code page's own signs", "5 \xE2\x82\xAC",
         "\xE2\x80\x9CYes\xE2\x80\x9D \xE2\x80\x93 it\xE2\x80\x99s\xE2\x84\xA2", "5 \xE2\x82\xAC",
         "\xE2\x80\x9CYes\xE2\x80\x9D \xE2\x80\x93 it\xE2\x80\x99s\xE2\x84\xA2"},
        {"cut between characters, never inside one", eAcute30, "ok", eAcute24, "ok"},
        {"malformed bytes", "A\xC3", "\xFFok", "A?", "?ok"},
    };
    InitFresh();
    std::int32_t score = 9000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each score is one higher than the last (9001, 9002 and so on), so the newest entry is
        // the one found at position 1. With equal scores it would land below its predecessor.
        Scores.AddEntry(c.name, c.quote, ++score, 4);
        EXPECT_EQ(Read(1), (Row{c.nameBack, c.quoteBack, score, 4}));
    }
    EXPECT_TRUE(Scores.Verify());
}

TEST_F(TScoresAddEntryTest, TextIsStoredOneBytePerCharacter)
{
    InitFresh();
    Scores.AddEntry("Zo\xC3\xAB", "\xC3\xA9\xE2\x82\xAC", 9000, 3);
    // 9000 beats the default best, so the new entry is the first record and its field offsets
    // serve directly as file offsets.
    const Bytes bytes = ReadBytes(File);
    EXPECT_EQ(bytes[ScoreEntry::NameLengthAt], 3);
    EXPECT_EQ(bytes[ScoreEntry::NameAt + 2], 0xEB);
    EXPECT_EQ(bytes[ScoreEntry::QuoteLengthAt], 2);
    EXPECT_EQ(bytes[ScoreEntry::QuoteAt], 0xE9);
    EXPECT_EQ(bytes[ScoreEntry::QuoteAt + 1], 0x80);  // the euro sign of the Western code page
    // A record the program builds starts from zero bytes.
    EXPECT_EQ(bytes[ScoreEntry::NameAt + 3], 0);
    EXPECT_EQ(bytes[ScoreEntry::PaddingAt], 0);
}

TEST_F(TScoresAddEntryTest, CrashBeforeTheRenameLeavesTheOldListIntact)
{
    InitFresh();
    const Bytes before = ReadBytes(File);
    bool called = false;
    // OnReplace takes the place of the rename. The return type must be spelled out, since a body
    // that only throws would otherwise be deduced as returning void.
    Scores.OnReplace = [&](const std::filesystem::path& from, const std::filesystem::path& to) -> std::error_code {
        called = true;
        EXPECT_EQ(from, TempFile);
        EXPECT_EQ(to, File);
        EXPECT_EQ(std::filesystem::file_size(from), 1144u);  // complete and closed
        throw std::runtime_error("power cut");
    };

    EXPECT_THROW(Scores.AddEntry("Lost", "", 9000, 9), std::runtime_error);
    // Another runtime_error thrown before the replace step would also satisfy the check above; the
    // flag shows that the hook was reached.
    EXPECT_TRUE(called);
    EXPECT_EQ(ReadBytes(File), before);
    EXPECT_TRUE(Scores.Verify());
    EXPECT_EQ(Read(1).Score, 8000);
}

// A list that passes Verify, and a new score whose list would have no
// defined check value: writing it would make the next start reset the
// whole hall of fame.
struct UncheckableCase {
    const char* name;
    std::int32_t best;
    std::int32_t added;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it the parameter would be printed as raw bytes.
void PrintTo(const UncheckableCase& c, std::ostream* out)
{
    *out << c.name;
}

class TScoresUncheckableListTest : public ScoresTest, public ::testing::WithParamInterface<UncheckableCase> {};

TEST_P(TScoresUncheckableListTest, IsRefusedAndTheOldListStays)
{
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    std::vector<std::int32_t> scores(10, 0);
    // With best 30 the sum is 2,147,483,617; its logarithm term adds about 21.49, which still
    // fits. Adding 10 brings the rounded value to 2,147,483,648, one past the range. With best
    // 100, adding 200 wraps the sum to a negative number, which has no logarithm.
    scores[0] = Max - GetParam().best;
    WriteScores(scores, CheckValue(scores[0]).value());
    ASSERT_TRUE(Scores.Verify());
    const Bytes before = ReadBytes(File);

    // The exception is caught by hand because its message is examined too: it has to name the
    // score file.
    try {
        Scores.AddEntry("Overflow", "", GetParam().added, 10);
        ADD_FAILURE() << "the list was accepted";
    } catch (const ScoresRangeError& error) {
        EXPECT_NE(std::string(error.what()).find(File.string()), std::string::npos) << error.what();
    }
    EXPECT_EQ(ReadBytes(File), before);
    EXPECT_FALSE(std::filesystem::exists(TempFile));
    EXPECT_TRUE(Scores.Verify());
    EXPECT_TRUE(Messages.Shown.empty());
}

// best is how far entry 1 lies below the largest score; the others are 0.
INSTANTIATE_TEST_SUITE_P(Sums, TScoresUncheckableListTest,
                         ::testing::Values(UncheckableCase{"RoundedPastThe32BitRange", 30, 10},
                                           UncheckableCase{"WrappingToANegative", 100, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zelvik::test
