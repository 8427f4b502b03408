/*
 * Keeps texts in fixed-width byte fields with a separate length byte, and turns a record into its
 * file bytes and back. Storing and loading text both go through a template that limits the length
 * to the field's width. ToBytes and FromBytes share one set of offsets and copy whole fields,
 * unused text bytes and padding included, so a record that is read and written again comes out
 * byte for byte the same.
 */
#include "ScoreEntry.h"

#include <algorithm>

namespace zelvik {

namespace {

// Returns the length for the caller to keep beside the field: 30 bytes offered to the 24-byte name
// store the first 24 and return 24.
template <std::size_t Width>
std::uint8_t StoreText(std::array<std::uint8_t, Width>& field, std::string_view text)
{
    const std::size_t length = std::min(text.size(), Width);
    for (std::size_t i = 0; i < length; ++i) {
        field[i] = static_cast<std::uint8_t>(text[i]);
    }
    return static_cast<std::uint8_t>(length);
}

// The length may come straight from a file, so it is limited before it is used: 200 for a name
// reads 24 bytes, not past the array.
template <std::size_t Width>
std::string LoadText(const std::array<std::uint8_t, Width>& field, std::uint8_t length)
{
    const std::size_t clamped = std::min<std::size_t>(length, Width);
    return std::string(field.begin(), field.begin() + static_cast<std::ptrdiff_t>(clamped));
}

}  // namespace

void ScoreEntry::SetName(std::string_view bytes)
{
    NameLength = StoreText(Name, bytes);
}

void ScoreEntry::SetQuote(std::string_view bytes)
{
    QuoteLength = StoreText(Quote, bytes);
}

std::string ScoreEntry::NameText() const
{
    return LoadText(Name, NameLength);
}

std::string ScoreEntry::QuoteText() const
{
    return LoadText(Quote, QuoteLength);
}

ScoreEntry::Bytes ScoreEntry::ToBytes() const
{
    Bytes bytes{};
    bytes[NameLengthAt] = NameLength;
    std::copy(Name.begin(), Name.end(), bytes.begin() + NameAt);
    bytes[QuoteLengthAt] = QuoteLength;
    std::copy(Quote.begin(), Quote.end(), bytes.begin() + QuoteAt);
    const auto score = static_cast<std::uint32_t>(Score);
    for (std::size_t i = 0; i < 4; ++i) {
        // Lowest byte first: a score of 800, or 0x320, is stored as 20 03 00 00.
        bytes[ScoreAt + i] = static_cast<std::uint8_t>(score >> (8 * i));
    }
    bytes[LevelAt] = Level;
    std::copy(Padding.begin(), Padding.end(), bytes.begin() + PaddingAt);
    return bytes;
}

ScoreEntry ScoreEntry::FromBytes(const Bytes& bytes)
{
    ScoreEntry entry;
    // Kept as read even when too large; LoadText does the limiting, so ToBytes can give back the
    // same byte.
    entry.NameLength = bytes[NameLengthAt];
    std::copy_n(bytes.begin() + NameAt, NameWidth, entry.Name.begin());
    entry.QuoteLength = bytes[QuoteLengthAt];
    std::copy_n(bytes.begin() + QuoteAt, QuoteWidth, entry.Quote.begin());
    std::uint32_t score = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Widened to unsigned before the shift, because a byte promoted to int and shifted by 24
        // could reach the sign bit.
        score |= static_cast<std::uint32_t>(bytes[ScoreAt + i]) << (8 * i);
    }
    entry.Score = static_cast<std::int32_t>(score);  // two's complement by definition since C++20
    entry.Level = bytes[LevelAt];
    std::copy_n(bytes.begin() + PaddingAt, entry.Padding.size(), entry.Padding.begin());
    return entry;
}

}  // namespace zelvik
