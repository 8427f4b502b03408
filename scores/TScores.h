// The hall-of-fame file: ten fixed-size records, best first, and a check
// record. The file is opened and closed inside each operation.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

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

// AddEntry refused a list whose scores add up to a sum that the check
// record cannot hold; the file was left as it was.
class ScoresRangeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TScores {
public:
    explicit TScores(ScoresMessages& messages) : messages_(messages) {}
    virtual ~TScores() = default;

    std::filesystem::path FileName;  // empty until Init succeeds
    std::uint8_t EntryCount = 0;     // 0 until Init succeeds; 10 in use

    // Creates the default file if none exists. False if creating it failed.
    bool Init(const std::filesystem::path& fileName, std::uint8_t entryCount);
    // Resets a file of the wrong size (with a notice), then checks the scores.
    bool Verify();
    // Index 1 = best. Name and quote come back as UTF-8.
    void ReadEntry(std::uint8_t index, std::string& name, std::string& quote, std::int32_t& score, std::uint8_t& level);
    // Inserts below every entry with the same score; the last entry drops off.
    // Throws ScoresRangeError, before the file is touched, for a new list
    // whose check value has no defined result.
    void AddEntry(const std::string& name, const std::string& quote, std::int32_t score, std::uint8_t level);
    // What every caller does when Verify returns false: delete the file,
    // Init it anew and tell the player, in one box, including whether the
    // reset failed.
    void RecoverDamage();

protected:
    // The two steps that change the folder, apart so that a test can make
    // them fail as a locked file or a crash would.
    virtual std::error_code RemoveFile(const std::filesystem::path& file);
    // Replaces `to` by `from` in one step.
    virtual std::error_code ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to);

private:
    ScoresMessages& messages_;
};

}  // namespace zelvik
