// The hall-of-fame file keeps one byte per character, in the Windows
// Western code page (1252); the rest of the program speaks UTF-8. These
// convert between them.
#pragma once

#include <string>
#include <string_view>

namespace zelvik {

// True when the code page has a byte for the character.
bool Windows1252Holds(char32_t codePoint);

// Characters the code page lacks, and bytes that do not form valid UTF-8,
// each become "?".
std::string Utf8ToWindows1252(std::string_view utf8);
// The five bytes the code page leaves undefined read as U+FFFD, the
// replacement character.
std::string Windows1252ToUtf8(std::string_view bytes);

}  // namespace zelvik
