// Pushing a file's written bytes from the system's cache to the disk, so
// that a rename that follows never exposes a file whose content is lost in
// a crash.
#pragma once

#include <filesystem>

namespace zelvik {

// False when the file cannot be opened or the system refuses.
bool SyncToDisk(const std::filesystem::path& file);

}  // namespace zelvik
