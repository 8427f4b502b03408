/*
 * Checks how the folder for the game's files is chosen: beside the executable or in the user's own
 * folder. The fixture gives each test a temporary folder, in which the writability probe and the
 * recognition of an installation run on real files. The choice itself is tested with
 * DataFolderServices filled with fixed answers, one table row per situation. A last test puts the
 * real probe back in to see the user's folder created.
 */
#include "DataFolder.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace zelvik {
namespace {

namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test works in an invalid folder.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // Goes through UTF-16 so that a temporary path with non-ASCII characters is converted without
    // loss.
    fs::path Root() const { return fs::path(dir_.path().toStdU16String()); }

    // Creates missing parent folders first, as a stream cannot. The stream is a temporary, so the
    // file is written and closed when the statement ends.
    static void Touch(const fs::path& file)
    {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "x";
    }

    // Names come without their folder, and as a set because directory_iterator promises no order.
    static std::set<fs::path> Entries(const fs::path& folder)
    {
        std::set<fs::path> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.insert(entry.path().filename());
        }
        return names;
    }

    QTemporaryDir dir_;
};

TEST_F(DataFolderTest, WritableFolderIsFoundWritableAndLeftAsItWas)
{
    Touch(Root() / "Zelvik.ini");
    EXPECT_TRUE(FolderIsWritable(Root()));
    // The probe may try a file of its own, but must not leave it behind or touch the one that was
    // there.
    EXPECT_EQ(Entries(Root()), std::set<fs::path>{"Zelvik.ini"});
}

TEST_F(DataFolderTest, MissingFolderOrPlainFileIsNotWritable)
{
    EXPECT_FALSE(FolderIsWritable(Root() / "missing"));
    Touch(Root() / "file");
    EXPECT_FALSE(FolderIsWritable(Root() / "file"));
}

TEST_F(DataFolderTest, InstalledLayoutIsRecognisedByItsMetainfo)
{
    const fs::path bin = Root() / "bin";
    fs::create_directories(bin);
    EXPECT_FALSE(IsInstalledLayout(bin));
    // The marker is looked for beside bin, under share/metainfo. For bin/copy the same step up
    // leads to bin/share/metainfo, which does not exist.
    Touch(Root() / "share" / "metainfo" / MetainfoFileName);
    EXPECT_TRUE(IsInstalledLayout(bin));
    // A copy in a folder of its own, deeper down, is not one.
    fs::create_directories(bin / "copy");
    EXPECT_FALSE(IsInstalledLayout(bin / "copy"));
}

// The first four flags are the answers that the services give; the last is the expected choice.
struct ChoiceCase {
    const char* Name;
    bool Installed;
    bool ExecutableFolderWritable;
    bool HasUserFolder;
    bool UserFolderWritable;
    bool ExpectUserFolder;
};

// Adds parameters to the existing fixture, so these cases use the same temporary folder and
// helpers.
class DataFolderChoiceTest : public DataFolderTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(DataFolderChoiceTest, ChoosesTheFolderForTheGamesFiles)
{
    const ChoiceCase& c = GetParam();
    const fs::path executable = Root() / "game";
    const fs::path user = Root() / "home" / "share" / "zelvik";
    fs::create_directories(executable);
    DataFolderServices services;
    services.IsInstalled = [&](const fs::path& folder) {
        // Makes sure that the question is asked about the executable's folder and no other.
        EXPECT_EQ(folder, executable);
        return c.Installed;
    };
    services.IsWritable = [&](const fs::path& folder) {
        return folder == executable ? c.ExecutableFolderWritable : c.UserFolderWritable;
    };
    // Otherwise UserFolder stays an empty function, which is how a system without a user's folder
    // is represented.
    if (c.HasUserFolder) {
        services.UserFolder = [&] { return fs::path(user); };
    }

    const fs::path chosen = ChooseDataFolder(executable, services);

    EXPECT_EQ(chosen, c.ExpectUserFolder ? user : executable);
    // The user's folder exists after the first run that chose it.
    if (c.ExpectUserFolder) {
        // The test never creates this folder and the fake answers do not either, so its existence
        // shows that ChooseDataFolder made it.
        EXPECT_TRUE(fs::is_directory(user));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderChoiceTest,
    ::testing::Values(ChoiceCase{"PortableCopyKeepsFilesBesideItself", false, true, true, true, false},
                      ChoiceCase{"ReadOnlyFolderUsesTheUsersFolder", false, false, true, true, true},
                      ChoiceCase{"InstallationUsesTheUsersFolderEvenIfWritable", true, true, true, true, true},
                      ChoiceCase{"NoUserFolderFallsBackToTheExecutablesFolder", false, false, false, false, false},
                      ChoiceCase{"UnwritableUserFolderFallsBackToTheExecutablesFolder", true, false, true, false,
                                 false}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.Name); });

TEST_F(DataFolderTest, UnwritableExecutableFolderCreatesTheUsersFolderForReal)
{
    const fs::path executable = Root() / "usr" / "games";
    const fs::path user = Root() / "home" / ".local" / "share" / "zelvik";
    fs::create_directories(executable);
    DataFolderServices services;
    services.IsInstalled = [](const fs::path&) { return false; };
    // Only the executable's folder is declared unwritable; the user's folder gets the real probe.
    // That probe says no for a missing folder, so the folder has to be created before it is asked
    // about.
    services.IsWritable = [&](const fs::path& folder) { return folder != executable && FolderIsWritable(folder); };
    services.UserFolder = [&] { return fs::path(user); };

    EXPECT_EQ(ChooseDataFolder(executable, services), user);
    EXPECT_TRUE(fs::is_directory(user));
    // The probe ran in the new folder too and must have cleaned up after itself.
    EXPECT_TRUE(Entries(user).empty());
}

}  // namespace
}  // namespace zelvik
