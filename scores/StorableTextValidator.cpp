#include "StorableTextValidator.h"

#include "Windows1252.h"

namespace zelvik {

namespace {

bool IsControl(char32_t codePoint)
{
    return codePoint < 0x20 || codePoint == 0x7F;
}

}  // namespace

QValidator::State StorableTextValidator::validate(QString& input, int&) const
{
    // Refusing the whole change keeps a typed or pasted character that the
    // file cannot hold out of the field, instead of turning it into "?" later.
    for (const char32_t codePoint : input.toUcs4()) {
        if (IsControl(codePoint) || !Windows1252Holds(codePoint)) {
            return Invalid;
        }
    }
    return Acceptable;
}

}  // namespace zelvik
