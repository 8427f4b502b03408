/*
 * Reopens the file by name, flushes it and closes it, and reports success only if all three steps
 * work.
 */
#include "FileSync.h"

#ifdef _WIN32
#include <io.h>
#include <cstdio>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace zelvik {

bool SyncToDisk(const std::filesystem::path& file)
{
#ifdef _WIN32
    std::FILE* stream = _wfopen(file.c_str(), L"r+b");
    if (stream == nullptr) {
        return false;
    }
    const bool synced = _commit(_fileno(stream)) == 0;
    return std::fclose(stream) == 0 && synced;
#else
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    // The close stands first so that a failed fsync cannot short-circuit it and leak the
    // descriptor.
    return ::close(fd) == 0 && synced;
#endif
}

}  // namespace zelvik
