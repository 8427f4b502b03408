// Record-wise reading and writing of the hall-of-fame file. Every failure
// becomes a ScoresIoError that names the file and carries an errno code.
#pragma once

#include <filesystem>
#include <string>

#include "ScoreEntry.h"
#include "StdioFile.h"
#include "TScores.h"

namespace zelvik {

ScoresIoError MakeScoresIoError(int code, const std::string& action, const std::filesystem::path& file);

// The errno of the last failed file operation, or EIO when the library
// left none (a read past the end sets no errno).
int LastStreamError();

class ScoreFileReader {
public:
    explicit ScoreFileReader(const std::filesystem::path& file);
    void SeekRecord(std::size_t index);  // records counted from 0
    ScoreEntry ReadRecord();

private:
    std::filesystem::path file_;
    StdioFile stream_;
};

class ScoreFileWriter {
public:
    // Creates the file or truncates it.
    explicit ScoreFileWriter(const std::filesystem::path& file);
    void WriteRecord(const ScoreEntry& entry);
    // Flushes and closes; a failure here means the data may not be there.
    void Close();

private:
    std::filesystem::path file_;
    StdioFile stream_;
};

}  // namespace zelvik
