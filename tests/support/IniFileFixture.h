// A fresh temporary folder per test with one INI file in it, read and
// written byte for byte.
#pragma once

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace zelvik::test {

// The line end a new file gets on this platform.
#ifdef _WIN32
inline const std::string NativeEol = "\r\n";
#else
inline const std::string NativeEol = "\n";
#endif

class IniFileFixture : public ::testing::Test {
protected:
    explicit IniFileFixture(std::string fileName) : fileName_(std::move(fileName)) {}

    void SetUp() override
    {
        std::mt19937_64 random(std::random_device{}());
        do {
            folder_ = std::filesystem::temp_directory_path() / ("zelvik-ini-test-" + std::to_string(random()));
        } while (!std::filesystem::create_directory(folder_));
    }

    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::permissions(Ini(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(folder_, ignored);
    }

    std::filesystem::path Ini() const { return folder_ / fileName_; }

    void Put(const std::string& bytes) const
    {
        std::ofstream out(Ini(), std::ios::binary | std::ios::trunc);
        out << bytes;
        ASSERT_TRUE(out.good());
    }

    std::string Get() const
    {
        std::ifstream in(Ini(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path folder_;

private:
    std::string fileName_;
};

}  // namespace zelvik::test
