/*
 * Moves whole records through a C stream and turns failed calls into exceptions. Each operation
 * clears errno before its library call, so that LastStreamError cannot pick up a code left by an
 * earlier one. Reading and writing both advance by one record per call, and SeekRecord moves the
 * reader elsewhere. On the writer, Close has to be the last call, since it gives the stream away.
 */
#include "ScoreFile.h"

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

namespace zelvik {

ScoresIoError MakeScoresIoError(int code, const std::string& action, const std::filesystem::path& file)
{
    const std::string reason = std::error_code(code, std::generic_category()).message();
    return ScoresIoError(code, "Cannot " + action + " the high-score file \"" + file.string() + "\": " + reason);
}

int LastStreamError()
{
    return errno != 0 ? errno : EIO;
}

ScoreFileReader::ScoreFileReader(const std::filesystem::path& file) : file_(file)
{
    errno = 0;
    stream_ = OpenStdioFile(file_, "rb");
    if (!stream_) {
        throw MakeScoresIoError(LastStreamError(), "open", file_);
    }
}

void ScoreFileReader::SeekRecord(std::size_t index)
{
    errno = 0;
    // Record 3 starts at byte 312. A position past the end is normally accepted here and fails
    // only in the next ReadRecord.
    if (std::fseek(stream_.get(), static_cast<long>(index * ScoreEntry::Size), SEEK_SET) != 0) {
        throw MakeScoresIoError(LastStreamError(), "seek in", file_);
    }
}

ScoreEntry ScoreFileReader::ReadRecord()
{
    ScoreEntry::Bytes bytes{};
    errno = 0;
    // A file that ends in the middle of a record fails here as well; a partial record is never
    // returned.
    if (std::fread(bytes.data(), 1, bytes.size(), stream_.get()) != bytes.size()) {
        throw MakeScoresIoError(LastStreamError(), "read", file_);
    }
    return ScoreEntry::FromBytes(bytes);
}

ScoreFileWriter::ScoreFileWriter(const std::filesystem::path& file) : file_(file)
{
    errno = 0;
    stream_ = OpenStdioFile(file_, "wb");
    if (!stream_) {
        throw MakeScoresIoError(LastStreamError(), "create", file_);
    }
}

void ScoreFileWriter::WriteRecord(const ScoreEntry& entry)
{
    const ScoreEntry::Bytes bytes = entry.ToBytes();
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream_.get()) != bytes.size()) {
        throw MakeScoresIoError(LastStreamError(), "write", file_);
    }
}

void ScoreFileWriter::Close()
{
    errno = 0;
    // Buffered bytes may reach the disk only now, so a full disk can first show up here.
    if (!CloseStdioFile(std::move(stream_))) {
        throw MakeScoresIoError(LastStreamError(), "write", file_);
    }
}

}  // namespace zelvik
