// Moving GameOptions between memory and "Zelvik.ini".
#pragma once

#include <filesystem>

#include "GameOptions.h"

namespace zelvik {

// Reads every key in order; false when anything fails ("Level" outside
// 0..255). Fields read before a failure keep their new values.
bool ReadOptions(const std::filesystem::path& iniPath, GameOptions& options);

// Writes all nine keys in order; false at the first write that fails, with
// the keys before it already written.
bool WriteOptions(const std::filesystem::path& iniPath, const GameOptions& options);

}  // namespace zelvik
