// A fresh temporary folder per test, a recording message sink, a component
// whose file steps can be staged to fail, and raw access to the bytes of the
// hall-of-fame file.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "ScoreEntry.h"
#include "TScores.h"

namespace zelvik::test {

// Keeps each message with its kind in the order shown, so a test can check what was said and that
// nothing else was.
class RecordingMessages : public ScoresMessages {
public:
    void ShowMessage(MessageKind kind, const std::string& text) override { Shown.emplace_back(kind, text); }
    std::vector<std::pair<MessageKind, std::string>> Shown;
};

// A TScores whose steps that change the folder can be staged to fail, or
// to crash, by a test; left empty they do the real thing.
class StagedScores : public TScores {
public:
    using TScores::TScores;

    // A hook runs in place of the real step, not before it. Returning a default error_code reports
    // success even if the hook has left the file alone.
    std::function<std::error_code(const std::filesystem::path& file)> OnRemove;
    std::function<std::error_code(const std::filesystem::path& from, const std::filesystem::path& to)> OnReplace;

protected:
    std::error_code RemoveFile(const std::filesystem::path& file) override
    {
        return OnRemove ? OnRemove(file) : TScores::RemoveFile(file);
    }
    std::error_code ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to) override
    {
        return OnReplace ? OnReplace(from, to) : TScores::ReplaceFile(from, to);
    }
};

// Level is an int because PrintTo would write a uint8_t as a character. The defaulted comparison
// lets whole lists of rows be compared at once.
struct Row {
    std::string Name;
    std::string Quote;
    std::int32_t Score = 0;
    int Level = 0;
    bool operator==(const Row&) const = default;
};

inline void PrintTo(const Row& row, std::ostream* out)
{
    *out << "{\"" << row.Name << "\", \"" << row.Quote << "\", " << row.Score << ", " << row.Level << "}";
}

using Bytes = std::vector<std::uint8_t>;

// A file that is missing or cannot be opened gives an empty vector, the same as an empty file.
inline Bytes ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& file, const Bytes& bytes)
{
    // Truncating leaves nothing of a longer older file behind. The folder must already exist.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::size_t RecordAt(int record)
{
    // Record 1 starts at 0 and record 11 after ten entries. Record 0 would wrap to a huge offset,
    // which at() in PutScore and GetScore answers with an exception.
    return static_cast<std::size_t>(record - 1) * ScoreEntry::Size;
}

// Records counted from 1; record 11 is the check record.
inline void PutScore(Bytes& bytes, int record, std::int32_t score)
{
    // Goes through unsigned so that the shifts are plain: -2 is written as FE FF FF FF, lowest
    // byte first.
    const auto value = static_cast<std::uint32_t>(score);
    for (std::size_t i = 0; i < 4; ++i) {
        bytes.at(RecordAt(record) + ScoreEntry::ScoreAt + i) = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

inline std::int32_t GetScore(const Bytes& bytes, int record)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Each byte is widened before the shift; as an int, a top byte of 0x80 or more would be
        // shifted into the sign.
        value |= static_cast<std::uint32_t>(bytes.at(RecordAt(record) + ScoreEntry::ScoreAt + i)) << (8 * i);
    }
    return static_cast<std::int32_t>(value);
}

class ScoresTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Parameterised tests have slashes in their names, which would split the path into
        // subfolders. The random number keeps runs at the same time apart.
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& ch : name) {
            if (ch == '/') {
                ch = '-';
            }
        }
        Dir = std::filesystem::temp_directory_path() /
              ("zelvik-scores-" + name + "-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(Dir);
        File = Dir / "Zelvik.dat";
        TempFile = Dir / "Zelvik.new";
    }

    void TearDown() override
    {
        std::error_code ignored;
        // This form reports through the error code and does not throw, so a leftover folder fails
        // no test.
        std::filesystem::remove_all(Dir, ignored);
    }

    // A failed ASSERT leaves only this helper; the caller goes on.
    void InitFresh() { ASSERT_TRUE(Scores.Init(File, 10)); }

    Row Read(std::uint8_t index)
    {
        Row row;
        std::uint8_t level = 0;
        // The level is read through a byte reference, hence the local in place of row.Level.
        Scores.ReadEntry(index, row.Name, row.Quote, row.Score, level);
        row.Level = level;
        return row;
    }

    std::vector<Row> ReadAll()
    {
        std::vector<Row> rows;
        for (std::uint8_t i = 1; i <= 10; ++i) {
            // Entry 1 lands at index 0 of the result.
            rows.push_back(Read(i));
        }
        return rows;
    }

    // A default file whose entries 1 to 10 score as given, with the given
    // check value in record 11.
    void WriteScores(const std::vector<std::int32_t>& scores, std::int32_t check)
    {
        // Makes the names and quotes; after that only the scores are replaced. Fewer than ten
        // scores leave the remaining defaults in place.
        InitFresh();
        Bytes bytes = ReadBytes(File);
        for (std::size_t i = 0; i < scores.size(); ++i) {
            PutScore(bytes, static_cast<int>(i) + 1, scores[i]);
        }
        PutScore(bytes, 11, check);
        WriteBytes(File, bytes);
    }

    // The bytes of a default file made by a separate component elsewhere.
    Bytes DefaultFileBytes()
    {
        // Has a message sink of its own, so nothing lands in Messages. Its folder lies inside Dir
        // and goes away with it.
        RecordingMessages quiet;
        TScores other(quiet);
        const auto reference = Dir / "reference" / "Zelvik.dat";
        std::filesystem::create_directories(reference.parent_path());
        EXPECT_TRUE(other.Init(reference, 10));
        return ReadBytes(reference);
    }

    std::filesystem::path Dir;
    std::filesystem::path File;
    std::filesystem::path TempFile;
    // Must stay above Scores, which takes it on construction; members are built in this order and
    // destroyed in reverse.
    RecordingMessages Messages;
    StagedScores Scores{Messages};
};

}  // namespace zelvik::test
