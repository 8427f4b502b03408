// The hall-of-fame file: ten fixed-size records, best first, and a check
// record. The file is opened and closed inside each operation.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "GameWindow.h"  // MessageKind

namespace zelvik {

// The two message boxes the file component needs; the shell shows real
// ones, tests record them.
class ScoresMessages {
public:
    virtual ~ScoresMessages() = default;
    virtual void ShowMessage(MessageKind kind, const std::string& text) = 0;
};

// An input or output failure inside Verify, ReadEntry or AddEntry.
class ScoresIoError : public std::runtime_error {
public:
    ScoresIoError(int code, const std::string& text) : std::runtime_error(text), code_(code) {}
    int Code() const { return code_; }

private:
    int code_;
};

class TScores {
public:
    explicit TScores(ScoresMessages& messages) : messages_(messages) {}

    std::filesystem::path FileName;  // empty until Init succeeds
    std::uint8_t EntryCount = 0;     // 0 until Init succeeds; 10 in use

    // Creates the default file if none exists. False if creating it failed.
    bool Init(const std::filesystem::path& fileName, std::uint8_t entryCount);
    // Resets a file of the wrong size (with a notice), then checks the scores.
    bool Verify();
    // Index 1 = best. Name and quote come back as UTF-8.
    void ReadEntry(std::uint8_t index, std::string& name, std::string& quote,
                   std::int32_t& score, std::uint8_t& level);
    // Inserts below every entry with the same score; the last entry drops off.
    void AddEntry(const std::string& name, const std::string& quote,
                  std::int32_t score, std::uint8_t level);
    // What every caller does when Verify returns false: tell the player,
    // delete the file, Init it anew.
    void RecoverDamage();

    // Test seam: called by AddEntry once the new list is complete and
    // closed in the temporary file, just before it replaces the old file.
    // An exception thrown here stands for a crash at that moment.
    std::function<void(const std::filesystem::path& tempFile)> BeforeReplace;

private:
    ScoresMessages& messages_;
};

}  // namespace zelvik
