// Any bytes as "Zelvik.ini": ReadOptions must apply the integer and Boolean
// rules to whatever text each key holds, and writing the options back into
// that same file must read back unchanged and leave other lines alone.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "IniProfile.h"
#include "OptionsFile.h"

namespace zelvik::fuzz {
namespace {

bool AllOf(std::string_view text, int (*is)(int))
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [is](char c) { return is(static_cast<unsigned char>(c)) != 0; });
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
bool ExpectedRead(const std::filesystem::path& ini, GameOptions& options)
{
    const auto integer = [&ini](const char* key, std::int32_t fallback) {
        const std::optional<std::string> text = ReadProfileString(ini, "Options", key);
        if (text) {
            FUZZ_CHECK(text->size() <= MaxProfileValueLength);
        }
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

}  // namespace
}  // namespace zelvik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zelvik;
    using namespace zelvik::fuzz;
    const std::filesystem::path ini = ScratchFolder() / "Zelvik.ini";
    ClearScratch();
    WriteWholeFile(ini, std::string_view(reinterpret_cast<const char*>(data), size));

    GameOptions read;
    const bool readOk = ReadOptions(ini, read);
    GameOptions expected;
    FUZZ_CHECK(ExpectedRead(ini, expected) == readOk);
    FUZZ_CHECK(read == expected);

    const std::optional<std::string> otherSection = ReadProfileString(ini, "Other", "Key");
    const std::optional<std::string> otherKey = ReadProfileString(ini, "Options", "Extra");
    FUZZ_CHECK(WriteOptions(ini, read));
    GameOptions reread;
    reread.Left = ~read.Left;  // nothing may survive from before the read
    FUZZ_CHECK(ReadOptions(ini, reread));
    FUZZ_CHECK(reread == read);
    FUZZ_CHECK(ReadProfileString(ini, "Other", "Key") == otherSection);
    FUZZ_CHECK(ReadProfileString(ini, "Options", "Extra") == otherKey);
    return 0;
}
