/*
 * Stores the game options as text under one section of an ini file and reads them back. Each value
 * read passes through ParseInteger, which chooses between hexadecimal and decimal, and a key that
 * is missing or holds no number quietly takes its default. Booleans are kept as numbers too.
 * ReadOptions returns false only for a level that does not fit its byte. Both directions spell out
 * the key names themselves, so a name changed in one must be changed in the other.
 */
#include "OptionsFile.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "IniProfile.h"

namespace zelvik {
namespace {

constexpr std::string_view Section = "Options";

// Defaults of the keys: those of a fresh record.
constexpr GameOptions Defaults{};

// Accepts digits of the given base and nothing else: no sign, no blanks, no prefix.
std::optional<std::uint64_t> ParseDigits(std::string_view digits, int base)
{
    std::uint64_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value, base);
    // from_chars stops at the first character it cannot use, so "12ab" in base 10 stops at the
    // "a", short of the end, and is refused. A number too large for 64 bits sets the error.
    if (digits.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

// Hexadecimal names a 32-bit pattern, so "0x80000005" is the system colour
// that a negative decimal number stands for.
std::optional<std::int32_t> ParseHex(std::string_view digits)
{
    const std::optional<std::uint64_t> value = ParseDigits(digits, 16);
    // The 64-bit value lets a number of nine digits be seen as too large instead of being cut to
    // its low 32 bits.
    if (!value || *value > UINT32_MAX) {
        return std::nullopt;
    }
    // Keeps the bits: 0x80000005 is 2147483653 unsigned and becomes -2147483643.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(*value));
}

std::optional<std::int32_t> ParseDecimal(std::string_view text)
{
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) {
        // Takes off one sign only; ParseDigits refuses a second, so "--5" and a lone "+" are no
        // numbers.
        text.remove_prefix(1);
    }
    const std::optional<std::uint64_t> magnitude = ParseDigits(text, 10);
    // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not.
    const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : INT32_MAX;
    if (!magnitude || *magnitude > limit) {
        return std::nullopt;
    }
    // Negated in 64 bits, since 2147483648 itself does not fit 32 signed bits.
    const std::int64_t value = negative ? -static_cast<std::int64_t>(*magnitude)
                                        : static_cast<std::int64_t>(*magnitude);
    return static_cast<std::int32_t>(value);
}

// "0x1F" (with more than the bare prefix), "$1F" or a decimal with an
// optional sign; anything else is no number.
std::optional<std::int32_t> ParseInteger(std::string_view text)
{
    // A bare "0x" goes on to ParseDecimal, which stops at the "x" and gives nothing.
    if (text.size() > 2 && (text.starts_with("0x") || text.starts_with("0X"))) {
        return ParseHex(text.substr(2));
    }
    if (text.starts_with('$')) {
        return ParseHex(text.substr(1));
    }
    return ParseDecimal(text);
}

std::int32_t ReadInteger(const std::filesystem::path& iniPath, std::string_view key, std::int32_t fallback)
{
    const std::optional<std::string> text = ReadProfileString(iniPath, Section, key);
    if (!text) {
        return fallback;
    }
    return ParseInteger(*text).value_or(fallback);
}

bool ReadBool(const std::filesystem::path& iniPath, std::string_view key, bool fallback)
{
    // Any number but 0 counts as true, so "2" and "-1" do as well; a word such as "true" is no
    // number and gives the fallback.
    return ReadInteger(iniPath, key, fallback ? 1 : 0) != 0;
}

std::string BoolText(bool value)
{
    return value ? "1" : "0";
}

}  // namespace

bool ReadOptions(const std::filesystem::path& iniPath, GameOptions& options)
{
    options.Left = ReadInteger(iniPath, "Left", Defaults.Left);
    options.Top = ReadInteger(iniPath, "Top", Defaults.Top);
    options.Preview = ReadBool(iniPath, "Preview", Defaults.Preview);
    const std::int32_t level = ReadInteger(iniPath, "Level", Defaults.Level);
    // Checked before the cast, which would turn 256 into 0. Levels such as 0 or 11 pass here;
    // FormCreate starts those at level 1.
    if (level < 0 || level > 255) {
        return false;  // does not fit the byte; the remaining fields stay as they were
    }
    options.Level = static_cast<std::uint8_t>(level);
    options.SysTray = ReadBool(iniPath, "SysTray", Defaults.SysTray);
    options.BGColor = ReadInteger(iniPath, "BGColor", Defaults.BGColor);
    options.Pointer = ReadBool(iniPath, "Pointer", Defaults.Pointer);
    options.BlinkRow = ReadBool(iniPath, "BlinkRow", Defaults.BlinkRow);
    options.BlockSize = ReadInteger(iniPath, "BlockSize", Defaults.BlockSize);
    // Unlike a bad level, a size out of range does not fail the read but is replaced by the
    // default.
    if (options.BlockSize < SmallestBlockSize || options.BlockSize > LargestBlockSize) {
        options.BlockSize = Defaults.BlockSize;
    }
    return true;
}

bool WriteOptions(const std::filesystem::path& iniPath, const GameOptions& options)
{
    // Numbers go out as plain decimal text, also where they were read as hexadecimal.
    const auto write = [&iniPath](std::string_view key, const std::string& text) {
        return WriteProfileString(iniPath, Section, key, text);
    };
    // Stops at the first refused key; the keys before it stay written.
    return write("Left", std::to_string(options.Left)) && write("Top", std::to_string(options.Top)) &&
           write("Preview", BoolText(options.Preview)) &&
           write("Level", std::to_string(static_cast<unsigned>(options.Level))) &&
           write("SysTray", BoolText(options.SysTray)) && write("BGColor", std::to_string(options.BGColor)) &&
           write("Pointer", BoolText(options.Pointer)) && write("BlinkRow", BoolText(options.BlinkRow)) &&
           write("BlockSize", std::to_string(options.BlockSize));
}

}  // namespace zelvik
