// What the fuzz targets share: a scratch folder for the process, whole-file
// reads and writes, and a check that stops the run with the input kept.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace zelvik::fuzz {

// A folder of its own under the temporary folder (TMPDIR), removed when the
// process ends. Its name has one length whatever the random number, so that a
// run with a fixed seed takes the same paths on every machine. The writers push their files to the disk, so a memory
// file system there keeps the run fast.
inline const std::filesystem::path& ScratchFolder()
{
    static const std::filesystem::path folder = [] {
        std::random_device random;
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("zelvik-fuzz-" + std::to_string(10'000'000'000ull + random()));
        std::filesystem::create_directories(path);
        return path;
    }();
    static const struct Remover {
        ~Remover()
        {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    } remover;
    return folder;
}

inline void WriteWholeFile(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadWholeFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Removes everything in the scratch folder, so each input starts afresh.
inline void ClearScratch()
{
    for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder())) {
        std::filesystem::remove_all(entry.path());
    }
}

// A broken promise: libFuzzer reports the abort and saves the input.
[[noreturn]] inline void Fail(const char* file, int line, const char* what)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
    std::abort();
}

}  // namespace zelvik::fuzz

#define FUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : ::zelvik::fuzz::Fail(__FILE__, __LINE__, #condition))
