/*
 * Converts text between UTF-8 and a form in which each byte is the code point itself. Utf8ToLatin1
 * steps through its input with DecodeOne, whose strict checks decide between a character and a
 * question mark, so bad input never stops the conversion. Latin1ToUtf8 needs no such check,
 * because every byte value has a UTF-8 form. Single-byte text therefore survives a round trip,
 * while UTF-8 text may lose characters.
 */
#include "Latin1.h"

#include <cstdint>

namespace zelvik {

namespace {

// Continuation bytes carry the top bits 10, which makes them 0x80 to 0xBF.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes one well-formed UTF-8 sequence at text[pos]. Returns its length,
// or 0 if the bytes there are not a valid sequence (overlong forms,
// surrogates and values past U+10FFFF included).
std::size_t DecodeOne(std::string_view text, std::size_t pos, std::uint32_t& codePoint)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    // The smallest code point that needs this length; a smaller result was encoded overlong, as C0
    // 80 would be for 0.
    std::uint32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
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
    // Refuses a sequence cut off by the end of the text before the loop can read past it.
    if (pos + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(byte)) {
            return 0;
        }
        // Each step appends six bits: for C3 A9 the lead leaves 3, and (3 << 6) | 0x29 is 0xE9.
        codePoint = (codePoint << 6) | (byte & 0x3Fu);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

}  // namespace

std::string Utf8ToLatin1(std::string_view utf8)
{
    std::string result;
    result.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        std::uint32_t codePoint = 0;
        const std::size_t length = DecodeOne(utf8, pos, codePoint);
        // Skipping a single byte keeps a valid character that follows a bad lead byte; a lone E2
        // 82 gives two question marks.
        if (length == 0) {
            result += '?';
            ++pos;  // resynchronise on the next byte
            continue;
        }
        result += codePoint <= 0xFF ? static_cast<char>(codePoint) : '?';
        pos += length;
    }
    return result;
}

std::string Latin1ToUtf8(std::string_view latin1)
{
    std::string result;
    result.reserve(latin1.size() * 2);
    for (const char ch : latin1) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x80) {
            result += ch;
        } else {
            // The top two bits go into the lead and the low six into the second byte: 0xE9 becomes
            // C3 A9.
            result += static_cast<char>(0xC0 | (byte >> 6));
            result += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return result;
}

}  // namespace zelvik
