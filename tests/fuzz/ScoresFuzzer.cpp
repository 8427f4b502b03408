// Any bytes as "Zelvik.dat", of any size: Init leaves an existing file
// alone, Verify resets a file of the wrong size, the damage recovery lays
// the default list, every entry reads as short valid UTF-8, and AddEntry
// puts a better score in its place and leaves a list that passes Verify, or
// refuses, leaving the file as it was.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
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
        const std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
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
    std::string file = input.ConsumeBytesAsString(rightSize ? FileSize : input.ConsumeIntegralInRange<std::size_t>(0, 2 * FileSize));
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
    try {
        scores.AddEntry(name, quote, score, level);
    } catch (const ScoresRangeError&) {
        // A sum the check record cannot hold: refused before any change.
        FUZZ_CHECK(ReadWholeFile(dat) == listBefore);
        FUZZ_CHECK(!std::filesystem::exists(ScratchFolder() / "Zelvik.new"));
        return 0;
    }
    FUZZ_CHECK(std::filesystem::file_size(dat) == FileSize);
    FUZZ_CHECK(!std::filesystem::exists(ScratchFolder() / "Zelvik.new"));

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
