/*
 * Checks the life of the score file apart from adding entries: Init creates the default list,
 * Verify recomputes the check value from the ten scores and compares it with record 11, and
 * RecoverDamage replaces a damaged file. Verify resets a file of the wrong size itself, with a
 * notice, but for a wrong check value it only returns false and leaves the recovery to its caller.
 * The tests mostly edit raw bytes with PutScore and write them back before calling Verify. What
 * the player would see is collected in Messages.Shown.
 */
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "DefaultScores.h"
#include "ScoreCheck.h"
#include "ScoresFixture.h"

namespace zelvik::test {
namespace {

using TScoresVerifyTest = ScoresTest;

// Both texts are compared to the letter, so a change of wording in the program has to be repeated
// here.
const std::string ResetText = "Sorry, but this new version of Zelvik '2000 requires a reset of your Highscore file.";
const std::string DamagedText = "Sorry, but your HighScore file has been damaged!";

TEST_F(TScoresVerifyTest, InitCreatesTheDefaultListBestFirst)
{
    InitFresh();
    EXPECT_EQ(Scores.FileName, File);
    EXPECT_EQ(Scores.EntryCount, 10);
    ASSERT_EQ(std::filesystem::file_size(File), 1144u);

    // Listed by position, best entry first, which is the reverse of the order in DefaultNames and
    // DefaultQuotes. The fixed lengths notice an edit to those tables that the comparison with the
    // tables themselves would follow silently.
    const std::size_t nameLengths[] = {12, 6, 8, 12, 3, 4, 6, 8, 6, 5};
    const std::size_t quoteLengths[] = {20, 15, 20, 19, 18, 10, 15, 12, 14, 9};
    for (int position = 1; position <= 10; ++position) {
        SCOPED_TRACE(position);
        // Position 1 takes table index 10, with 8000 points and level 10; position 10 takes index
        // 1, with 800 points and level 1.
        const int i = 11 - position;
        const Row row = Read(static_cast<std::uint8_t>(position));
        EXPECT_EQ(row.Name, DefaultNames[static_cast<std::size_t>(i)]);
        EXPECT_EQ(row.Quote, DefaultQuotes[static_cast<std::size_t>(i)]);
        EXPECT_EQ(row.Name.size(), nameLengths[position - 1]);
        EXPECT_EQ(row.Quote.size(), quoteLengths[position - 1]);
        EXPECT_EQ(row.Score, i * 800);
        EXPECT_EQ(row.Level, i);
    }

    const Bytes bytes = ReadBytes(File);
    const std::size_t check = RecordAt(11);
    EXPECT_EQ(bytes[check + ScoreEntry::NameLengthAt], 0);
    EXPECT_EQ(bytes[check + ScoreEntry::QuoteLengthAt], 0);
    EXPECT_EQ(bytes[check + ScoreEntry::LevelAt], 0);
    // 44,000 + ln 45,000 is about 44,010.7, rounded to 44,011; divided by 37 and cut to a whole
    // number, that is 1189.
    EXPECT_EQ(GetScore(bytes, 11), 1189);  // 44,000 points in all
    for (int record = 1; record <= 11; ++record) {
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(bytes[RecordAt(record) + ScoreEntry::PaddingAt + i], 0);
        }
    }
    // One buffer serves every record: entry 2's name (6 characters) is
    // followed by the rest of entry 1's (12), and the check record keeps
    // the texts of the last entry.
    for (std::size_t i = 6; i < 12; ++i) {
        EXPECT_EQ(bytes[RecordAt(2) + ScoreEntry::NameAt + i], bytes[RecordAt(1) + ScoreEntry::NameAt + i]);
    }
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(bytes[check + ScoreEntry::NameAt + i], bytes[RecordAt(10) + ScoreEntry::NameAt + i]);
    }

    EXPECT_TRUE(Scores.Verify());
    EXPECT_TRUE(Messages.Shown.empty());
}

TEST_F(TScoresVerifyTest, InitFailureKeepsEarlierFields)
{
    // The parent folder does not exist, so the file can be neither found nor created there.
    const auto nowhere = Dir / "no such folder" / "Zelvik.dat";
    EXPECT_FALSE(Scores.Init(nowhere, 10));
    EXPECT_TRUE(Scores.FileName.empty());
    EXPECT_EQ(Scores.EntryCount, 0);

    InitFresh();
    // A failed Init must not touch the fields, or an object already working with a good file would
    // lose track of it.
    EXPECT_FALSE(Scores.Init(nowhere, 10));
    EXPECT_EQ(Scores.FileName, File);
    EXPECT_EQ(Scores.EntryCount, 10);
    EXPECT_TRUE(Messages.Shown.empty());
}

TEST_F(TScoresVerifyTest, WrongSizeIsResetOnceWithANotice)
{
    const Bytes reference = DefaultFileBytes();
    // An empty file, one byte too few, and one whole record of 104 bytes too many.
    for (const std::size_t size : {0u, 1143u, 1248u}) {
        SCOPED_TRACE(size);
        Messages.Shown.clear();
        WriteBytes(File, Bytes(size, 0x5A));
        ASSERT_TRUE(Scores.Init(File, 10));  // an existing file is left alone
        ASSERT_EQ(std::filesystem::file_size(File), size);

        // True although the file was wrong on entry: the reset happens inside the call, and the
        // result speaks for the file left afterwards.
        EXPECT_TRUE(Scores.Verify());
        ASSERT_EQ(Messages.Shown.size(), 1u);
        EXPECT_EQ(Messages.Shown[0].first, MessageKind::Information);
        EXPECT_EQ(Messages.Shown[0].second, ResetText);
        EXPECT_EQ(ReadBytes(File), reference);

        // The file now has the right size, so a second call shows no further notice.
        EXPECT_TRUE(Scores.Verify());
        EXPECT_EQ(Messages.Shown.size(), 1u);
    }
}

// detected says whether Verify must return false. It is set where the sum of the scores or the
// stored check value moves.
struct Tamper {
    const char* what;
    std::function<void(Bytes&)> change;
    bool detected;
};

TEST_F(TScoresVerifyTest, OnlyAMovedSumOfScoresIsDetected)
{
    InitFresh();
    const Bytes original = ReadBytes(File);
    const Tamper cases[] = {
        {"entry 5 up by the divisor", [](Bytes& b) { PutScore(b, 5, GetScore(b, 5) + CheckDivisor); }, true},
        {"entry 1 down by the divisor", [](Bytes& b) { PutScore(b, 1, GetScore(b, 1) - CheckDivisor); }, true},
        {"entry 10 up by 100", [](Bytes& b) { PutScore(b, 10, GetScore(b, 10) + 100); }, true},
        {"two entries moving the sum by the divisor",
         [](Bytes& b) {
             // Up by 111 and down by 74, a net 37: the sum becomes 44,037 and its check value
             // 1190, while the file still stores 1189.
             PutScore(b, 2, GetScore(b, 2) + 3 * CheckDivisor);
             PutScore(b, 7, GetScore(b, 7) - 2 * CheckDivisor);
         },
         true},
        {"the check value itself", [](Bytes& b) { PutScore(b, 11, GetScore(b, 11) + 1); }, true},
        {"a name", [](Bytes& b) { b[RecordAt(3) + ScoreEntry::NameAt] = 'X'; }, false},
        {"a quote and its length", [](Bytes& b) { b[RecordAt(4) + ScoreEntry::QuoteLengthAt] = 2; }, false},
        {"a level", [](Bytes& b) { b[RecordAt(6) + ScoreEntry::LevelAt] = 99; }, false},
        {"scores of entries 2 and 9 swapped",
         [](Bytes& b) {
             const std::int32_t second = GetScore(b, 2);
             PutScore(b, 2, GetScore(b, 9));
             PutScore(b, 9, second);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the untouched bytes, so changes do not add up and hide one
        // another.
        Bytes bytes = original;
        c.change(bytes);
        WriteBytes(File, bytes);
        // Swapped scores pass because addition ignores their order; names, quotes and levels pass
        // because they do not enter the sum.
        EXPECT_EQ(Scores.Verify(), !c.detected);
    }
    EXPECT_TRUE(Messages.Shown.empty());
}

// Division by 37 drops the remainder, so here it takes a move of a full divisor to be sure of
// another quotient. A rise of 18 would give 44,029, which still divides to 1189.
TEST_F(TScoresVerifyTest, AnyOneScoreMovedByTheDivisorOrMoreIsDetected)
{
    InitFresh();
    const Bytes original = ReadBytes(File);
    for (int record = 1; record <= 10; ++record) {
        for (const std::int32_t delta : {CheckDivisor, -CheckDivisor, CheckDivisor + 1, 100, -100, 5000}) {
            SCOPED_TRACE(::testing::Message() << "entry " << record << " moved by " << delta);
            Bytes bytes = original;
            PutScore(bytes, record, GetScore(bytes, record) + delta);
            WriteBytes(File, bytes);
            EXPECT_FALSE(Scores.Verify());
        }
    }
}

TEST_F(TScoresVerifyTest, RecoverDamageTellsDeletesAndRecreates)
{
    InitFresh();
    const Bytes reference = ReadBytes(File);
    Bytes bytes = reference;
    PutScore(bytes, 1, 99999);
    // The changed name shows that recovery rebuilds the whole file: putting the score right alone
    // would not restore the reference bytes.
    bytes[RecordAt(1) + ScoreEntry::NameAt] = '#';
    WriteBytes(File, bytes);
    ASSERT_FALSE(Scores.Verify());

    // RecoverDamage is called only after Verify has returned false, the order in which the two
    // belong together.
    Scores.RecoverDamage();
    ASSERT_EQ(Messages.Shown.size(), 1u);
    EXPECT_EQ(Messages.Shown[0].first, MessageKind::Error);
    EXPECT_EQ(Messages.Shown[0].second, DamagedText);
    EXPECT_EQ(ReadBytes(File), reference);
    EXPECT_TRUE(Scores.Verify());
}

// A deletion that fails, or a new file that cannot be made, leaves the
// damaged file, or none, in use: the player is told so in the same box.
struct FailedResetCase {
    const char* name;
    // Stands in for the deletion through OnRemove. The code it returns tells RecoverDamage whether
    // the file is gone: an error ends the reset there, while an empty code lets it go on to create
    // the new file.
    std::function<std::error_code(const std::filesystem::path& file)> remove;
    bool fileStays;
    const char* says;
};

void PrintTo(const FailedResetCase& c, std::ostream* out)
{
    *out << c.name;
}

class TScoresFailedResetTest : public ScoresTest, public ::testing::WithParamInterface<FailedResetCase> {};

TEST_P(TScoresFailedResetTest, SaysSoInTheDamagedBox)
{
    InitFresh();
    Bytes bytes = ReadBytes(File);
    PutScore(bytes, 1, 99999);
    WriteBytes(File, bytes);
    ASSERT_FALSE(Scores.Verify());
    Scores.OnRemove = GetParam().remove;

    Scores.RecoverDamage();

    // The failure is added to the damage notice, so there must be one box and not two.
    ASSERT_EQ(Messages.Shown.size(), 1u);
    EXPECT_EQ(Messages.Shown[0].first, MessageKind::Error);
    const std::string& text = Messages.Shown[0].second;
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix: the usual text, a blank line, then the reason.
    EXPECT_EQ(text.rfind(DamagedText + "\n\n", 0), 0u) << text;
    EXPECT_NE(text.find(GetParam().says), std::string::npos) << text;
    EXPECT_NE(text.find(File.string()), std::string::npos) << text;
    // The name is kept even when no file is left under it.
    EXPECT_EQ(Scores.FileName, File);
    if (GetParam().fileStays) {
        // A refused deletion must leave the damaged file byte for byte as it was, not half reset.
        EXPECT_EQ(ReadBytes(File), bytes);
    } else {
        EXPECT_FALSE(std::filesystem::exists(File));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, TScoresFailedResetTest,
    ::testing::Values(FailedResetCase{"FileCannotBeDeleted",
                                      [](const std::filesystem::path&) {
                                          return std::make_error_code(std::errc::permission_denied);
                                      },
                                      true, "could not be reset, because it cannot be deleted (Permission denied)"},
                      FailedResetCase{"NewFileCannotBeCreated",
                                      [](const std::filesystem::path& file) {
                                          // The folder goes with the file, so nothing can be created there.
                                          std::filesystem::remove_all(file.parent_path());
                                          // Reports success, so the reset moves on to creating the
                                          // file, and that step fails because the folder is gone.
                                          return std::error_code();
                                      },
                                      false, "a new one could not be created"}),
    [](const auto& info) { return std::string(info.param.name); });

// Files whose check record was worked out by hand from the sum of the
// scores: round(sum + ln(sum + 1000)) / 37, dividing toward zero.
struct HandCheckCase {
    // The name becomes part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    std::int32_t sum;
    std::int32_t check;
};

void PrintTo(const HandCheckCase& c, std::ostream* out)
{
    *out << c.name;
}

class TScoresHandCheckTest : public ScoresTest, public ::testing::WithParamInterface<HandCheckCase> {};

TEST_P(TScoresHandCheckTest, PassesVerifyAndOneLessDoesNot)
{
    // Entries 2 to 10 of the default list add up to 36,000.
    std::vector<std::int32_t> scores = {GetParam().sum - 36000};
    // Only entry 1 is given, chosen so that the total comes out at sum: for 44,000 it is the
    // default 8000, for -500 it is -36,500.
    WriteScores(scores, GetParam().check);
    EXPECT_TRUE(Scores.Verify());

    // A check value one too low must fail, which shows that Verify compares for equality and does
    // not merely accept a close value.
    WriteScores(scores, GetParam().check - 1);
    EXPECT_FALSE(Scores.Verify());
}

// For 48,200 the logarithm adds about 10.80, and rounding up gives 48,211, exactly 37 times 1303;
// cutting off the fraction would give 1302. For -500 the rounded value is -494, and -13.35 becomes
// -13, where rounding down would give -14.
INSTANTIATE_TEST_SUITE_P(Sums, TScoresHandCheckTest,
                         ::testing::Values(HandCheckCase{"DefaultList", 44000, 1189},
                                           HandCheckCase{"RoundedUpToAMultipleOfTheDivisor", 48200, 1303},
                                           HandCheckCase{"NegativeSum", -500, -13}),
                         [](const auto& info) { return std::string(info.param.name); });

// Scores whose check value has no defined result. The check record holds
// what an unguarded conversion of NaN, -infinity or an out-of-range value
// yields on common hardware, so only the guard can reject these files.
TEST_F(TScoresVerifyTest, UndefinedCheckValueMeansDamaged)
{
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* what;
        std::int32_t first, second, third;
    };
    const Case cases[] = {
        {"logarithm of zero", -CheckAddend, 0, 0},
        {"logarithm of a negative number", -CheckAddend - 1, 0, 0},
        {"lowest sum", Min, 0, 0},
        {"rounded value past the 32-bit range", Max, 0, 0},
        {"sum that wraps to a negative", Max, Max, Max},
    };
    InitFresh();
    const Bytes original = ReadBytes(File);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = original;
        // The default scores are cleared first, so the sum consists of the three scores of the
        // case alone.
        for (int record = 1; record <= 10; ++record) {
            PutScore(bytes, record, 0);
        }
        PutScore(bytes, 1, c.first);
        PutScore(bytes, 2, c.second);
        PutScore(bytes, 3, c.third);
        // Min / 37 is what remains when a failed conversion yields Min and the division follows.
        // Each case must be refused whichever of the three values is stored.
        for (const std::int32_t stored : {Min / CheckDivisor, Min, std::int32_t{0}}) {
            PutScore(bytes, 11, stored);
            WriteBytes(File, bytes);
            EXPECT_FALSE(Scores.Verify());
        }
    }
}

// A wrapped sum is not refused for having wrapped; only the check value computed from it counts.
// Summed in a wider type, these scores would give 4,294,968,294 and fall outside the 32-bit range.
TEST_F(TScoresVerifyTest, SumWrapsAtThirtyTwoBits)
{
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    InitFresh();
    Bytes bytes = ReadBytes(File);
    for (int record = 1; record <= 10; ++record) {
        PutScore(bytes, record, 0);
    }
    PutScore(bytes, 1, Max);
    PutScore(bytes, 2, Max);
    PutScore(bytes, 3, 1000);  // wrapped sum: 2^32 - 2 + 1000 - 2^32 = 998
    PutScore(bytes, 11, 27);   // round(998 + ln 1998) = 1006; 1006 / 37 = 27
    WriteBytes(File, bytes);
    EXPECT_TRUE(Scores.Verify());
}

}  // namespace
}  // namespace zelvik::test
