#include "DefaultScores.h"

namespace zelvik {

// The lengths are fixed by the file format's default list; change a text
// only for another of the same length.
const std::array<std::string_view, DefaultEntryCount + 1> DefaultNames = {
    "",
    "Nibbs",         // 1
    "Tumble",        // 2
    "Dropzone",      // 3
    "Blocko",        // 4
    "Juno",          // 5
    "Kit",           // 6
    "Professor Z.",  // 7
    "Quadrina",      // 8
    "Bricky",        // 9
    "Captain Tilt",  // 10
};

const std::array<std::string_view, DefaultEntryCount + 1> DefaultQuotes = {
    "",
    "I did it!",             // 1
    "One more game!",        // 2
    "Drop it now!",          // 3
    "Watch it drop!!",       // 4
    "Whee! Zap!",            // 5
    "Faster, faster go!",    // 6
    "Turn, turn, click!!",   // 7
    "Never leave a gap!!!",  // 8
    "Four rows! Yes!",       // 9
    "Stack them up high!!",  // 10
};

}  // namespace zelvik
