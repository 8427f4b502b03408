#include <gtest/gtest.h>

#include <string>

#include "Latin1.h"
#include "ScoreEntry.h"

namespace zelvik {
namespace {

TEST(ScoreEntryTest, FieldsLieAtTheirOffsetsLittleEndian)
{
    ScoreEntry entry;
    entry.SetName("Ann");
    entry.SetQuote("Hi!");
    entry.Score = 0x12345678;
    entry.Level = 7;
    entry.Padding = {0xA1, 0xA2, 0xA3};

    const ScoreEntry::Bytes bytes = entry.ToBytes();
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "Ann");
    EXPECT_EQ(bytes[25], 3);
    EXPECT_EQ(std::string(bytes.begin() + 26, bytes.begin() + 29), "Hi!");
    EXPECT_EQ(bytes[96], 0x78);
    EXPECT_EQ(bytes[97], 0x56);
    EXPECT_EQ(bytes[98], 0x34);
    EXPECT_EQ(bytes[99], 0x12);
    EXPECT_EQ(bytes[100], 7);
    EXPECT_EQ(bytes[101], 0xA1);
    EXPECT_EQ(bytes[103], 0xA3);

    entry.Score = -2;
    const ScoreEntry::Bytes negative = entry.ToBytes();
    EXPECT_EQ(negative[96], 0xFE);
    EXPECT_EQ(negative[99], 0xFF);

    const ScoreEntry back = ScoreEntry::FromBytes(negative);
    EXPECT_EQ(back.NameText(), "Ann");
    EXPECT_EQ(back.QuoteText(), "Hi!");
    EXPECT_EQ(back.Score, -2);
    EXPECT_EQ(back.Level, 7);
    EXPECT_EQ(back.Padding, entry.Padding);  // copied unchanged
    EXPECT_EQ(back.ToBytes(), negative);
}

TEST(ScoreEntryTest, ShorterTextLeavesOlderBytesPastItsLength)
{
    ScoreEntry entry;
    entry.SetName("Abcdef");
    entry.SetName("XY");
    EXPECT_EQ(entry.NameText(), "XY");
    EXPECT_EQ(entry.Name[2], 'c');
    EXPECT_EQ(entry.Name[5], 'f');
}

struct Conversion {
    const char* what;
    std::string utf8;
    std::string latin1;
};

TEST(Latin1Test, Utf8ToLatin1)
{
    const Conversion cases[] = {
        {"plain ASCII", "Nice one!", "Nice one!"},
        {"two-byte Latin-1", "Zo\xC3\xAB caf\xC3\xA9", "Zo\xEB caf\xE9"},
        {"top of Latin-1", "\xC3\xBF", "\xFF"},
        {"just past Latin-1", "\xC4\x80", "?"},
        {"three-byte character", "5 \xE2\x82\xAC", "5 ?"},
        {"four-byte character", "a\xF0\x9F\x98\x80z", "a?z"},
        {"lone continuation byte", "a\x80z", "a?z"},
        {"lead byte cut off at the end", "ab\xC3", "ab?"},
        {"lead byte before ASCII", "\xE2" "ab", "?ab"},
        {"overlong form of '/'", "\xC0\xAF", "??"},
        {"encoded surrogate", "\xED\xA0\x80", "???"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
        {"byte never used in UTF-8", "\xFF", "?"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf8ToLatin1(c.utf8), c.latin1);
    }
}

TEST(Latin1Test, Latin1ToUtf8CoversEveryByte)
{
    std::string all;
    for (int byte = 1; byte < 256; ++byte) {
        all += static_cast<char>(byte);
    }
    const std::string utf8 = Latin1ToUtf8(all);
    EXPECT_EQ(utf8.size(), 127u + 2u * 128u);
    EXPECT_EQ(Utf8ToLatin1(utf8), all);
    EXPECT_EQ(Latin1ToUtf8("caf\xE9"), "caf\xC3\xA9");
}

}  // namespace
}  // namespace zelvik
