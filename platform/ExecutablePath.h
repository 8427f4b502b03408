// The folder of the running program, known before the application object
// exists (the settings that decide the scale factor lie beside it).
#pragma once

#include <filesystem>

namespace zelvik {

// The running program's folder, its links resolved; from the first argument
// where the system does not say. Empty where neither tells.
std::filesystem::path ExecutableFolder(const char* firstArgument);

}  // namespace zelvik
