// C stdio files opened by a filesystem path (wide names on Windows). The
// game's few small files go through these rather than file streams, whose
// locale set-up alone costs a few hundred KiB of memory at start-up.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>

namespace zelvik {

struct StdioFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

using StdioFile = std::unique_ptr<std::FILE, StdioFileCloser>;

// mode is a C mode such as "rb" or "wb"; null on failure, with errno set.
StdioFile OpenStdioFile(const std::filesystem::path& file, const char* mode);

// Closes the file and tells whether everything written reached the system.
bool CloseStdioFile(StdioFile file);

}  // namespace zelvik
