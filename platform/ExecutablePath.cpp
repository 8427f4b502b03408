/*
 * Finds the program's folder through the /proc link on Linux, and otherwise from the first
 * argument, made absolute against the current directory.
 */
#include "ExecutablePath.h"

#include <system_error>

namespace zelvik {

namespace fs = std::filesystem;

fs::path ExecutableFolder(const char* firstArgument)
{
    std::error_code error;
#if defined(__linux__)
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    // A failed read is not reported; the first argument is tried instead.
    if (!error && self.is_absolute()) {
        return self.parent_path();
    }
#endif
    if (firstArgument == nullptr || *firstArgument == '\0') {
        return {};
    }
    const fs::path program = fs::weakly_canonical(fs::absolute(firstArgument, error), error);
    return error ? fs::path() : program.parent_path();
}

}  // namespace zelvik
