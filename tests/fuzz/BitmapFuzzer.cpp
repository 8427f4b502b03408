// Any small image in any of Qt's usual formats, saved by SaveBitmap4 into a
// new file, over an old one, into a missing folder or onto a folder: a
// saved file is a 4-bit bitmap of the right size whose every pixel is the
// palette colour nearest to the original's; a refused save throws
// BitmapSaveError and leaves what was there.
#include <fuzzer/FuzzedDataProvider.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QList>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "Bitmap4.h"
#include "FuzzSupport.h"

namespace zelvik::fuzz {
namespace {

// The input picks one by index. A further format with a colour table also needs a branch in
// MakeImage, which fills tables only for Indexed8 and Mono.
constexpr std::array<QImage::Format, 10> Formats = {
    QImage::Format_RGB32,  QImage::Format_ARGB32,     QImage::Format_ARGB32_Premultiplied,
    QImage::Format_RGB888, QImage::Format_RGB16,      QImage::Format_Indexed8,
    QImage::Format_Mono,   QImage::Format_Grayscale8, QImage::Format_RGBA8888,
    QImage::Format_RGB444,
};

// The fuzz target casts a number from 0 to 3 to this type, so a new enumerator needs a wider range
// there.
enum class Target { NewFile, OldFile, MissingFolder, Folder };

// Alpha is left out. The largest result, black against white, is 3 * 255 * 255 = 195075, well
// inside an int.
int SquaredDistance(QRgb a, QRgb b)
{
    const int red = qRed(a) - qRed(b);
    const int green = qGreen(a) - qGreen(b);
    const int blue = qBlue(a) - qBlue(b);
    return red * red + green * green + blue * blue;
}

// Builds the image from the input in a fixed order: size, format, colour table, then pixel rows.
// Changing that order would give saved inputs another meaning. Widths from 0 to 40 cover every
// remainder of the 8-pixel row padding in the bitmap.
QImage MakeImage(FuzzedDataProvider& input)
{
    const int width = input.ConsumeIntegralInRange(0, 40);
    const int height = input.ConsumeIntegralInRange(0, 40);
    const QImage::Format format = Formats[input.ConsumeIntegralInRange<std::size_t>(0, Formats.size() - 1)];
    QImage image(width, height, format);
    // A width or height of 0 gives a null image, which has no rows to fill and which the save must
    // refuse.
    if (image.isNull()) {
        return image;
    }
    if (format == QImage::Format_Indexed8 || format == QImage::Format_Mono) {
        const int colors = format == QImage::Format_Mono ? 2 : input.ConsumeIntegralInRange(1, 256);
        QList<QRgb> table;
        for (int i = 0; i < colors; ++i) {
            table.append(input.ConsumeIntegral<std::uint32_t>());
        }
        image.setColorTable(table);
    }
    for (int y = 0; y < height; ++y) {
        uchar* line = image.scanLine(y);
        const std::string bytes = input.ConsumeBytesAsString(static_cast<std::size_t>(image.bytesPerLine()));
        std::copy(bytes.begin(), bytes.end(), line);
        if (format == QImage::Format_Indexed8) {
            // An index past the table is no colour at all.
            for (int x = 0; x < width; ++x) {
                // The table has at least one colour, so this never divides by 0. With 3 colours,
                // byte 200 becomes index 2.
                line[x] = static_cast<uchar>(line[x] % image.colorCount());
            }
        }
    }
    return image;
}

}  // namespace
}  // namespace zelvik::fuzz

// libFuzzer calls this by its C name for each input. It prepares the target, saves, and then
// checks either that a refusal left everything as it was or that the written file is right in
// size, header and pixels.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zelvik;
    using namespace zelvik::fuzz;
    FuzzedDataProvider input(data, size);
    const auto target = static_cast<Target>(input.ConsumeIntegralInRange(0, 3));
    const QImage image = MakeImage(input);

    // Files left by the previous input would spoil the check that a refused save creates nothing.
    ClearScratch();
    const QString folder = QString::fromStdString(ScratchFolder().string());
    QString path = folder + QStringLiteral("/HiScore.Bmp");
    const QByteArray old("an older file");
    if (target == Target::OldFile) {
        WriteWholeFile(path.toStdString(), old.toStdString());
    } else if (target == Target::MissingFolder) {
        path = folder + QStringLiteral("/missing/HiScore.Bmp");
    } else if (target == Target::Folder) {
        std::filesystem::create_directory(path.toStdString());
    }

    bool refused = false;
    try {
        // Only BitmapSaveError counts as a refusal; another exception leaves the function and ends
        // the run as a crash.
        SaveBitmap4(image, path);
    } catch (const BitmapSaveError&) {
        refused = true;
    }
    // Checked in both directions: a save that should fail may not succeed, and a good one may not
    // be refused. A 0 by 40 image over an old file must be refused with the old bytes intact.
    const bool mustRefuse = image.isNull() || target == Target::MissingFolder || target == Target::Folder;
    FUZZ_CHECK(refused == mustRefuse);
    if (refused) {
        if (target == Target::OldFile) {
            FUZZ_CHECK(ReadWholeFile(path.toStdString()) == old.toStdString());
        } else if (target == Target::Folder) {
            FUZZ_CHECK(std::filesystem::is_directory(path.toStdString()));
        } else {
            FUZZ_CHECK(!QFile::exists(path));
        }
        return 0;
    }

    const QByteArray file = QByteArray::fromStdString(ReadWholeFile(path.toStdString()));
    // Two pixels share a byte and rows are padded to 4 bytes: 9 pixels need 5 bytes and take (16 /
    // 8) * 4 = 8.
    const qsizetype rowBytes = qsizetype{(image.width() + 7) / 8} * 4;
    // 118 is the 14-byte file header, the 40-byte info header and 16 palette entries of 4 bytes. A
    // 40 by 40 image gives 118 + 20 * 40 = 918.
    FUZZ_CHECK(file.size() == 118 + rowBytes * image.height());
    FUZZ_CHECK(file.startsWith("BM"));
    FUZZ_CHECK(file[28] == 4 && file[29] == 0);  // bits per pixel

    QImage saved;
    FUZZ_CHECK(saved.loadFromData(file, "BMP"));
    FUZZ_CHECK(saved.size() == image.size());
    // Translucent pixels count as Qt shows them opaque.
    const QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    const std::array<QRgb, 16>& palette = StandardPalette16();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb original = opaque.pixel(x, y);
            // Forces full alpha, so that the comparison with the palette depends on the colour
            // alone.
            const QRgb written = saved.pixel(x, y) | 0xFF000000u;
            FUZZ_CHECK(std::find(palette.begin(), palette.end(), written) != palette.end());
            int nearest = std::numeric_limits<int>::max();
            for (const QRgb color : palette) {
                nearest = std::min(nearest, SquaredDistance(original, color));
            }
            // Compares distances, not colours, so when two palette entries are equally near,
            // either one passes.
            FUZZ_CHECK(SquaredDistance(original, written) == nearest);
        }
    }
    return 0;
}
