/*
 * Exercises opening and closing of owned stdio handles on real files: bytes arrive unaltered, a
 * failed open gives an empty handle with the cause left in errno, and close reports whether the
 * buffered data got out. Tests that read errno clear it first, because a successful call need not
 * reset it.
 */
#include "StdioFile.h"

#include <gtest/gtest.h>

#include "IniFileFixture.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace fs = std::filesystem;
using zelvik::CloseStdioFile;
using zelvik::OpenStdioFile;
using zelvik::StdioFile;

namespace {

class StdioFileTest : public zelvik::test::IniFileFixture {
protected:
    StdioFileTest() : IniFileFixture("file.bin") {}
};

TEST_F(StdioFileTest, WrittenBytesAreThereAfterASuccessfulClose)
{
    StdioFile file = OpenStdioFile(Ini(), "wb");
    ASSERT_TRUE(file);
    ASSERT_EQ(std::fwrite("a\r\nb", 1, 4, file.get()), 4u);
    EXPECT_TRUE(CloseStdioFile(std::move(file)));
    EXPECT_EQ(Get(), "a\r\nb");  // binary: no line ends translated
}

TEST_F(StdioFileTest, OpeningInAMissingFolderFailsWithItsReason)
{
    errno = 0;
    EXPECT_FALSE(OpenStdioFile(folder_ / "missing" / "file.bin", "rb"));
    EXPECT_EQ(errno, ENOENT);
    // Closing an empty handle counts as a failure, so a failed open cannot pass for a finished
    // write.
    EXPECT_FALSE(CloseStdioFile(StdioFile()));
}

TEST_F(StdioFileTest, ExclusiveModeLeavesAnExistingFileAlone)
{
    Put("the player's own");
    errno = 0;
    // The x makes the open fail before w can truncate the file.
    EXPECT_FALSE(OpenStdioFile(Ini(), "wbx"));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(Get(), "the player's own");
}

// Buffered bytes that the system refuses at close must not pass for written.
TEST_F(StdioFileTest, ACloseWhoseBytesDoNotReachTheDeviceFails)
{
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no device that is always full here";
    }
    StdioFile file = OpenStdioFile("/dev/full", "wb");
    ASSERT_TRUE(file);
    ASSERT_EQ(std::fwrite("record", 1, 6, file.get()), 6u);  // still in the buffer
    errno = 0;
    EXPECT_FALSE(CloseStdioFile(std::move(file)));
    EXPECT_EQ(errno, ENOSPC);
}

}  // namespace
