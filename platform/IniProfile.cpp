#include "IniProfile.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <utility>
#include <vector>

#include "StdioFile.h"

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace zelvik {
namespace {

#ifdef _WIN32
constexpr std::string_view NativeLineEnd = "\r\n";
#else
constexpr std::string_view NativeLineEnd = "\n";
#endif

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// One line of the file: its text and the line end that followed it (empty
// for a last line without one), kept apart so that a write can reproduce
// every untouched line exactly.
struct Line {
    std::string text;
    std::string end;
};

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::string_view name;
    std::string_view value;
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

char FoldCase(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) {
            return false;
        }
    }
    return true;
}

std::vector<Line> SplitLines(std::string_view content)
{
    std::vector<Line> lines;
    while (!content.empty()) {
        const std::size_t newline = content.find('\n');
        if (newline == std::string_view::npos) {
            // A file cut between CR and LF: the CR still ends the line, or a
            // later write that completes the line end would change its value.
            const bool cutCrlf = content.ends_with('\r');
            lines.push_back({std::string(content.substr(0, content.size() - (cutCrlf ? 1 : 0))), cutCrlf ? "\r" : ""});
            break;
        }
        const bool crlf = newline > 0 && content[newline - 1] == '\r';
        const std::size_t textLength = crlf ? newline - 1 : newline;
        lines.push_back({std::string(content.substr(0, textLength)),
                         std::string(content.substr(textLength, newline + 1 - textLength))});
        content.remove_prefix(newline + 1);
    }
    return lines;
}

// The file keeps the line end of its first line; a file without any gets
// the platform's own. A single line cut between CR and LF ends in CRLF once
// it is completed, and so do the lines added after it.
std::string LineEndOf(std::string_view content)
{
    const std::size_t newline = content.find('\n');
    if (newline == std::string_view::npos) {
        return content.ends_with('\r') ? "\r\n" : std::string(NativeLineEnd);
    }
    return (newline > 0 && content[newline - 1] == '\r') ? "\r\n" : "\n";
}

// Comments start with ";"; a line starting with "[" opens a section even
// without its "]"; a key line needs an "=".
ParsedLine ParseLine(const std::vector<Line>& lines, std::size_t index)
{
    std::string_view text = lines[index].text;
    if (index == 0 && text.starts_with(Utf8Bom)) {
        text.remove_prefix(Utf8Bom.size());  // editors that save UTF-8 may put one there
    }
    text = Trim(text);
    if (text.empty() || text.front() == ';') {
        return {};
    }
    if (text.front() == '[') {
        const std::size_t close = text.find(']');
        return {LineKind::Section, Trim(text.substr(1, close == std::string_view::npos ? close : close - 1)), {}};
    }
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        return {};
    }
    return {LineKind::Key, Trim(text.substr(0, equals)), Trim(text.substr(equals + 1))};
}

std::optional<std::size_t> FindSection(const std::vector<Line>& lines, std::string_view section)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ParsedLine parsed = ParseLine(lines, i);
        if (parsed.kind == LineKind::Section && SameName(parsed.name, section)) {
            return i;
        }
    }
    return std::nullopt;
}

std::string_view Unquote(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Only a regular file is read: opening a named pipe would wait for a writer.
bool ReadWholeFile(const fs::path& file, std::string& content)
{
    std::error_code error;
    if (!fs::is_regular_file(file, error)) {
        return false;
    }
    const StdioFile in = OpenStdioFile(file, "rb");
    if (!in) {
        return false;
    }
    content.clear();
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) {
        content.append(buffer, got);
    }
    return std::ferror(in.get()) == 0;
}

// The file a symbolic link finally points to, so that a write goes through
// the link instead of replacing it. Relative targets count from the link's
// folder; a loop of links is left as it is and fails later.
fs::path ThroughLinks(fs::path file)
{
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(file, error))) {
            return file;
        }
        const fs::path target = fs::read_symlink(file, error);
        if (error) {
            return file;
        }
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    return file;
}

// Before a line is added after the file's last line, that line gets a
// complete line end: the file's own, or LF after a lone CR.
void EndLastLine(Line& line, const std::string& lineEnd)
{
    if (line.end.empty()) {
        line.end = lineEnd;
    } else if (line.end == "\r") {
        line.end = "\r\n";
    }
}

bool HasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// What could not be written back as one line of the same meaning.
bool Storable(std::string_view section, std::string_view key, std::string_view value)
{
    return !section.empty() && !key.empty() && !HasLineBreak(section) && !HasLineBreak(key) && !HasLineBreak(value) &&
           section.find(']') == std::string_view::npos && key.find('=') == std::string_view::npos &&
           key.front() != '[' && key.front() != ';';
}

enum class Created { Written, NameTaken, Failed };

// Creates the file, failing when the name is already taken, writes the
// bytes and pushes them to the disk, so that a rename over the old file
// never exposes a half-written one. A file it made but could not finish is
// removed again.
Created WriteNewFile(const fs::path& file, std::string_view bytes)
{
#ifdef _WIN32
    std::FILE* out = _wfopen(file.c_str(), L"wbx");
    if (out == nullptr) {
        return errno == EEXIST ? Created::NameTaken : Created::Failed;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0 &&
              _commit(_fileno(out)) == 0;
    ok = std::fclose(out) == 0 && ok;
#else
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        return errno == EEXIST ? Created::NameTaken : Created::Failed;
    }
    bool ok = true;
    while (ok && !bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        ok = written > 0;
        if (ok) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
#endif
    if (!ok) {
        std::error_code error;
        fs::remove(file, error);
        return Created::Failed;
    }
    return Created::Written;
}

TemporaryNumberSource& NumberSource()
{
    static TemporaryNumberSource source;
    return source;
}

unsigned NextTemporaryNumber()
{
    static std::mt19937 random{std::random_device{}()};
    const TemporaryNumberSource& source = NumberSource();
    return source ? source() : static_cast<unsigned>(random());
}

// Writes the content into a new temporary file beside the given one, under a
// name that nothing uses yet; empty when that fails.
fs::path WriteTemporaryBeside(const fs::path& file, std::string_view content)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path temporary = file;
        // Six digits always: every name costs the same work, which keeps a
        // seeded fuzz run of this writer repeatable.
        temporary += "." + std::to_string(1000000u + NextTemporaryNumber() % 1000000u).substr(1) + ".tmp";
        switch (WriteNewFile(temporary, content)) {
        case Created::Written:
            return temporary;
        case Created::NameTaken:
            continue;
        case Created::Failed:
            return {};
        }
    }
    return {};
}

// Replaces the file through a temporary file beside it; the replacement
// takes over the old file's permissions.
bool ReplaceFile(const fs::path& file, std::string_view content, std::optional<fs::perms> permissions)
{
    const fs::path temporary = WriteTemporaryBeside(file, content);
    if (temporary.empty()) {
        return false;
    }
    std::error_code error;
    if (permissions) {
        fs::permissions(temporary, *permissions, error);
    }
    if (!error) {
        fs::rename(temporary, file, error);
    }
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace

void SetTemporaryNumberSource(TemporaryNumberSource source)
{
    NumberSource() = std::move(source);
}

std::optional<std::string> ReadProfileString(const fs::path& file, std::string_view section, std::string_view key)
{
    section = Trim(section);
    key = Trim(key);
    std::string content;
    if (!ReadWholeFile(file, content)) {
        return std::nullopt;
    }
    const std::vector<Line> lines = SplitLines(content);
    const std::optional<std::size_t> header = FindSection(lines, section);
    if (!header) {
        return std::nullopt;
    }
    for (std::size_t i = *header + 1; i < lines.size(); ++i) {
        const ParsedLine parsed = ParseLine(lines, i);
        if (parsed.kind == LineKind::Section) {
            break;
        }
        if (parsed.kind == LineKind::Key && SameName(parsed.name, key)) {
            return std::string(Unquote(parsed.value).substr(0, MaxProfileValueLength));
        }
    }
    return std::nullopt;
}

bool WriteProfileString(const fs::path& path, std::string_view section, std::string_view key, std::string_view value)
{
    const fs::path file = ThroughLinks(path);
    section = Trim(section);
    key = Trim(key);
    if (!Storable(section, key, value)) {
        return false;
    }

    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    std::string content;
    std::optional<fs::perms> permissions;
    if (status.type() != fs::file_type::not_found) {
        if (error || !fs::is_regular_file(status)) {
            return false;
        }
        // The read-only attribute of Windows; a rename would pass over it.
        permissions = status.permissions();
        if ((*permissions & fs::perms::owner_write) == fs::perms::none) {
            return false;
        }
        if (!ReadWholeFile(file, content)) {
            return false;
        }
    }

    std::vector<Line> lines = SplitLines(content);
    const std::string lineEnd = LineEndOf(content);
    const std::string keyLine = std::string(key) + '=' + std::string(value);

    if (const std::optional<std::size_t> header = FindSection(lines, section)) {
        std::size_t lastKey = *header;
        bool replaced = false;
        for (std::size_t i = *header + 1; i < lines.size(); ++i) {
            const ParsedLine parsed = ParseLine(lines, i);
            if (parsed.kind == LineKind::Section) {
                break;
            }
            if (parsed.kind == LineKind::Key) {
                if (SameName(parsed.name, key)) {
                    // The file's spelling of the name stays.
                    std::string line = std::string(parsed.name) + '=' + std::string(value);
                    lines[i].text = std::move(line);
                    replaced = true;
                    break;
                }
                lastKey = i;
            }
        }
        if (!replaced) {
            EndLastLine(lines[lastKey], lineEnd);
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(lastKey) + 1, Line{keyLine, lineEnd});
        }
    } else {
        if (!lines.empty()) {
            EndLastLine(lines.back(), lineEnd);
        }
        lines.push_back({'[' + std::string(section) + ']', lineEnd});
        lines.push_back({keyLine, lineEnd});
    }

    std::string updated;
    updated.reserve(content.size() + keyLine.size() + section.size() + 8);
    for (const Line& line : lines) {
        updated += line.text;
        updated += line.end;
    }
    return ReplaceFile(file, updated, permissions);
}

}  // namespace zelvik
