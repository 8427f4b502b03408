// Any bytes as "Zelvik.dat", of any size: Init leaves an existing file
// alone, Verify resets a file of the wrong size and calls a file of the
// right size intact exactly when its check record fits its scores, the
// damage recovery lays the default list, every entry reads as short valid
// UTF-8, and AddEntry puts a better score in its place and leaves a list
// whose check record fits, or refuses exactly when the new sum has no check
// value, leaving the file as it was. Whether a check record fits is worked
// out here from the file's bytes, not by the code under test.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "TScores.h"

namespace zelvik::fuzz {
namespace {

constexpr std::size_t FileSize = 1144;

class RecordingMessages : public ScoresMessages {
public:
    void ShowMessage(MessageKind kind, const std::string&) override { Kinds.push_back(kind); }
    std::vector<MessageKind> Kinds;
};

struct Entry {
    std::string Name;
    std::string Quote;
    std::int32_t Score = 0;
    std::uint8_t Level = 0;
    bool operator==(const Entry&) const = default;
};

std::size_t Utf8Characters(const std::string& text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80             ? 1
                                   : (lead & 0xE0) == 0xC0 ? 2
                                   : (lead & 0xF0) == 0xE0 ? 3
                                   : (lead & 0xF8) == 0xF0 ? 4
                                                           : 0;
        FUZZ_CHECK(length != 0 && i + length <= text.size());
        for (std::size_t k = 1; k < length; ++k) {
            FUZZ_CHECK((static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80);
        }
        i += length;
        ++count;
    }
    return count;
}

bool PlainAscii(const std::string& text)
{
    for (const char c : text) {
        if (c < 0x20 || c > 0x7E) {
            return false;
        }
    }
    return true;
}

std::array<Entry, 10> ReadAll(TScores& scores)
{
    std::array<Entry, 10> entries;
    for (std::uint8_t i = 1; i <= 10; ++i) {
        Entry& entry = entries[i - 1];
        scores.ReadEntry(i, entry.Name, entry.Quote, entry.Score, entry.Level);
        FUZZ_CHECK(Utf8Characters(entry.Name) <= 24);
        FUZZ_CHECK(Utf8Characters(entry.Quote) <= 70);
    }
    return entries;
}

// The check value of a sum of scores, worked out here on its own: the sum
// plus the natural logarithm of (sum + 1000), rounded to the nearest whole
// number with a half going to the even one, then divided by 37 toward zero.
// None where the logarithm has no value or the rounded number leaves 32 bits.
std::optional<std::int32_t> OwnCheckValue(std::int64_t sum)
{
    if (sum + 1000 <= 0) {
        return std::nullopt;
    }
    const double exact = static_cast<double>(sum) + std::log(static_cast<double>(sum + 1000));
    const double below = std::floor(exact);
    auto rounded = static_cast<std::int64_t>(below);
    if (exact - below > 0.5 || (exact - below == 0.5 && rounded % 2 != 0)) {
        ++rounded;
    }
    if (rounded > 2147483647) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(rounded / 37);
}

// The score field of record `index` (from 0): four bytes, little-endian, at
// offset 96 of its 104.
std::int32_t ScoreAt(const std::string& file, std::size_t index)
{
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(file[index * 104 + 96 + k])) << (8 * k);
    }
    return static_cast<std::int32_t>(value);
}

// The sum of the ten scores as the file keeps it: wrapping at 32 bits.
std::int32_t WrappedSum(const std::array<std::int32_t, 10>& scores)
{
    std::uint32_t sum = 0;
    for (const std::int32_t score : scores) {
        sum += static_cast<std::uint32_t>(score);
    }
    return static_cast<std::int32_t>(sum);
}

// True when the 11th record holds the check value of the ten scores.
bool CheckRecordFits(const std::string& file)
{
    FUZZ_CHECK(file.size() == FileSize);
    std::array<std::int32_t, 10> scores{};
    for (std::size_t i = 0; i < 10; ++i) {
        scores[i] = ScoreAt(file, i);
    }
    const std::optional<std::int32_t> expected = OwnCheckValue(WrappedSum(scores));
    return expected.has_value() && *expected == ScoreAt(file, 10);
}

// The file a fresh Init lays down.
const std::string& DefaultFile()
{
    static const std::string bytes = [] {
        const std::filesystem::path folder = ScratchFolder() / "defaults";
        std::filesystem::create_directories(folder);
        RecordingMessages messages;
        TScores scores(messages);
        FUZZ_CHECK(scores.Init(folder / "Zelvik.dat", 10));
        std::string content = ReadWholeFile(folder / "Zelvik.dat");
        std::filesystem::remove_all(folder);
        return content;
    }();
    return bytes;
}

}  // namespace
}  // namespace zelvik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zelvik;
    using namespace zelvik::fuzz;
    FuzzedDataProvider input(data, size);
    // Whole numbers come from the end of the input, the file from its start.
    const bool rightSize = (input.ConsumeIntegral<std::uint8_t>() & 1) != 0;
    const auto score = input.ConsumeIntegral<std::int32_t>();
    const auto level = input.ConsumeIntegral<std::uint8_t>();
    const std::size_t nameLength = input.ConsumeIntegralInRange<std::size_t>(0, 40);
    const std::size_t quoteLength = input.ConsumeIntegralInRange<std::size_t>(0, 90);
    std::string file = input.ConsumeBytesAsString(
        rightSize ? FileSize : input.ConsumeIntegralInRange<std::size_t>(0, 2 * FileSize));
    if (rightSize) {
        file.resize(FileSize, '\0');
    }
    const std::string name = input.ConsumeBytesAsString(nameLength);
    const std::string quote = input.ConsumeBytesAsString(quoteLength);

    const std::string& defaults = DefaultFile();
    ClearScratch();
    const std::filesystem::path dat = ScratchFolder() / "Zelvik.dat";
    WriteWholeFile(dat, file);

    RecordingMessages messages;
    TScores scores(messages);
    FUZZ_CHECK(scores.Init(dat, 10));
    FUZZ_CHECK(ReadWholeFile(dat) == file);

    const bool intact = scores.Verify();
    if (file.size() != FileSize) {
        FUZZ_CHECK(messages.Kinds == std::vector<MessageKind>{MessageKind::Information});
        FUZZ_CHECK(intact);
        FUZZ_CHECK(ReadWholeFile(dat) == defaults);
    } else {
        FUZZ_CHECK(messages.Kinds.empty());
        FUZZ_CHECK(ReadWholeFile(dat) == file);
        FUZZ_CHECK(intact == CheckRecordFits(file));
    }
    if (!intact) {
        scores.RecoverDamage();
        FUZZ_CHECK(messages.Kinds.back() == MessageKind::Error);
        FUZZ_CHECK(ReadWholeFile(dat) == defaults);
        FUZZ_CHECK(scores.Verify());
    }

    const std::array<Entry, 10> before = ReadAll(scores);
    if (score <= before[9].Score) {
        return 0;  // the game adds only a score better than the last
    }
    const std::string listBefore = ReadWholeFile(dat);
    FUZZ_CHECK(CheckRecordFits(listBefore));
    // The new list: the old one without its last entry, and the new score.
    std::array<std::int32_t, 10> scoresAfter{};
    for (std::size_t i = 0; i < 9; ++i) {
        scoresAfter[i] = before[i].Score;
    }
    scoresAfter[9] = score;
    const bool storable = OwnCheckValue(WrappedSum(scoresAfter)).has_value();
    try {
        scores.AddEntry(name, quote, score, level);
    } catch (const ScoresRangeError&) {
        // A sum the check record cannot hold: refused before any change.
        FUZZ_CHECK(!storable);
        FUZZ_CHECK(ReadWholeFile(dat) == listBefore);
        FUZZ_CHECK(!std::filesystem::exists(ScratchFolder() / "Zelvik.new"));
        return 0;
    }
    FUZZ_CHECK(storable);
    FUZZ_CHECK(std::filesystem::file_size(dat) == FileSize);
    FUZZ_CHECK(!std::filesystem::exists(ScratchFolder() / "Zelvik.new"));
    FUZZ_CHECK(CheckRecordFits(ReadWholeFile(dat)));

    const std::array<Entry, 10> after = ReadAll(scores);
    std::size_t place = 0;
    while (before[place].Score >= score) {
        ++place;
    }
    for (std::size_t i = 0; i < 10; ++i) {
        if (i < place) {
            FUZZ_CHECK(after[i] == before[i]);
        } else if (i > place) {
            FUZZ_CHECK(after[i] == before[i - 1]);
        }
    }
    const Entry& added = after[place];
    FUZZ_CHECK(added.Score == score && added.Level == level);
    if (PlainAscii(name)) {
        FUZZ_CHECK(added.Name == name.substr(0, 24));
    }
    if (PlainAscii(quote)) {
        FUZZ_CHECK(added.Quote == quote.substr(0, 70));
    }

    FUZZ_CHECK(scores.Verify());
    return 0;
}
