/*
 * Converts text between UTF-8 and one-byte Windows-1252 by way of single code points. On the way
 * to bytes DecodeOne yields a code point and ByteOfChar finds its byte; on the way back CharOfByte
 * and AppendUtf8 do the reverse. Both directions read the same table, so a changed slot changes
 * them together. Neither conversion reports an error: what has no counterpart becomes a substitute
 * character.
 */
#include "Windows1252.h"

#include <array>
#include <cstdint>

namespace zelvik {

namespace {

// Marks the empty slots of UpperSpecials and is also the character that those bytes decode to.
constexpr char32_t Replacement = 0xFFFD;

// Bytes 0x80 to 0x9F; the rest of the upper half matches Unicode.
constexpr std::array<char32_t, 32> UpperSpecials = {
    0x20AC,      Replacement, 0x201A, 0x0192, 0x201E, 0x2026,      0x2020, 0x2021,       // 80-87
    0x02C6,      0x2030,      0x0160, 0x2039, 0x0152, Replacement, 0x017D, Replacement,  // 88-8F
    Replacement, 0x2018,      0x2019, 0x201C, 0x201D, 0x2022,      0x2013, 0x2014,       // 90-97
    0x02DC,      0x2122,      0x0161, 0x203A, 0x0153, Replacement, 0x017E, 0x0178,       // 98-9F
};

char32_t CharOfByte(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F) {
        return UpperSpecials[byte - 0x80u];
    }
    return byte;
}

// The byte for a character, or -1 if the code page has none.
int ByteOfChar(char32_t codePoint)
{
    // U+0080 to U+009F are left out on purpose: those bytes stand for other characters here, so
    // such a code point falls through to the table search and ends at -1.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<int>(codePoint);
    }
    // Without this test U+FFFD would match the first empty slot, index 1, and be stored as byte
    // 0x81.
    if (codePoint == Replacement) {
        return -1;
    }
    for (std::size_t i = 0; i < UpperSpecials.size(); ++i) {
        if (UpperSpecials[i] == codePoint) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Decodes one well-formed UTF-8 sequence at text[pos]. Returns its length,
// or 0 if the bytes there are not a valid sequence (overlong forms,
// surrogates and values past U+10FFFF included).
std::size_t DecodeOne(std::string_view text, std::size_t pos, char32_t& codePoint)
{
    // The caller must pass pos < text.size(). codePoint may already be overwritten when 0 is
    // returned, so it counts only with a non-zero length.
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        // The smallest value that needs this length. C0 80 decodes to 0, which is below 0x80, and
        // is refused as overlong.
        minimum = 0x80;
        codePoint = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        minimum = 0x800;
        codePoint = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        minimum = 0x10000;
        codePoint = lead & 0x07u;
    } else {
        return 0;
    }
    // Tested before the loop so that a sequence cut off by the end of the text is never read past
    // it.
    if (pos + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(byte)) {
            return 0;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (byte & 0x3Fu);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

void AppendUtf8(std::string& out, char32_t codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        // Every character of the code page lies in the basic plane.
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace

bool Windows1252Holds(char32_t codePoint)
{
    return ByteOfChar(codePoint) >= 0;
}

std::string Utf8ToWindows1252(std::string_view utf8)
{
    std::string result;
    // Enough for any input, since each pass appends one byte and consumes at least one.
    result.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t codePoint = 0;
        const std::size_t length = DecodeOne(utf8, pos, codePoint);
        if (length == 0) {
            // Only one byte is skipped, so a truncated E2 82 at the end gives two question marks.
            result += '?';
            ++pos;  // resynchronise on the next byte
            continue;
        }
        const int byte = ByteOfChar(codePoint);
        result += byte >= 0 ? static_cast<char>(byte) : '?';
        pos += length;
    }
    return result;
}

std::string Windows1252ToUtf8(std::string_view bytes)
{
    std::string result;
    // No character of the table needs more than three UTF-8 bytes.
    result.reserve(bytes.size() * 3);
    for (const char ch : bytes) {
        AppendUtf8(result, CharOfByte(static_cast<unsigned char>(ch)));
    }
    return result;
}

}  // namespace zelvik
