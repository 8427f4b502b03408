/*
 * Decides by trial where files go: a folder counts as writable only after a probe file was
 * created, written, closed and removed there. ChooseDataFolder asks its questions through the
 * services and falls back to the executable's folder.
 */
#include "DataFolder.h"

#include <QStandardPaths>
#include <QString>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>
#include <utility>

#include "StdioFile.h"

namespace zelvik {

namespace fs = std::filesystem;

bool FolderIsWritable(const fs::path& folder)
{
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        return false;
    }
    // A name no other file can have, so that nothing of the player's is touched.
    std::random_device seed;
    const fs::path probe = folder / (".zelvik-probe-" + std::to_string(seed()) + ".tmp");
    StdioFile file = OpenStdioFile(probe, "wbx");
    if (!file) {
        return false;
    }
    const bool written = std::fputc('z', file.get()) != EOF;
    // Output is buffered, so a failed write may show only on closing. Closing and removing run
    // even when the write failed, so that no probe stays behind.
    const bool closed = CloseStdioFile(std::move(file));
    const bool removed = fs::remove(probe, error) && !error;
    return written && closed && removed;
}

bool IsInstalledLayout(const fs::path& executableFolder)
{
    std::error_code error;
    // For /usr/bin this looks in /usr/share/metainfo. The path must not end in a slash, or
    // parent_path() would stay in bin.
    return fs::is_regular_file(executableFolder.parent_path() / "share" / "metainfo" / MetainfoFileName, error);
}

fs::path ChooseDataFolder(const fs::path& executableFolder, const DataFolderServices& services)
{
    if (!services.IsInstalled(executableFolder) && services.IsWritable(executableFolder)) {
        return executableFolder;
    }
    fs::path user = services.UserFolder ? services.UserFolder() : fs::path();
    if (user.empty()) {
        return executableFolder;
    }
    std::error_code error;
    // The error is not looked at because the write test that follows also fails when the folder is
    // missing.
    fs::create_directories(user, error);
    if (!services.IsWritable(user)) {
        return executableFolder;
    }
    return user;
}

fs::path UserDataFolder()
{
    return fs::path(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdU16String());
}

}  // namespace zelvik
