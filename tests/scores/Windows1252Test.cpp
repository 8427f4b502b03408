/*
 * Checks the conversion between the one-byte text of the score file and the UTF-8 of the program,
 * in both directions. Tables of fixed pairs drive one suite for reading and one for writing, and a
 * last test sends the single bytes from 1 to 255 there and back. The fallbacks differ: an
 * undefined byte reads as the replacement character, while anything that cannot be written becomes
 * a question mark.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Windows1252.h"

namespace zelvik {
namespace {

// Both suites share this type but use it in opposite directions: reading takes bytes as input and
// expects utf8, writing takes utf8 and expects bytes. Pairs with a fallback hold in one direction
// only.
struct Conversion {
    const char* name;
    std::string bytes;  // as the file holds them
    std::string utf8;
};

void PrintTo(const Conversion& c, std::ostream* out)
{
    *out << c.name;
}

// Bytes the file holds and the characters they stand for.
class Windows1252ReadTest : public ::testing::TestWithParam<Conversion> {};

TEST_P(Windows1252ReadTest, ByteReadsAsItsCharacter)
{
    EXPECT_EQ(Windows1252ToUtf8(GetParam().bytes), GetParam().utf8);
}

const std::string Replacement = "\xEF\xBF\xBD";

// Some literals are split because a hex escape takes in every hex digit after it: "\x91a" would be
// read as one escape, not as a byte and a letter.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Windows1252ReadTest,
    ::testing::Values(Conversion{"Ascii", "Nice one!", "Nice one!"}, Conversion{"EuroSign", "\x80", "\xE2\x82\xAC"},
                      Conversion{"CurlyQuotes",
                                 "\x91"
                                 "a\x92\x93"
                                 "b\x94",
                                 "\xE2\x80\x98"
                                 "a\xE2\x80\x99\xE2\x80\x9C"
                                 "b\xE2\x80\x9D"},
                      Conversion{"DashesAndEllipsis", "\x96\x97\x85", "\xE2\x80\x93\xE2\x80\x94\xE2\x80\xA6"},
                      Conversion{"TradeMark", "\x99", "\xE2\x84\xA2"},
                      Conversion{"SCaronAndYDiaeresis", "\x8A\x9F", "\xC5\xA0\xC5\xB8"},
                      Conversion{"NoBreakSpace", "\xA0", "\xC2\xA0"},
                      Conversion{"Accented", "Zo\xEB caf\xE9", "Zo\xC3\xAB caf\xC3\xA9"},
                      Conversion{"LastByte", "\xFF", "\xC3\xBF"},
                      Conversion{"UndefinedByte81", "a\x81z", "a" + Replacement + "z"},
                      Conversion{"UndefinedBytes8D8F909D", "\x8D\x8F\x90\x9D",
                                 Replacement + Replacement + Replacement + Replacement},
                      Conversion{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Characters of the program and the bytes the file gets for them.
class Windows1252WriteTest : public ::testing::TestWithParam<Conversion> {};

TEST_P(Windows1252WriteTest, CharacterBecomesItsByte)
{
    EXPECT_EQ(Utf8ToWindows1252(GetParam().utf8), GetParam().bytes);
}

// A well-formed character without a byte of its own gives one question mark however long it is, so
// the four-byte one gives "a?z". Malformed input gives one for each byte: two for the overlong
// slash, three for the surrogate, four beyond the last code point. ASCII after a broken lead byte
// is kept.
INSTANTIATE_TEST_SUITE_P(
    Characters, Windows1252WriteTest,
    ::testing::Values(Conversion{"Ascii", "Nice one!", "Nice one!"}, Conversion{"EuroSign", "\x80", "\xE2\x82\xAC"},
                      Conversion{"CurlyQuotesAndTradeMark",
                                 "\x93"
                                 "Hi\x94\x99",
                                 "\xE2\x80\x9CHi\xE2\x80\x9D\xE2\x84\xA2"},
                      Conversion{"Accented", "Zo\xEB caf\xE9", "Zo\xC3\xAB caf\xC3\xA9"},
                      Conversion{"LetterOfAnotherCodePage", "?ukasz\x80", "\xC5\x81ukasz\xE2\x82\xAC"},
                      Conversion{"ControlCharacterOfTheUpperHalf", "?", "\xC2\x81"},
                      Conversion{"ReplacementCharacter", "?", Replacement},
                      Conversion{"FourByteCharacter", "a?z", "a\xF0\x9F\x98\x80z"},
                      Conversion{"LoneContinuationByte", "a?z", "a\x80z"},
                      Conversion{"LeadByteCutOffAtTheEnd", "ab?", "ab\xC3"},
                      Conversion{"LeadByteBeforeAscii", "?ab",
                                 "\xE2"
                                 "ab"},
                      Conversion{"OverlongSlash", "??", "\xC0\xAF"},
                      Conversion{"EncodedSurrogate", "???", "\xED\xA0\x80"},
                      Conversion{"BeyondTheLastCodePoint", "????", "\xF4\x90\x80\x80"}, Conversion{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Windows1252Test, EveryDefinedByteComesBackUnchanged)
{
    for (int byte = 1; byte < 256; ++byte) {
        const bool undefined = byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
        const std::string single(1, static_cast<char>(byte));
        const std::string utf8 = Windows1252ToUtf8(single);
        // A defined byte that comes back unchanged also shows that no two defined bytes read as
        // the same character.
        EXPECT_EQ(Utf8ToWindows1252(utf8), undefined ? "?" : single) << "byte " << byte;
        // Checked both ways: the five undefined bytes must read as the replacement character, and
        // no other byte may.
        EXPECT_EQ(utf8 == Replacement, undefined) << "byte " << byte;
    }
}

}  // namespace
}  // namespace zelvik
