/*
 * Exercises ReadProfileString and WriteProfileString on real files in the fixture's folder. Most
 * tests put exact bytes into Game.ini, make a call, then compare the whole file and the list of
 * folder entries, so a stray temporary file or a changed neighbouring line shows. Reading tells a
 * missing key (nullopt) from an empty value. Writing has to keep the other lines, the line-end
 * style, the permissions and a symbolic link, and must leave everything as it was when it returns
 * false. A replaceable number source lets the temporary names collide on purpose.
 */
#include "IniProfile.h"

#include <gtest/gtest.h>

#include "IniFileFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;
using zelvik::ReadProfileString;
using zelvik::WriteProfileString;

namespace {

using zelvik::test::NativeEol;

class IniProfileTest : public zelvik::test::IniFileFixture {
protected:
    IniProfileTest() : IniFileFixture("Game.ini") {}

    // Lists the folder's direct entries only, so a subfolder counts as one name whatever it holds.
    std::set<std::string> FolderEntries() const
    {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
};

TEST_F(IniProfileTest, ReadsValuesAsTheFileHoldsThem)
{
    struct Case {
        const char* name;
        std::string content;
        const char* section;
        const char* key;
        // nullopt means that the key is absent, while "" means that it is there with nothing after
        // the equals sign.
        std::optional<std::string> expected;
    };
    const std::string longValue(1500, 'v');
    // Blanks around a value are trimmed, but those inside a matching pair of quotes survive, since
    // the quotes come off after the trimming. A quote without a partner is part of the value. With
    // equal keys the first wins, and names match in either case.
    const std::vector<Case> cases = {
        {"LF file", "[Options]\nLeft=5\nTop=6\n", "Options", "Top", "6"},
        {"CRLF file", "[Options]\r\nLeft=5\r\nTop=6\r\n", "Options", "Top", "6"},
        {"last line without line end", "[Options]\r\nLeft=5", "Options", "Left", "5"},
        {"last line cut between CR and LF", "[Options]\r\nLeft=5\r", "Options", "Left", "5"},
        {"names in other case", "[oPTIONS]\nlEFT=5\n", "Options", "LEFT", "5"},
        {"blanks around names and value", "  [ Options ]  \n\t Left \t=  5 6 \t\n", "Options", "Left", "5 6"},
        {"value holding =", "[S]\nK=a=b\n", "S", "K", "a=b"},
        {"double quotes dropped", "[S]\nK=\"  x \"\n", "S", "K", "  x "},
        {"single quotes dropped", "[S]\nK='y'\n", "S", "K", "y"},
        {"unmatched quote kept", "[S]\nK=\"y\n", "S", "K", "\"y"},
        {"empty double quotes", "[S]\nK=\"\"\n", "S", "K", ""},
        {"empty single quotes", "[S]\nK=''\n", "S", "K", ""},
        {"a lone quote kept", "[S]\nK=\"\n", "S", "K", "\""},
        {"empty value", "[S]\nK=\n", "S", "K", ""},
        {"value cut to 1023 characters", "[S]\nK=" + longValue + "\n", "S", "K", longValue.substr(0, 1023)},
        {"first of two equal keys", "[S]\nK=1\nk=2\n", "S", "K", "1"},
        {"UTF-8 byte order mark before the section", "\xEF\xBB\xBF[S]\nK=1\n", "S", "K", "1"},
        {"key of another section", "[A]\nK=1\n[S]\nJ=2\n[B]\nK=3\n", "S", "K", std::nullopt},
        {"key before any section", "K=1\n[S]\n", "S", "K", std::nullopt},
        {"commented-out key", "[S]\n;K=1\n", "S", "K", std::nullopt},
        {"line without =", "[S]\nK\n", "S", "K", std::nullopt},
        {"missing section", "[A]\nK=1\n", "S", "K", std::nullopt},
        {"empty file", "", "S", "K", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(c.content);
        EXPECT_EQ(ReadProfileString(Ini(), c.section, c.key), c.expected);
    }
}

TEST_F(IniProfileTest, MissingFileReadsAsAbsent)
{
    EXPECT_EQ(ReadProfileString(Ini(), "Options", "Left"), std::nullopt);
    // Reading must not create the file as a side effect.
    EXPECT_FALSE(fs::exists(Ini()));
}

TEST_F(IniProfileTest, WriteLeavesEveryOtherLineByteForByte)
{
    const std::string before =
        "; Game settings \r\n"
        "\r\n"
        "[Window]\r\n"
        "Left=900\r\n"
        "[options]\r\n"
        "  left = 5   \r\n"
        "Unknown=keep  me  \r\n"
        "odd line without equals\r\n"
        "  TOP=2\r\n"
        "\r\n"
        "[Other]\r\n"
        "Top=3\r\n";
    // Just two lines differ. A replaced line is written anew without its indentation and the
    // blanks around the equals sign, but with the key as the file spells it: writing "top" to "
    // TOP=2" gives "TOP=8". The keys of the same name in [Window] and [Other] stay as they are.
    const std::string after =
        "; Game settings \r\n"
        "\r\n"
        "[Window]\r\n"
        "Left=900\r\n"
        "[options]\r\n"
        "left=7\r\n"
        "Unknown=keep  me  \r\n"
        "odd line without equals\r\n"
        "TOP=8\r\n"
        "\r\n"
        "[Other]\r\n"
        "Top=3\r\n";
    Put(before);

    // The names differ in case from those in the file, so a write that compared them exactly would
    // add a second section or key. The second call works on the result of the first.
    ASSERT_TRUE(WriteProfileString(Ini(), "Options", "Left", "7"));
    ASSERT_TRUE(WriteProfileString(Ini(), "OPTIONS", "top", "8"));

    EXPECT_EQ(Get(), after);
    EXPECT_EQ(FolderEntries(), std::set<std::string>{"Game.ini"});
}

TEST_F(IniProfileTest, WriteAddsKeyOrSectionWhereItBelongs)
{
    struct Case {
        const char* name;
        std::optional<std::string> before;  // nullopt: no file
        std::string after;
    };
    // Every case writes Options/Top=2.
    const std::vector<Case> cases = {
        {"after the last key of the section, before its trailing comment and blank line",
         "[Options]\nLeft=1\n; comment\n\n[Other]\nX=1\n", "[Options]\nLeft=1\nTop=2\n; comment\n\n[Other]\nX=1\n"},
        {"right after the header of a section without keys", "[Options]\r\n\r\n[Other]\r\n",
         "[Options]\r\nTop=2\r\n\r\n[Other]\r\n"},
        {"after a last line that has no line end", "[Other]\r\nX=1\r\n[Options]\r\nLeft=1",
         "[Other]\r\nX=1\r\n[Options]\r\nLeft=1\r\nTop=2\r\n"},
        {"after a last line cut between CR and LF", "[Options]\nLeft=1\r", "[Options]\nLeft=1\r\nTop=2\n"},
        {"new section after a last line cut between CR and LF", "[Other]\nX=a\r", "[Other]\nX=a\r\n[Options]\nTop=2\n"},
        {"new section after an only line cut between CR and LF", "[Other]\r", "[Other]\r\n[Options]\r\nTop=2\r\n"},
        {"new section at the end of an LF file", "[Other]\nX=1\n\n", "[Other]\nX=1\n\n[Options]\nTop=2\n"},
        {"new section at the end of a CRLF file", "; c\r\n[Other]\r\nX=1",
         "; c\r\n[Other]\r\nX=1\r\n[Options]\r\nTop=2\r\n"},
        {"new section in an empty file", "", "[Options]" + NativeEol + "Top=2" + NativeEol},
        {"new file", std::nullopt, "[Options]" + NativeEol + "Top=2" + NativeEol},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's file, so that a case with nullopt really starts without one.
        // Removing a file that does not exist is no error.
        fs::remove(Ini());
        if (c.before) {
            Put(*c.before);
        }
        ASSERT_TRUE(WriteProfileString(Ini(), "Options", "Top", "2"));
        EXPECT_EQ(Get(), c.after);
        EXPECT_EQ(ReadProfileString(Ini(), "Options", "Top"), "2");
        EXPECT_EQ(FolderEntries(), std::set<std::string>{"Game.ini"});
    }
}

TEST_F(IniProfileTest, ReadOnlyFileIsRefusedAndKeptAsItWas)
{
    const std::string before = "[Options]\r\nLeft=5\r\n";
    Put(before);
    // On POSIX systems, renaming over a file needs rights on its folder, not on the file, so a
    // write that replaces the file would not be stopped by this mode on its own.
    fs::permissions(Ini(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    // One call would replace an existing key and the other add a new one; both have to be refused.
    EXPECT_FALSE(WriteProfileString(Ini(), "Options", "Left", "7"));
    EXPECT_FALSE(WriteProfileString(Ini(), "Options", "Top", "7"));

    EXPECT_EQ(Get(), before);
    EXPECT_EQ(FolderEntries(), std::set<std::string>{"Game.ini"});
}

TEST_F(IniProfileTest, ReplacedFileKeepsItsPermissions)
{
#ifdef _WIN32
    GTEST_SKIP() << "only a read-only attribute there";
#else
    Put("[Options]\nLeft=5\n");
    // Narrower than the mode a new file usually gets, so a replacement that kept its own default
    // mode would show.
    const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(Ini(), ownerOnly);

    ASSERT_TRUE(WriteProfileString(Ini(), "Options", "Left", "7"));

    EXPECT_EQ(fs::status(Ini()).permissions(), ownerOnly);
#endif
}

TEST_F(IniProfileTest, WritesThatCannotBeStoredFailWithoutChange)
{
    struct Case {
        const char* name;
        fs::path file;
        const char* section;
        const char* key;
        const char* value;
    };
    const std::string before = "[S]\nK=1\n";
    // The text cases would not read back as written: "2\nJ=3" would add a second key J, "K=1"
    // would be read as key K, "[K]" would open a section and ";K" would be a comment. A section
    // name of one blank is empty once trimmed.
    const std::vector<Case> cases = {
        {"folder missing", folder_ / "missing" / "Game.ini", "S", "K", "2"},
        {"path is a folder", folder_, "S", "K", "2"},
        {"empty section", Ini(), " ", "K", "2"},
        {"empty key", Ini(), "S", "", "2"},
        {"line break in value", Ini(), "S", "K", "2\nJ=3"},
        {"line break in key", Ini(), "S", "K\r", "2"},
        {"] in section", Ini(), "S]x", "K", "2"},
        {"= in key", Ini(), "S", "K=1", "2"},
        {"key that reads as a section", Ini(), "S", "[K]", "2"},
        {"key that reads as a comment", Ini(), "S", ";K", "2"},
    };
    Put(before);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(WriteProfileString(c.file, c.section, c.key, c.value));
        // Checked after every case, since Game.ini must also survive the writes aimed at other
        // paths.
        EXPECT_EQ(Get(), before);
        EXPECT_EQ(FolderEntries(), std::set<std::string>{"Game.ini"});
    }
}

TEST_F(IniProfileTest, AnythingButARegularFileReadsAsMissingAndIsNotWritten)
{
    struct Case {
        const char* name;
        // Makes the thing that stands at the path of Game.ini. An ASSERT inside such a lambda
        // leaves only the lambda, not the test.
        std::function<void(const fs::path&)> make;
    };
    const std::vector<Case> cases = {
        {"folder", [](const fs::path& path) { fs::create_directory(path); }},
#ifndef _WIN32
        // Opening a pipe for reading would wait for a writer that never comes.
        {"named pipe", [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all also copes with the folder made by the case before.
        fs::remove_all(Ini());
        c.make(Ini());
        EXPECT_EQ(ReadProfileString(Ini(), "Options", "Left"), std::nullopt);
        EXPECT_FALSE(WriteProfileString(Ini(), "Options", "Left", "7"));
        // What stood at the path must still be there under its name, with nothing beside it.
        EXPECT_EQ(FolderEntries(), std::set<std::string>{"Game.ini"});
    }
}

TEST_F(IniProfileTest, WriteLeavesFilesNamedLikeATemporaryFileAlone)
{
    Put("[Options]\nLeft=5\n");
    for (const char* name : {"Game.ini.tmp", "Game.ini.new", "Game.ini~"}) {
        // The unnamed stream is destroyed at the end of the statement, so the bytes are on file
        // before the write under test begins.
        std::ofstream(folder_ / name, std::ios::binary) << "the player's own";
    }
    ASSERT_TRUE(WriteProfileString(Ini(), "Options", "Left", "7"));

    EXPECT_EQ(Get(), "[Options]\nLeft=7\n");
    EXPECT_EQ(FolderEntries(), (std::set<std::string>{"Game.ini", "Game.ini.tmp", "Game.ini.new", "Game.ini~"}));
    for (const char* name : {"Game.ini.tmp", "Game.ini.new", "Game.ini~"}) {
        std::ifstream in(folder_ / name, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "the player's own")
            << name;
    }
}

// The temporary names are made to meet a file that is already there.
class TemporaryNameTest : public IniProfileTest {
protected:
    void TearDown() override
    {
        // The number source outlives the test and its lambda holds a pointer to this fixture, so
        // it has to be replaced before the fixture is destroyed.
        zelvik::SetTemporaryNumberSource({});
        IniProfileTest::TearDown();
    }

    // Hands out the numbers in turn, the last one for ever after.
    void UseNumbers(const std::vector<unsigned>& numbers)
    {
        // The list is captured by value because the caller's vector is gone by the time numbers
        // are drawn; the count is reached through this.
        zelvik::SetTemporaryNumberSource([this, numbers] {
            // The index stops at the last element: with {42, 1000042, 7}, the third and every
            // later draw gives 7. The list must not be empty, or size() - 1 would wrap around.
            const unsigned number = numbers[std::min(drawn_, numbers.size() - 1)];
            ++drawn_;
            return number;
        });
    }

    void PutBeside(const char* name, const std::string& bytes) const
    {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }

    std::string GetBeside(const char* name) const
    {
        std::ifstream in(folder_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Counts the draws and also serves as the position in the list.
    std::size_t drawn_ = 0;
};

TEST_F(TemporaryNameTest, ATakenTemporaryNameIsPassedOverAndItsFileLeftAsItWas)
{
    Put("[Options]\nLeft=5\n");
    // The number is padded with zeros to six digits, so 42 leads to this name. 1000042 leads to it
    // again, and 7 gives 000007, which is free.
    PutBeside("Game.ini.000042.tmp", "the player's own");
    // 1000042 names the same file: only the last six digits count.
    UseNumbers({42, 1000042, 7});

    ASSERT_TRUE(WriteProfileString(Ini(), "Options", "Left", "7"));

    // Two collisions and one success; no further number is drawn once a name is free.
    EXPECT_EQ(drawn_, 3u);
    EXPECT_EQ(Get(), "[Options]\nLeft=7\n");
    EXPECT_EQ(GetBeside("Game.ini.000042.tmp"), "the player's own");
    EXPECT_EQ(FolderEntries(), (std::set<std::string>{"Game.ini", "Game.ini.000042.tmp"}));
}

TEST_F(TemporaryNameTest, WhenEveryNameTriedIsTakenTheWriteFailsAndTouchesNothing)
{
    Put("[Options]\nLeft=5\n");
    PutBeside("Game.ini.000042.tmp", "the player's own");
    // A list of one repeats for ever, so each attempt meets the same taken name. The write must
    // give up after a limited number of tries, or this call would never return.
    UseNumbers({42});

    EXPECT_FALSE(WriteProfileString(Ini(), "Options", "Left", "7"));

    // Asks only for more than one attempt and leaves the exact limit open.
    EXPECT_GT(drawn_, 1u);
    EXPECT_EQ(Get(), "[Options]\nLeft=5\n");
    EXPECT_EQ(GetBeside("Game.ini.000042.tmp"), "the player's own");
    EXPECT_EQ(FolderEntries(), (std::set<std::string>{"Game.ini", "Game.ini.000042.tmp"}));
}

// Renaming a new file onto the link's own path would turn the link into a regular file and leave
// the real settings unchanged, so the write has to find the target first.
TEST_F(IniProfileTest, WriteGoesThroughASymbolicLinkToItsTarget)
{
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need a privilege there";
#else
    struct Case {
        const char* name;
        fs::path linkTarget;  // what Game.ini points to
    };
    const fs::path real = folder_ / "real" / "settings.ini";
    // A relative target counts from the folder that holds the link, not from the working
    // directory. In the last case two links have to be followed: Game.ini to hop.ini, then to
    // settings.ini.
    const std::vector<Case> cases = {
        {"absolute target", real},
        {"relative target", fs::path("real") / "settings.ini"},
        {"link to a link", folder_ / "real" / "hop.ini"},
    };
    fs::create_directory(folder_ / "real");
    fs::create_symlink("settings.ini", folder_ / "real" / "hop.ini");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the old value back in the target, since the case before left 7 there and a write
        // that did nothing would pass.
        std::ofstream(real, std::ios::binary | std::ios::trunc) << "[Options]\nLeft=5\n";
        // Removes the link itself, not the file it points to.
        fs::remove(Ini());
        fs::create_symlink(c.linkTarget, Ini());

        ASSERT_TRUE(WriteProfileString(Ini(), "Options", "Left", "7"));

        // symlink_status looks at the link without following it; fs::status would describe the
        // target instead.
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(Ini())));
        // The stored target must be the same text, so a relative link stays relative.
        EXPECT_EQ(fs::read_symlink(Ini()), c.linkTarget);
        EXPECT_EQ(Get(), "[Options]\nLeft=7\n");  // read through the link
        EXPECT_EQ(FolderEntries(), (std::set<std::string>{"Game.ini", "real"}));
    }
#endif
}

}  // namespace
