#include "ScoreFile.h"

#include <cerrno>
#include <system_error>

namespace zelvik {

ScoresIoError MakeScoresIoError(int code, const std::string& action, const std::filesystem::path& file)
{
    const std::string reason = std::error_code(code, std::generic_category()).message();
    return ScoresIoError(code, "Cannot " + action + " the high-score file \"" + file.string() + "\": " + reason);
}

int LastStreamError() { return errno != 0 ? errno : EIO; }

ScoreFileReader::ScoreFileReader(const std::filesystem::path& file) : file_(file)
{
    errno = 0;
    stream_.open(file_, std::ios::in | std::ios::binary);
    if (!stream_.is_open()) {
        throw MakeScoresIoError(LastStreamError(), "open", file_);
    }
}

void ScoreFileReader::SeekRecord(std::size_t index)
{
    errno = 0;
    stream_.seekg(static_cast<std::streamoff>(index * ScoreEntry::Size));
    if (!stream_) {
        throw MakeScoresIoError(LastStreamError(), "seek in", file_);
    }
}

ScoreEntry ScoreFileReader::ReadRecord()
{
    ScoreEntry::Bytes bytes{};
    errno = 0;
    stream_.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (stream_.gcount() != static_cast<std::streamsize>(bytes.size())) {
        throw MakeScoresIoError(LastStreamError(), "read", file_);
    }
    return ScoreEntry::FromBytes(bytes);
}

ScoreFileWriter::ScoreFileWriter(const std::filesystem::path& file) : file_(file)
{
    errno = 0;
    stream_.open(file_, std::ios::out | std::ios::binary | std::ios::trunc);
    if (!stream_.is_open()) {
        throw MakeScoresIoError(LastStreamError(), "create", file_);
    }
}

void ScoreFileWriter::WriteRecord(const ScoreEntry& entry)
{
    const ScoreEntry::Bytes bytes = entry.ToBytes();
    errno = 0;
    stream_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!stream_) {
        throw MakeScoresIoError(LastStreamError(), "write", file_);
    }
}

void ScoreFileWriter::Close()
{
    errno = 0;
    stream_.flush();
    stream_.close();
    if (!stream_) {
        throw MakeScoresIoError(LastStreamError(), "write", file_);
    }
}

}  // namespace zelvik
