// One hall-of-fame record as it lies in the file: 104 bytes, little-endian,
// converted field by field so that neither padding nor byte order of the
// machine can leak into the file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelvik {

struct ScoreEntry {
    static constexpr std::size_t Size = 104;
    static constexpr std::size_t NameWidth = 24;
    static constexpr std::size_t QuoteWidth = 70;
    using Bytes = std::array<std::uint8_t, Size>;

    // Offsets of the fields within a record.
    static constexpr std::size_t NameLengthAt = 0;
    static constexpr std::size_t NameAt = 1;
    static constexpr std::size_t QuoteLengthAt = 25;
    static constexpr std::size_t QuoteAt = 26;
    static constexpr std::size_t ScoreAt = 96;
    static constexpr std::size_t LevelAt = 100;
    static constexpr std::size_t PaddingAt = 101;

    std::uint8_t NameLength = 0;
    std::array<std::uint8_t, NameWidth> Name{};
    std::uint8_t QuoteLength = 0;
    std::array<std::uint8_t, QuoteWidth> Quote{};
    std::int32_t Score = 0;
    std::uint8_t Level = 0;
    std::array<std::uint8_t, 3> Padding{};

    // Store single-byte text, cut to the field's width. Bytes past the new
    // length keep what they held: the default file depends on that.
    void SetName(std::string_view bytes);
    void SetQuote(std::string_view bytes);

    // The stored text as single bytes. A length byte larger than its field
    // (a tampered file) is taken as the field's width.
    std::string NameText() const;
    std::string QuoteText() const;

    Bytes ToBytes() const;
    static ScoreEntry FromBytes(const Bytes& bytes);
};

}  // namespace zelvik
