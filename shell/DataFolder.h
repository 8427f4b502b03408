// Where the game keeps its three files (settings, hall of fame, screenshot).
// A copy in a folder of its own keeps them beside itself; an installed copy,
// or one in a folder the player cannot write, keeps them in the player's own
// data folder, so every user of a shared installation has their own.
#pragma once

#include <filesystem>
#include <functional>

namespace zelvik {

// The game's desktop id (its menu entry and metainfo are named after it;
// cmake/Packaging.cmake uses the same), and the metainfo file that an
// installation puts into <prefix>/share/metainfo.
inline constexpr char DesktopId[] = "org.example.zelvik2000.Zelvik";
inline constexpr char MetainfoFileName[] = "org.example.zelvik2000.Zelvik.metainfo.xml";

// True when a file can really be created (and removed again) in the folder.
// Permission bits alone are not enough: the administrator ignores them.
bool FolderIsWritable(const std::filesystem::path& folder);

// True when the executable's folder is a bin folder of an installation
// (the installation's metainfo lies in ../share/metainfo).
bool IsInstalledLayout(const std::filesystem::path& executableFolder);

struct DataFolderServices {
    std::function<bool(const std::filesystem::path&)> IsWritable = FolderIsWritable;
    std::function<bool(const std::filesystem::path&)> IsInstalled = IsInstalledLayout;
    // The player's data folder; empty when the system names none.
    std::function<std::filesystem::path()> UserFolder;
};

// The folder for the game's files: the executable's folder when it is not an
// installation and can be written; otherwise the user's folder, created if
// needed. If that cannot be had either, the executable's folder, whose
// failure the start-up then reports as always.
std::filesystem::path ChooseDataFolder(const std::filesystem::path& executableFolder,
                                       const DataFolderServices& services);

// The user's data folder as the desktop names it (QStandardPaths).
std::filesystem::path UserDataFolder();

}  // namespace zelvik
