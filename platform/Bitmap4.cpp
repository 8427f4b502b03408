/*
 * Encodes an image in memory as a complete 4-bit bitmap, then hands the bytes to a QSaveFile that
 * replaces the target on commit. SaveBitmap4 rejects null and oversized images first, then appends
 * headers, palette and pixel rows in file order. Pixels are stored as indexes into the same
 * StandardPalette16 table that goes into the file, so its order fixes what each index means. Each
 * failure that is checked goes through Fail, which throws.
 */
#include "Bitmap4.h"

#include <QByteArray>
#include <QDir>
#include <QSaveFile>
#include <cstdint>
#include <limits>

namespace zelvik {

namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
constexpr int PaletteSize = 16 * 4;
constexpr int PixelOffset = FileHeaderSize + InfoHeaderSize + PaletteSize;  // 118
constexpr std::int32_t PixelsPerMetre = 3780;                               // 96 dots per inch

// Low byte first whatever the host's byte order, as the format requires: 0x0123 is written as 23
// 01.
void Put16(QByteArray& out, std::uint16_t value)
{
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(QByteArray& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        out.append(static_cast<char>((value >> shift) & 0xFF));
    }
}

// Callers rely on this never returning: the code after each call assumes that the check passed.
[[noreturn]] void Fail(const QString& path, const QString& reason)
{
    const QString text = QStringLiteral("Cannot save the bitmap %1: %2").arg(QDir::toNativeSeparators(path), reason);
    throw BitmapSaveError(text.toStdString());
}

// Alpha is ignored. The largest result, black against white, is 3 * 255 * 255 = 195075, well
// within an int.
int SquaredDistance(QRgb a, QRgb b)
{
    const int red = qRed(a) - qRed(b);
    const int green = qGreen(a) - qGreen(b);
    const int blue = qBlue(a) - qBlue(b);
    return red * red + green * green + blue * blue;
}

}  // namespace

const std::array<QRgb, 16>& StandardPalette16()
{
    static const std::array<QRgb, 16> palette = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
    };
    return palette;
}

int NearestPaletteIndex(QRgb color)
{
    const std::array<QRgb, 16>& palette = StandardPalette16();
    int best = 0;
    int bestDistance = SquaredDistance(color, palette[0]);
    // An exact match ends the search early. For example, (200, 200, 200) lies 192 from entry 7 and
    // 9075 from white, so the result is 7.
    for (int index = 1; index < static_cast<int>(palette.size()) && bestDistance > 0; ++index) {
        const int distance = SquaredDistance(color, palette[static_cast<std::size_t>(index)]);
        if (distance < bestDistance) {
            best = index;
            bestDistance = distance;
        }
    }
    return best;
}

void SaveBitmap4(const QImage& image, const QString& path)
{
    if (image.isNull()) {
        Fail(path, QStringLiteral("the image is empty"));
    }
    // One 32-bit QRgb per pixel is what the pointer cast in the row loop depends on.
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    const std::int64_t width = pixels.width();
    const std::int64_t height = pixels.height();
    // Four bits a pixel, every row padded to whole 32-bit words.
    const std::int64_t rowBytes = (width + 7) / 8 * 4;
    // Nine pixels need 5 bytes but give (9 + 7) / 8 * 4 = 8 a row. The product is taken in 64 bits
    // so that it cannot wrap before the limit check, which also counts the 118 header bytes.
    const std::int64_t imageBytes = rowBytes * height;
    if (imageBytes > std::numeric_limits<std::int32_t>::max() - PixelOffset) {
        Fail(path, QStringLiteral("the image is too large"));
    }
    const auto fileSize = static_cast<std::uint32_t>(PixelOffset + imageBytes);

    QByteArray out;
    out.reserve(static_cast<qsizetype>(fileSize));
    // BITMAPFILEHEADER
    out.append("BM", 2);
    Put32(out, fileSize);
    Put16(out, 0);
    Put16(out, 0);
    Put32(out, PixelOffset);
    // BITMAPINFOHEADER; a positive height means the rows run bottom-up.
    Put32(out, InfoHeaderSize);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);  // planes
    Put16(out, 4);  // bits per pixel
    Put32(out, 0);  // BI_RGB, no compression
    Put32(out, static_cast<std::uint32_t>(imageBytes));
    Put32(out, PixelsPerMetre);
    Put32(out, PixelsPerMetre);
    Put32(out, 16);  // colours used
    Put32(out, 0);   // colours important: all
    // Palette entries are stored blue, green, red and a zero byte, the reverse of the qRgb
    // argument order.
    for (const QRgb color : StandardPalette16()) {
        out.append(static_cast<char>(qBlue(color)));
        out.append(static_cast<char>(qGreen(color)));
        out.append(static_cast<char>(qRed(color)));
        out.append('\0');
    }

    QByteArray row(static_cast<qsizetype>(rowBytes), '\0');
    for (int y = static_cast<int>(height) - 1; y >= 0; --y) {
        // Pixels are ORed into the row, so nibbles left from the previous one would mix with the
        // new; the padding stays zero too.
        row.fill('\0');
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        // Neighbouring pixels are mostly the same colour; remember the last one.
        QRgb lastColor = ~line[0];
        // Never written out: lastColor starts as the complement of the first pixel, so that pixel
        // always triggers a lookup.
        int lastIndex = 0;
        for (int x = 0; x < static_cast<int>(width); ++x) {
            // The top byte of an RGB32 pixel carries no colour, so it is fixed before the
            // comparison.
            const QRgb color = line[x] | 0xFF000000u;
            if (color != lastColor) {
                lastColor = color;
                lastIndex = NearestPaletteIndex(color);
            }
            // High nibble first.
            const int shift = (x % 2 == 0) ? 4 : 0;
            // Index 9 at x = 0 makes the byte 0x90, then index 15 at x = 1 makes it 0x9F.
            row[x / 2] = static_cast<char>(static_cast<unsigned char>(row[x / 2]) | (lastIndex << shift));
        }
        out.append(row);
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        Fail(path, file.errorString());
    }
    if (file.write(out) != out.size()) {
        // Taken before cancelling, so that the message gives the reason the write failed.
        const QString reason = file.errorString();
        file.cancelWriting();
        Fail(path, reason);
    }
    if (!file.commit()) {
        Fail(path, file.errorString());
    }
}

}  // namespace zelvik
