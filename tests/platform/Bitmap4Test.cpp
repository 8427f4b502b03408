/*
 * Saves small images with SaveBitmap4 into a temporary folder and checks the written bytes:
 * headers, palette, nibble order and row padding. Bytes loads a saved file whole and decodes its
 * little-endian fields, so the layout is checked without a BMP reader in between; other tests let
 * Qt load the file as a second opinion. One 5 x 3 sample table supplies both the colours painted
 * and the palette indices expected back. The last tests list the folder's entries to see that a
 * save replaces an old file and that a failed one throws and leaves no extra file.
 */
#include "Bitmap4.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdint>

namespace zelvik {
namespace {

// Little-endian fields of a file read back whole.
class Bytes {
public:
    // A file that cannot be opened leaves data_ empty and reports nothing here. Size() is then 0,
    // and At must not be called, since QByteArray::at needs an index inside the data.
    explicit Bytes(const QString& path)
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            data_ = file.readAll();
        }
    }
    qsizetype Size() const { return data_.size(); }
    // The cast keeps bytes from 0x80 up positive. Where plain char is signed, a palette value of
    // 192 would otherwise turn into a huge unsigned number.
    unsigned At(qsizetype offset) const { return static_cast<unsigned char>(data_.at(offset)); }
    unsigned U16(qsizetype offset) const { return At(offset) | (At(offset + 1) << 8); }
    std::uint32_t U32(qsizetype offset) const
    {
        // The low half comes first: bytes 82 00 00 00 (hex) give 0x0082 | 0 << 16 = 130.
        return U16(offset) | (static_cast<std::uint32_t>(U16(offset + 2)) << 16);
    }

private:
    QByteArray data_;
};

class Bitmap4Test : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
    QString PathOf(const QString& name) const { return folder_.filePath(name); }
    QStringList FolderEntries() const
    {
        // Hidden entries are listed too, so a leftover temporary file with a leading dot would
        // also show.
        return QDir(folder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    // Deleted with its contents when the fixture goes. Each test gets a fixture of its own, so no
    // file carries over to the next.
    QTemporaryDir folder_;
};

// 5 x 3: an odd width, so every row carries a padding byte and a lone high nibble.
// Off-palette colours must land on their nearest entry; on a tie the lower index wins.
struct Pixel {
    QRgb Color;
    int Index;
};
// Indexed [y][x], row 0 at the top. Two entries are ties: (64, 0, 0) lies 64 from both black and
// (128, 0, 0) and takes index 0; (160, 160, 160) lies 32 per channel from both greys and takes 7,
// not 8.
const Pixel Sample[3][5] = {
    {{qRgb(0, 0, 0), 0},
     {qRgb(128, 0, 0), 1},
     {qRgb(250, 10, 10), 9},
     {qRgb(255, 255, 255), 15},
     {qRgb(192, 192, 192), 7}},
    {{qRgb(0, 0, 128), 4},
     {qRgb(64, 0, 0), 0},
     {qRgb(160, 160, 160), 7},
     {qRgb(0, 255, 255), 14},
     {qRgb(0, 128, 128), 6}},
    {{qRgb(0, 255, 0), 10},
     {qRgb(255, 0, 255), 13},
     {qRgb(255, 255, 0), 11},
     {qRgb(100, 100, 100), 8},
     {qRgb(0, 0, 255), 12}},
};

QImage SampleImage()
{
    QImage image(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            image.setPixel(x, y, Sample[y][x].Color);
        }
    }
    return image;
}

TEST_F(Bitmap4Test, HeadersDescribeAnUncompressed16ColourBottomUpBitmap)
{
    const QString path = PathOf("HiScore.Bmp");
    SaveBitmap4(SampleImage(), path);

    const Bytes file(path);
    // 118 is 14 bytes of file header, 40 of info header and 16 palette entries of 4. Five pixels
    // need 3 bytes, padded to 4 per row, so the file has 118 + 12 = 130 bytes.
    ASSERT_EQ(file.Size(), 118 + 3 * 4);
    EXPECT_EQ(file.At(0), unsigned('B'));
    EXPECT_EQ(file.At(1), unsigned('M'));
    EXPECT_EQ(file.U32(2), 130u);   // file size
    EXPECT_EQ(file.U32(6), 0u);     // reserved
    EXPECT_EQ(file.U32(10), 118u);  // pixel offset
    EXPECT_EQ(file.U32(14), 40u);   // info header size
    EXPECT_EQ(file.U32(18), 5u);    // width
    EXPECT_EQ(file.U32(22), 3u);    // height, positive: bottom-up
    EXPECT_EQ(file.U16(26), 1u);    // planes
    EXPECT_EQ(file.U16(28), 4u);    // bits per pixel
    EXPECT_EQ(file.U32(30), 0u);    // no compression
    EXPECT_EQ(file.U32(34), 12u);   // image size
    EXPECT_EQ(file.U32(38), 3780u);
    EXPECT_EQ(file.U32(42), 3780u);
    EXPECT_EQ(file.U32(46), 16u);  // colours used
    EXPECT_EQ(file.U32(50), 0u);   // colours important
}

TEST_F(Bitmap4Test, PaletteIsTheStandardSixteenColoursAsBlueGreenRedZero)
{
    const QString path = PathOf("p.bmp");
    SaveBitmap4(SampleImage(), path);

    // Listed as red, green, blue; the file stores blue first, so the checks below read the columns
    // in reverse.
    const unsigned expected[16][3] = {
        {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128}, {128, 0, 128},
        {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0}, {255, 255, 0},
        {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
    };
    const Bytes file(path);
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        // The palette follows the 14 + 40 header bytes; entry 9, for example, starts at 90.
        const qsizetype entry = 54 + 4 * i;
        EXPECT_EQ(file.At(entry), expected[i][2]);
        EXPECT_EQ(file.At(entry + 1), expected[i][1]);
        EXPECT_EQ(file.At(entry + 2), expected[i][0]);
        EXPECT_EQ(file.At(entry + 3), 0u);
    }
}

TEST_F(Bitmap4Test, PixelsAreNibblesOfTheNearestColourBottomRowFirst)
{
    const QString path = PathOf("n.bmp");
    SaveBitmap4(SampleImage(), path);

    const Bytes file(path);
    for (int y = 0; y < 3; ++y) {
        // The bottom row is stored first: y = 2 starts at 118 and y = 0 at 126.
        const qsizetype row = 118 + (2 - y) * 4;
        for (int x = 0; x < 5; ++x) {
            const unsigned byte = file.At(row + x / 2);
            // The left pixel of each pair sits in the high nibble. Pixel x = 4 has no partner and
            // fills only the high half of byte 2.
            const unsigned nibble = (x % 2 == 0) ? byte >> 4 : byte & 0x0F;
            EXPECT_EQ(nibble, unsigned(Sample[y][x].Index)) << "x " << x << " y " << y;
        }
        EXPECT_EQ(file.At(row + 2) & 0x0F, 0u) << "unused low nibble, row " << y;
        EXPECT_EQ(file.At(row + 3), 0u) << "padding, row " << y;
    }
}

TEST_F(Bitmap4Test, QImageReadsThePixelsBack)
{
    const QString path = PathOf("r.bmp");
    SaveBitmap4(SampleImage(), path);

    const QImage back(path, "BMP");
    ASSERT_FALSE(back.isNull());
    ASSERT_EQ(back.size(), QSize(5, 3));
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Compared with the palette colour rather than the painted one, because saving changes
            // off-palette colours: (250, 10, 10) comes back as entry 9, (255, 0, 0).
            EXPECT_EQ(back.pixel(x, y), StandardPalette16()[static_cast<std::size_t>(Sample[y][x].Index)])
                << "x " << x << " y " << y;
        }
    }
}

TEST_F(Bitmap4Test, RowsArePaddedToWholeWords)
{
    struct Case {
        int Width;
        int RowBytes;
    };
    // RowBytes is half the width rounded up, then rounded up to a multiple of 4: 9 pixels need 5
    // bytes and take 8, 17 need 9 and take 12, 326 need 163 and take 164.
    const Case cases[] = {{1, 4}, {8, 4}, {9, 8}, {16, 8}, {17, 12}, {326, 164}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Width);
        QImage image(c.Width, 2, QImage::Format_RGB32);
        image.fill(Qt::white);
        const QString path = PathOf(QStringLiteral("w%1.bmp").arg(c.Width));
        SaveBitmap4(image, path);
        const Bytes file(path);
        EXPECT_EQ(file.Size(), 118 + 2 * c.RowBytes);
        EXPECT_EQ(file.U32(34), unsigned(2 * c.RowBytes));
        EXPECT_EQ(QImage(path, "BMP").pixel(c.Width - 1, 1), qRgb(255, 255, 255));
    }
}

TEST_F(Bitmap4Test, ReplacesAnExistingFile)
{
    const QString path = PathOf("HiScore.Bmp");
    {
        // The inner scope closes the old file before the save. Its 5000 bytes far exceed the new
        // 130, so a tail left by overwriting in place would show in the size.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(5000, 'x'));
    }
    SaveBitmap4(SampleImage(), path);

    EXPECT_EQ(QFileInfo(path).size(), 130);
    EXPECT_EQ(QImage(path, "BMP").pixel(1, 0), qRgb(128, 0, 0));
    EXPECT_EQ(FolderEntries(), QStringList{"HiScore.Bmp"});
}

TEST_F(Bitmap4Test, FailureThrowsNamingTheFileAndLeavesNothingBehind)
{
    // The folder is missing.
    const QString missing = PathOf("nowhere/HiScore.Bmp");
    // Written out rather than as EXPECT_THROW because the message has to be examined as well.
    try {
        SaveBitmap4(SampleImage(), missing);
        FAIL() << "no exception";
    } catch (const BitmapSaveError& error) {
        EXPECT_NE(std::string(error.what()).find("HiScore.Bmp"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(FolderEntries().isEmpty());

    // The target is a folder: a temporary file could be written beside it,
    // but must not stay.
    ASSERT_TRUE(QDir(folder_.path()).mkdir("Shot.bmp"));
    EXPECT_THROW(SaveBitmap4(SampleImage(), PathOf("Shot.bmp")), BitmapSaveError);
    EXPECT_EQ(FolderEntries(), QStringList{"Shot.bmp"});
    EXPECT_TRUE(QFileInfo(PathOf("Shot.bmp")).isDir());

    // A null image has no pixels to save. Shot.bmp in the list below is the folder made in the
    // step before.
    EXPECT_THROW(SaveBitmap4(QImage(), PathOf("empty.bmp")), BitmapSaveError);
    EXPECT_EQ(FolderEntries(), QStringList{"Shot.bmp"});
}

}  // namespace
}  // namespace zelvik
