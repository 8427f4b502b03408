// Any bytes as "Zelvik.ini": ReadOptions must apply the integer and Boolean
// rules to whatever text each key holds, and writing the options back into
// that same file must change only the options' own lines: the file that
// comes out is worked out here byte for byte, with a small INI reading of
// this file's own, not the reader under test.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FuzzSupport.h"
#include "OptionsFile.h"

namespace zelvik::fuzz {
namespace {

bool AllOf(std::string_view text, int (*is)(int))
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [is](char c) { return is(static_cast<unsigned char>(c)) != 0; });
}

// One line of the file as its bytes lie: the text, and the line end after
// it ("\n", "\r\n", or for the last line "" or a lone "\r").
struct FileLine {
    std::string text;
    std::string end;
};

std::vector<FileLine> LinesOf(std::string_view bytes)
{
    std::vector<FileLine> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t stop = bytes.find('\n', start);
        const bool last = stop == std::string_view::npos;
        std::string text(bytes.substr(start, last ? std::string_view::npos : stop - start));
        std::string end = last ? "" : "\n";
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
            end.insert(0, "\r");
        }
        lines.push_back({std::move(text), std::move(end)});
        start = last ? bytes.size() : stop + 1;
    }
    return lines;
}

// What an INI line says: blanks are spaces and tabs; ";" starts a comment;
// "[" opens a section, named up to "]" or the line's end; a key needs "=".
// A UTF-8 byte-order mark before the first line is no part of it.
struct LineMeaning {
    enum Kind { Other, Section, Key } kind = Other;
    std::string name;
    std::string value;
};

std::string Stripped(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

LineMeaning MeaningOf(const std::vector<FileLine>& lines, std::size_t index)
{
    std::string_view text = lines[index].text;
    if (index == 0 && text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    const std::string line = Stripped(text);
    if (line.empty() || line[0] == ';') {
        return {};
    }
    if (line[0] == '[') {
        return {LineMeaning::Section, Stripped(std::string_view(line).substr(1, line.find(']') - 1)), {}};
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) {
        return {};
    }
    return {LineMeaning::Key, Stripped(line.substr(0, equals)), Stripped(line.substr(equals + 1))};
}

bool SameWord(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
               return lower(x) == lower(y);
           });
}

// Where the first [Options] section starts and ends (the line after its
// last line); nothing when the file has none.
std::optional<std::pair<std::size_t, std::size_t>> OptionsSection(const std::vector<FileLine>& lines)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LineMeaning meaning = MeaningOf(lines, i);
        if (meaning.kind == LineMeaning::Section && SameWord(meaning.name, "Options")) {
            std::size_t end = i + 1;
            while (end < lines.size() && MeaningOf(lines, end).kind != LineMeaning::Section) {
                ++end;
            }
            return std::make_pair(i, end);
        }
    }
    return std::nullopt;
}

// The line of the section's first key of that name.
std::optional<std::size_t> KeyLine(const std::vector<FileLine>& lines, std::string_view key)
{
    const auto section = OptionsSection(lines);
    if (!section) {
        return std::nullopt;
    }
    for (std::size_t i = section->first + 1; i < section->second; ++i) {
        const LineMeaning meaning = MeaningOf(lines, i);
        if (meaning.kind == LineMeaning::Key && SameWord(meaning.name, key)) {
            return i;
        }
    }
    return std::nullopt;
}

// The key's value as a read must return it: without matching quotes around
// it, at most 1023 bytes.
std::optional<std::string> ValueOf(const std::vector<FileLine>& lines, std::string_view key)
{
    const std::optional<std::size_t> line = KeyLine(lines, key);
    if (!line) {
        return std::nullopt;
    }
    std::string value = MeaningOf(lines, *line).value;
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0]) {
        value = value.substr(1, value.size() - 2);
    }
    return value.substr(0, 1023);
}

// The number a key's text stands for, worked out with the C library:
// "0x"/"0X" with digits or "$" then hexadecimal up to 32 bits (taken as a
// bit pattern), else a decimal with an optional sign inside 32 bits.
std::optional<std::int32_t> NumberOf(std::string_view text)
{
    std::string_view hex;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        hex = text.substr(2);
    } else if (text.starts_with('$')) {
        hex = text.substr(1);
    } else {
        std::string_view digits = text;
        if (digits.starts_with('+') || digits.starts_with('-')) {
            digits.remove_prefix(1);
        }
        if (!AllOf(digits, isdigit)) {
            return std::nullopt;
        }
        errno = 0;
        const long long value = std::strtoll(std::string(text).c_str(), nullptr, 10);
        if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(value);
    }
    if (!AllOf(hex, isxdigit)) {
        return std::nullopt;
    }
    errno = 0;
    const unsigned long long value = std::strtoull(std::string(hex).c_str(), nullptr, 16);
    if (errno == ERANGE || value > UINT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// What ReadOptions must produce from the file, key by key.
bool ExpectedRead(const std::vector<FileLine>& lines, GameOptions& options)
{
    const auto integer = [&lines](const char* key, std::int32_t fallback) {
        const std::optional<std::string> text = ValueOf(lines, key);
        return text ? NumberOf(*text).value_or(fallback) : fallback;
    };
    const GameOptions defaults;
    options.Left = integer("Left", defaults.Left);
    options.Top = integer("Top", defaults.Top);
    options.Preview = integer("Preview", 1) != 0;
    const std::int32_t level = integer("Level", defaults.Level);
    if (level < 0 || level > 255) {
        return false;
    }
    options.Level = static_cast<std::uint8_t>(level);
    options.SysTray = integer("SysTray", 0) != 0;
    options.BGColor = integer("BGColor", defaults.BGColor);
    options.Pointer = integer("Pointer", 1) != 0;
    options.BlinkRow = integer("BlinkRow", 0) != 0;
    const std::int32_t blockSize = integer("BlockSize", defaults.BlockSize);
    options.BlockSize = blockSize >= 15 && blockSize <= 64 ? blockSize : defaults.BlockSize;
    return true;
}

// The file after WriteOptions: each key's first line in [Options] becomes
// "Name=value" in the file's spelling of the name; missing keys follow the
// section's last key in the order they are written, or come with a new
// section at the end. Every other line keeps its bytes, except that the
// line a new one follows gets a complete line end. New lines end as the
// file's first line does (a cut CRLF counts as CRLF), else with LF.
std::string ExpectedWrite(std::string_view bytes, const GameOptions& options)
{
    std::vector<FileLine> lines = LinesOf(bytes);
    std::string lineEnd = "\n";
    if (!lines.empty() && (lines[0].end == "\r\n" || lines[0].end == "\r")) {
        lineEnd = "\r\n";
    }
    const auto bit = [](bool value) { return std::string(value ? "1" : "0"); };
    const std::pair<const char*, std::string> keys[] = {
        {"Left", std::to_string(options.Left)},
        {"Top", std::to_string(options.Top)},
        {"Preview", bit(options.Preview)},
        {"Level", std::to_string(unsigned{options.Level})},
        {"SysTray", bit(options.SysTray)},
        {"BGColor", std::to_string(options.BGColor)},
        {"Pointer", bit(options.Pointer)},
        {"BlinkRow", bit(options.BlinkRow)},
        {"BlockSize", std::to_string(options.BlockSize)},
    };
    const auto section = OptionsSection(lines);
    std::vector<FileLine> added;
    if (!section) {
        added.push_back({"[Options]", lineEnd});
    }
    for (const auto& [key, value] : keys) {
        if (const std::optional<std::size_t> line = KeyLine(lines, key)) {
            lines[*line].text = MeaningOf(lines, *line).name + "=" + value;
        } else {
            added.push_back({std::string(key) + "=" + value, lineEnd});
        }
    }
    if (!added.empty()) {
        std::size_t after = lines.size();  // the line the new ones follow, plus one
        if (section) {
            after = section->first + 1;
            for (std::size_t i = section->first + 1; i < section->second; ++i) {
                if (MeaningOf(lines, i).kind == LineMeaning::Key) {
                    after = i + 1;
                }
            }
        }
        if (after > 0) {
            std::string& end = lines[after - 1].end;
            end = end.empty() ? lineEnd : end == "\r" ? "\r\n" : end;
        }
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(after), added.begin(), added.end());
    }
    std::string result;
    for (const FileLine& line : lines) {
        result += line.text + line.end;
    }
    return result;
}

}  // namespace
}  // namespace zelvik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zelvik;
    using namespace zelvik::fuzz;
    const std::filesystem::path ini = ScratchFolder() / "Zelvik.ini";
    ClearScratch();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    WriteWholeFile(ini, bytes);

    GameOptions read;
    const bool readOk = ReadOptions(ini, read);
    GameOptions expected;
    FUZZ_CHECK(ExpectedRead(LinesOf(bytes), expected) == readOk);
    FUZZ_CHECK(read == expected);

    FUZZ_CHECK(WriteOptions(ini, read));
    const std::string written = ReadWholeFile(ini);
    FUZZ_CHECK(written == ExpectedWrite(bytes, read));
    GameOptions reread;
    reread.Left = ~read.Left;  // nothing may survive from before the read
    FUZZ_CHECK(ExpectedRead(LinesOf(written), reread));
    FUZZ_CHECK(reread == read);
    FUZZ_CHECK(ReadOptions(ini, reread));
    FUZZ_CHECK(reread == read);
    return 0;
}
