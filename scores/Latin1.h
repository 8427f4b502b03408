// The hall-of-fame file keeps one byte per character; the rest of the
// program speaks UTF-8. These two convert between them.
#pragma once

#include <string>
#include <string_view>

namespace zelvik {

// Characters beyond U+00FF, and bytes that do not form valid UTF-8,
// each become "?".
std::string Utf8ToLatin1(std::string_view utf8);
std::string Latin1ToUtf8(std::string_view latin1);

}  // namespace zelvik
