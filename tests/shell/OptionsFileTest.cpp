/*
 * Checks how ReadOptions and WriteOptions carry a GameOptions to and from the Options section of
 * Zelvik.ini. The tests put raw text in the file, read it into options that hold telling values,
 * or write options and compare the bytes. Text that is no valid integer falls back to the field's
 * default, while a level outside 0 to 255 makes the read return false. Writing replaces values
 * where they stand and keeps the text around them.
 */
#include "OptionsFile.h"

#include <gtest/gtest.h>

#include "IniFileFixture.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using zelvik::GameOptions;
using zelvik::ReadOptions;
using zelvik::WriteOptions;

namespace {

using zelvik::test::NativeEol;

// Every field away from its default, so that a field left untouched shows.
GameOptions Unusual()
{
    GameOptions options;
    options.Left = 300;
    options.Top = -20;
    options.Preview = false;
    options.Level = 7;
    options.SysTray = true;
    options.BGColor = 0x00123456;
    options.Pointer = false;
    options.BlinkRow = true;
    options.BlockSize = 40;
    return options;
}

class OptionsFileTest : public zelvik::test::IniFileFixture {
protected:
    OptionsFileTest() : IniFileFixture("Zelvik.ini") {}
};

// A missing file counts as a successful read, not as an error. The old contents of options must
// still be replaced by the defaults.
TEST_F(OptionsFileTest, MissingFileGivesDefaults)
{
    GameOptions options = Unusual();

    EXPECT_TRUE(ReadOptions(Ini(), options));

    EXPECT_EQ(options, GameOptions{});
}

// The whole text must form one integer, apart from spaces around it: 12abc is rejected, not cut to
// 12. A sign may stand before decimal digits but not with a hexadecimal prefix.
TEST_F(OptionsFileTest, IntegerTextIsReadByItsForm)
{
    struct Case {
        std::string text;
        std::int32_t expected;
    };
    // The default colour, 8388608, which no valid case in the table expects.
    const std::int32_t fallback = GameOptions{}.BGColor;
    const std::vector<Case> cases = {
        {"0xFF", 255},
        {"0XfF", 255},
        {"$FF", 255},
        {"$ff", 255},
        {"0x", fallback},
        {"0X", fallback},
        {"$", fallback},
        {"0xG1", fallback},
        {"0x0x1", fallback},
        {"0x-1", fallback},
        {"-$FF", fallback},
        {"word", fallback},
        {"12abc", fallback},
        {"1e3", fallback},
        {"", fallback},
        {"  12  ", 12},
        {"1 2", fallback},
        {"007", 7},
        {"-12", -12},
        {"+12", 12},
        {"- 12", fallback},
        {"--1", fallback},
        {"+-1", fallback},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", fallback},
        {"-2147483649", fallback},
        {"99999999999999999999999", fallback},
        // Hexadecimal is a 32-bit pattern: a system colour can be written so.
        {"0x8000000F", -2147483633},
        {"$FFFFFFFF", -1},
        {"0x100000000", fallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("BGColor=" + c.text);
        Put("[Options]\nBGColor=" + c.text + "\n");
        GameOptions options;
        // 42 is neither the default nor an expected value, so a field that the read leaves alone
        // is told apart from one that fell back. The pattern 0x8000000F is 2147483663 without a
        // sign, and less 4294967296 it becomes -2147483633.
        options.BGColor = 42;

        ASSERT_TRUE(ReadOptions(Ini(), options));

        EXPECT_EQ(options.BGColor, c.expected);
    }
}

TEST_F(OptionsFileTest, BooleanIsAnyNonZeroInteger)
{
    struct Case {
        const char* key;
        const char* text;
        // A pointer to the member lets one loop check four different fields.
        bool GameOptions::*field;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"Preview", "0", &GameOptions::Preview, false},    {"Preview", "2", &GameOptions::Preview, true},
        {"Preview", "-1", &GameOptions::Preview, true},    {"Preview", "word", &GameOptions::Preview, true},
        {"SysTray", "word", &GameOptions::SysTray, false}, {"SysTray", "0x10", &GameOptions::SysTray, true},
        {"Pointer", "0", &GameOptions::Pointer, false},    {"BlinkRow", "1", &GameOptions::BlinkRow, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        Put(std::string("[Options]\n") + c.key + "=" + c.text + "\n");
        // Preview is false and SysTray is true here, the opposite of their defaults. So the
        // results for the text word, true and false, can only come from the defaults and not from
        // the old values.
        GameOptions options = Unusual();

        ASSERT_TRUE(ReadOptions(Ini(), options));

        EXPECT_EQ(options.*c.field, c.expected);
    }
}

// The two fields treat a bad number differently. A block size outside 15 to 64 becomes the default
// 16, not the nearest bound, so 65 gives 16. A level outside 0 to 255 fails the whole read.
TEST_F(OptionsFileTest, RangeRulesOfBlockSizeAndLevel)
{
    struct Case {
        const char* key;
        const char* text;
        bool readOk;
        // Not looked at when readOk is false, so the 0 in those rows has no meaning.
        int expected;  // the field after a successful read
    };
    const std::vector<Case> cases = {
        {"BlockSize", "14", true, 16}, {"BlockSize", "15", true, 15},  {"BlockSize", "64", true, 64},
        {"BlockSize", "65", true, 16}, {"BlockSize", "-20", true, 16}, {"BlockSize", "word", true, 16},
        {"Level", "0", true, 0},       {"Level", "11", true, 11},      {"Level", "255", true, 255},
        {"Level", "0xFF", true, 255},  {"Level", "word", true, 1},     {"Level", "256", false, 0},
        {"Level", "-1", false, 0},     {"Level", "300", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        Put(std::string("[Options]\n") + c.key + "=" + c.text + "\n");
        GameOptions options = Unusual();

        ASSERT_EQ(ReadOptions(Ini(), options), c.readOk);

        if (c.readOk) {
            const int actual = std::string(c.key) == "Level" ? options.Level : options.BlockSize;
            EXPECT_EQ(actual, c.expected);
        }
    }
}

TEST_F(OptionsFileTest, BadLevelStopsTheReadWhereItIs)
{
    Put("[Options]\nLeft=5\nTop=6\nPreview=1\nLevel=300\nSysTray=0\nBGColor=9\nPointer=1\nBlinkRow=0\nBlockSize=20\n");
    const GameOptions before = Unusual();
    GameOptions options = before;

    EXPECT_FALSE(ReadOptions(Ini(), options));

    // Fields are stored one by one in reading order, so Left, Top and Preview are already new when
    // Level fails. Level and the fields after it keep their old values, although the file has
    // valid text for them. A caller must not take the options as unchanged after a false result.
    GameOptions expected = before;
    expected.Left = 5;
    expected.Top = 6;
    expected.Preview = true;
    EXPECT_EQ(options, expected);
}

TEST_F(OptionsFileTest, DefaultsMakeThisNewFile)
{
    ASSERT_TRUE(WriteOptions(Ini(), GameOptions{}));

    const std::vector<std::string> lines = {"[Options]", "Left=1",          "Top=1",     "Preview=1",  "Level=1",
                                            "SysTray=0", "BGColor=8388608", "Pointer=1", "BlinkRow=0", "BlockSize=16"};
    std::string expected;
    for (const std::string& line : lines) {
        expected += line + NativeEol;
    }
    // The whole file is compared, so the order of the keys and the platform's line ending are
    // fixed as well.
    EXPECT_EQ(Get(), expected);
}

TEST_F(OptionsFileTest, WrittenOptionsReadBackTheSame)
{
    GameOptions options = Unusual();
    // Above the 10 that the dialog offers but within a byte, so it has to survive the file
    // unchanged.
    options.Level = 200;
    options.BGColor = static_cast<std::int32_t>(0x8000000Fu);  // a system colour

    ASSERT_TRUE(WriteOptions(Ini(), options));

    // The line break before the key and the one after the value make this match a full line. The
    // colour is written as a signed decimal number, even though hexadecimal can be read.
    EXPECT_NE(Get().find("\nBGColor=-2147483633" + NativeEol), std::string::npos) << Get();
    EXPECT_NE(Get().find("\nLevel=200" + NativeEol), std::string::npos) << Get();
    GameOptions readBack;
    ASSERT_TRUE(ReadOptions(Ini(), readBack));
    EXPECT_EQ(readBack, options);
}

TEST_F(OptionsFileTest, HandEditedFileIsUpdatedInPlace)
{
    Put("; my settings\r\n[options]\r\nleft=40\r\nblocksize=20\r\nColour=red\r\n\r\n[Extra]\r\nLeft=7\r\n");
    GameOptions options;
    ASSERT_TRUE(ReadOptions(Ini(), options));
    ASSERT_EQ(options.Left, 40);
    ASSERT_EQ(options.BlockSize, 20);
    options.Left = 41;

    ASSERT_TRUE(WriteOptions(Ini(), options));

    // Section and key names are found whatever their case and keep their spelling. The seven
    // missing keys go to the end of their section, before the blank line, and use the file's own
    // line endings on any platform. The unknown key, the comment and the Left of the other section
    // stay as they were.
    EXPECT_EQ(Get(),
              "; my settings\r\n[options]\r\nleft=41\r\nblocksize=20\r\nColour=red\r\n"
              "Top=1\r\nPreview=1\r\nLevel=1\r\nSysTray=0\r\nBGColor=8388608\r\nPointer=1\r\nBlinkRow=0\r\n"
              "\r\n[Extra]\r\nLeft=7\r\n");
}

TEST_F(OptionsFileTest, ReadOnlyFileIsNotWritten)
{
    const std::string before = "[Options]\nLeft=5\n";
    Put(before);
    fs::permissions(Ini(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    // The caller learns of the failure from the result, and the file must not be left half
    // written.
    EXPECT_FALSE(WriteOptions(Ini(), GameOptions{}));

    EXPECT_EQ(Get(), before);
}

}  // namespace
