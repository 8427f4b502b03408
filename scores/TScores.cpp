#include "TScores.h"

#include <cerrno>
#include <exception>
#include <stdexcept>
#include <system_error>

#include "DefaultScores.h"
#include "FileSync.h"
#include "ScoreCheck.h"
#include "ScoreEntry.h"
#include "ScoreFile.h"
#include "Windows1252.h"

namespace zelvik {

namespace {

constexpr std::uintmax_t ExpectedFileSize = (DefaultEntryCount + 1) * ScoreEntry::Size;

const char* const ResetNotice = "Sorry, but this new version of Zelvik '2000 requires a reset of your Highscore file.";
const char* const DamagedNotice = "Sorry, but your HighScore file has been damaged!";

// A list whose check value has no defined result would be called damaged
// by the next Verify, so it is never written.
std::int32_t StoredCheckValue(std::int32_t sum, const std::filesystem::path& fileName)
{
    const std::optional<std::int32_t> value = CheckValue(sum);
    if (!value) {
        throw ScoresRangeError("Cannot add the new entry to the high-score file \"" + fileName.string() +
                               "\": its scores would add up to " + std::to_string(sum) +
                               ", a sum the file cannot check. The hall of fame stays as it was.");
    }
    return *value;
}

void WriteDefaultFile(const std::filesystem::path& fileName, std::uint8_t entryCount)
{
    ScoreFileWriter writer(fileName);
    // One buffer for all records, never cleared in between, so bytes past a
    // short text keep those of the entry before; the default file is defined
    // byte for byte that way.
    ScoreEntry buffer;
    std::int32_t sum = 0;
    for (int i = entryCount; i >= 1; --i) {
        buffer.SetName(DefaultNames[static_cast<std::size_t>(i)]);
        buffer.SetQuote(DefaultQuotes[static_cast<std::size_t>(i)]);
        buffer.Score = i * DefaultScoreStep;
        buffer.Level = static_cast<std::uint8_t>(i);
        sum = WrappingSum(sum, buffer.Score);
        writer.WriteRecord(buffer);
    }
    buffer.NameLength = 0;
    buffer.QuoteLength = 0;
    buffer.Level = 0;
    buffer.Score = StoredCheckValue(sum, fileName);
    writer.WriteRecord(buffer);
    writer.Close();
}

// Copies the list into tempFile with the new record in its place and a
// fresh check record; both files are closed on return.
void WriteMergedList(const std::filesystem::path& fileName, const std::filesystem::path& tempFile,
                     const ScoreEntry& added, std::uint8_t entryCount, bool& tempCreated)
{
    ScoreFileReader reader(fileName);
    ScoreFileWriter writer(tempFile);
    tempCreated = true;
    std::int32_t sum = 0;
    bool inserted = false;
    unsigned position = 1;
    while (position <= entryCount) {
        const ScoreEntry old = reader.ReadRecord();
        // An old entry with an equal score keeps its place above the new one.
        if (old.Score >= added.Score || inserted) {
            writer.WriteRecord(old);
            sum = WrappingSum(sum, old.Score);
            position += 1;
        } else {
            writer.WriteRecord(added);
            sum = WrappingSum(sum, added.Score);
            if (position < entryCount) {
                writer.WriteRecord(old);
                sum = WrappingSum(sum, old.Score);
            }
            inserted = true;
            position += 2;
        }
    }
    ScoreEntry check;
    check.Score = StoredCheckValue(sum, fileName);
    writer.WriteRecord(check);
    writer.Close();
}

}  // namespace

bool TScores::Init(const std::filesystem::path& fileName, std::uint8_t entryCount)
{
    if (entryCount > DefaultEntryCount) {
        return false;  // there are no defaults beyond ten entries
    }
    std::error_code error;
    if (!std::filesystem::exists(fileName, error)) {
        try {
            WriteDefaultFile(fileName, entryCount);
        } catch (const std::exception&) {
            return false;
        }
    }
    FileName = fileName;
    EntryCount = entryCount;
    return true;
}

bool TScores::Verify()
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(FileName, error);
    if (error) {
        throw MakeScoresIoError(error.value(), "open", FileName);
    }
    if (size != ExpectedFileSize) {
        messages_.ShowMessage(MessageKind::Information, ResetNotice);
        const std::filesystem::path fileName = FileName;
        if (const std::error_code error = RemoveFile(fileName)) {
            throw MakeScoresIoError(error.value(), "delete", fileName);
        }
        Init(fileName, DefaultEntryCount);
    }

    ScoreFileReader reader(FileName);
    std::int32_t sum = 0;
    for (std::uint8_t i = 0; i < EntryCount; ++i) {
        sum = WrappingSum(sum, reader.ReadRecord().Score);
    }
    const std::int32_t stored = reader.ReadRecord().Score;
    const std::optional<std::int32_t> expected = CheckValue(sum);
    return expected.has_value() && *expected == stored;
}

void TScores::ReadEntry(std::uint8_t index, std::string& name, std::string& quote, std::int32_t& score,
                        std::uint8_t& level)
{
    if (index < 1 || index > EntryCount) {
        throw std::out_of_range("High-score entry " + std::to_string(index) + " does not exist");
    }
    ScoreFileReader reader(FileName);
    reader.SeekRecord(index - 1u);
    const ScoreEntry entry = reader.ReadRecord();
    name = Windows1252ToUtf8(entry.NameText());
    quote = Windows1252ToUtf8(entry.QuoteText());
    score = entry.Score;
    level = entry.Level;
}

void TScores::AddEntry(const std::string& name, const std::string& quote, std::int32_t score, std::uint8_t level)
{
    ScoreEntry added;
    added.SetName(Utf8ToWindows1252(name));
    added.SetQuote(Utf8ToWindows1252(quote));
    added.Score = score;
    added.Level = level;

    std::filesystem::path tempFile = FileName;
    tempFile.replace_extension(".new");

    bool tempCreated = false;
    try {
        WriteMergedList(FileName, tempFile, added, EntryCount, tempCreated);
        if (!SyncToDisk(tempFile)) {
            throw MakeScoresIoError(errno, "write", tempFile);
        }
    } catch (...) {
        // The old list is untouched; leave no half-written copy beside it.
        if (tempCreated) {
            std::error_code ignored;
            std::filesystem::remove(tempFile, ignored);
        }
        throw;
    }

    // One atomic step: at every moment either the old or the new list is
    // in place under the file's name.
    if (const std::error_code error = ReplaceFile(tempFile, FileName)) {
        throw MakeScoresIoError(error.value(), "replace", FileName);
    }
}

void TScores::RecoverDamage()
{
    const std::filesystem::path fileName = FileName;
    std::string notice = DamagedNotice;
    // A file that cannot be reset would be called damaged again at every
    // start; the player must learn why and which file it is.
    if (const std::error_code error = RemoveFile(fileName)) {
        notice += "\n\nIt could not be reset, because it cannot be deleted (" + error.message() + "):\n" +
                  fileName.string() + "\nDelete that file to start a new hall of fame.";
    } else if (!Init(fileName, DefaultEntryCount)) {
        notice += "\n\nIt was deleted, but a new one could not be created in its place:\n" + fileName.string();
    }
    messages_.ShowMessage(MessageKind::Error, notice);
}

std::error_code TScores::RemoveFile(const std::filesystem::path& file)
{
    std::error_code error;
    std::filesystem::remove(file, error);
    return error;
}

std::error_code TScores::ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::error_code error;
    std::filesystem::rename(from, to, error);
    return error;
}

}  // namespace zelvik
