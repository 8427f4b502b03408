/*
 * Pins down how an entry lies in its bytes: a length byte before each text, the score's lowest
 * byte first, and padding that survives the round trip. A change to any offset here changes the
 * file format.
 */
#include <gtest/gtest.h>

#include <string>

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

    // -2 is 0xFFFFFFFE in two's complement, so the lowest byte is FE and the highest FF.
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
    // Writes the length 2 and two characters; "cdef" stays behind them. Entries with equal text
    // can therefore differ in their bytes.
    entry.SetName("XY");
    EXPECT_EQ(entry.NameText(), "XY");
    EXPECT_EQ(entry.Name[2], 'c');
    EXPECT_EQ(entry.Name[5], 'f');
}

}  // namespace
}  // namespace zelvik
