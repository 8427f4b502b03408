/*
 * Checks how failures around the score file reach the caller: file errors as ScoresIoError, a bad
 * index as std::out_of_range. The tests damage the file or replace the rename step, run Verify,
 * ReadEntry or AddEntry, and then check that the old file and TempFile are in the expected state.
 * Oversized text lengths are the exception: they are read with a clamp and raise no error.
 */
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "ScoresFixture.h"

namespace zelvik::test {
namespace {

using TScoresIoErrorTest = ScoresTest;

// Expects a non-zero error code and the path in the message. An exception of another type is not
// caught here, so it leaves the test body and GoogleTest reports a failure.
void ExpectIoError(const std::function<void()>& operation, const std::filesystem::path& file)
{
    try {
        operation();
        ADD_FAILURE() << "no ScoresIoError";
    } catch (const ScoresIoError& error) {
        EXPECT_NE(error.Code(), 0);
        EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
    }
}

TEST_F(TScoresIoErrorTest, MissingOrUnreadableFileThrows)
{
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> spoil;
    };
    const Case cases[] = {
        {"file missing", [](const std::filesystem::path& f) { std::filesystem::remove(f); }},
        {"directory in its place",
         [](const std::filesystem::path& f) {
             std::filesystem::remove(f);
             std::filesystem::create_directory(f);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(File);
        InitFresh();
        c.spoil(File);
        std::string name, quote;
        std::int32_t score = 0;
        std::uint8_t level = 0;
        ExpectIoError([&] { Scores.Verify(); }, File);
        ExpectIoError([&] { Scores.ReadEntry(1, name, quote, score, level); }, File);
        ExpectIoError([&] { Scores.AddEntry("Nobody", "", 9000, 1); }, File);
        EXPECT_FALSE(std::filesystem::exists(TempFile));
    }
    EXPECT_TRUE(Messages.Shown.empty());
}

TEST_F(TScoresIoErrorTest, ShortFileThrowsAndStaysAsItWas)
{
    InitFresh();
    Bytes bytes = ReadBytes(File);
    // At 104 bytes a record, 500 bytes hold entries 1 to 4 whole (416 bytes) and 84 bytes of entry
    // 5.
    bytes.resize(500);
    WriteBytes(File, bytes);

    EXPECT_EQ(Read(1).Score, 8000);  // lies wholly before the cut
    std::string name, quote;
    std::int32_t score = 0;
    std::uint8_t level = 0;
    ExpectIoError([&] { Scores.ReadEntry(5, name, quote, score, level); }, File);
    // A score of 10 would not earn a place even on the full list, yet the call must still fail,
    // because the list cannot be read whole.
    ExpectIoError([&] { Scores.AddEntry("Nobody", "", 10, 1); }, File);
    EXPECT_EQ(ReadBytes(File), bytes);
    EXPECT_FALSE(std::filesystem::exists(TempFile));
}

TEST_F(TScoresIoErrorTest, FailedRenameThrowsAndKeepsTheNewList)
{
    InitFresh();
    const Bytes before = ReadBytes(File);
    Scores.OnReplace = [](const std::filesystem::path&, const std::filesystem::path&) {
        return std::make_error_code(std::errc::permission_denied);
    };
    ExpectIoError([&] { Scores.AddEntry("Kept", "", 9000, 2); }, File);
    EXPECT_EQ(ReadBytes(File), before);
    // After a failed rename the complete new list stays in TempFile, so the added entry is not
    // lost.
    ASSERT_TRUE(std::filesystem::exists(TempFile));
    EXPECT_EQ(std::filesystem::file_size(TempFile), 1144u);
}

TEST_F(TScoresIoErrorTest, IndexOutsideTheListIsRefused)
{
    InitFresh();
    std::string name, quote;
    std::int32_t score = 0;
    std::uint8_t level = 0;
    EXPECT_THROW(Scores.ReadEntry(0, name, quote, score, level), std::out_of_range);
    // The file does have an eleventh record, the check record, so reading index 11 without a range
    // test would return it as if it were an entry.
    EXPECT_THROW(Scores.ReadEntry(11, name, quote, score, level), std::out_of_range);
}

// A length byte beyond its field must not pull in the bytes that follow
// the field (the quote's length, the score).
TEST_F(TScoresIoErrorTest, OversizedLengthBytesAreClampedToTheirField)
{
    InitFresh();
    Bytes bytes = ReadBytes(File);
    const std::size_t entry = RecordAt(2);
    // The fields are filled to their full width, so a clamped read gives exactly 24 and 70
    // letters.
    for (std::size_t i = 0; i < ScoreEntry::NameWidth; ++i) {
        bytes[entry + ScoreEntry::NameAt + i] = 'N';
    }
    for (std::size_t i = 0; i < ScoreEntry::QuoteWidth; ++i) {
        bytes[entry + ScoreEntry::QuoteAt + i] = 'Q';
    }
    bytes[entry + ScoreEntry::NameLengthAt] = 200;
    bytes[entry + ScoreEntry::QuoteLengthAt] = 255;
    WriteBytes(File, bytes);

    const Row row = Read(2);
    EXPECT_EQ(row.Name, std::string(24, 'N'));
    EXPECT_EQ(row.Quote, std::string(70, 'Q'));
    EXPECT_EQ(row.Score, 7200);
    // The check value depends on the scores alone, so changed texts and lengths still pass.
    EXPECT_TRUE(Scores.Verify());
}

}  // namespace
}  // namespace zelvik::test
