/*
 * Opens and closes C files through an owning pointer, which closes the file on any path that skips
 * CloseStdioFile.
 */
#include "StdioFile.h"

#include <cstring>
#include <string>

namespace zelvik {

StdioFile OpenStdioFile(const std::filesystem::path& file, const char* mode)
{
#ifdef _WIN32
    const std::wstring wideMode(mode, mode + std::strlen(mode));
    return StdioFile(_wfopen(file.c_str(), wideMode.c_str()));
#else
    return StdioFile(std::fopen(file.c_str(), mode));
#endif
}

bool CloseStdioFile(StdioFile file)
{
    if (!file) {
        return false;
    }
    const bool flushed = std::fflush(file.get()) == 0;
    // fclose stands first, so a failed flush still closes the file; release keeps the deleter from
    // closing it again.
    return std::fclose(file.release()) == 0 && flushed;
}

}  // namespace zelvik
