/*
 * Paints single blocks into a QImage through ImageSurface and compares the pixels with an
 * independent model: two nested edge rings around a plain core. DrawBlock takes no colour, so each
 * test sets the surface's fill colour first. The image starts out white and is larger than the
 * block, which lets the loops check the surroundings as well.
 */
#include "BlockPainter.h"

#include <gtest/gtest.h>
#include <QImage>
#include <string>

#include "ImageSurface.h"
#include "Palette.h"

namespace zelvik {
namespace {

constexpr QRgb Paper = 0xFFFFFFFF;

// Converts channel by channel, since the two types need not share a byte order; qRgb also sets
// full alpha, which is what pixel() returns for an RGB32 image.
QRgb Pixel(ColorRef color)
{
    return qRgb(RedOf(color), GreenOf(color), BlueOf(color));
}

struct RaisedCase {
    const char* name;
    ColorIndex index;
    // Right and bottom are exclusive: 5 to 21 is a block 16 pixels wide whose last column is 20.
    int left, top, right, bottom;
    ColorRef light, dark, base;
};

// The look of a raised block, pixel by pixel, relative to its corner.
ColorRef ExpectedRaised(const RaisedCase& c, int x, int y)
{
    const int w = c.right - c.left;
    const int h = c.bottom - c.top;
    // Light takes the whole top row and the left column except its last pixel; the inner ring
    // repeats this one pixel further in. With w = h = 16, (15, 0) is light and (0, 15) is dark.
    // The light and dark conditions do not overlap for the sizes used here, so the order of the
    // tests below does not matter.
    const bool lightRing = (y == 0 && x <= w - 1) || (x == 0 && y <= h - 2) || (y == 1 && x >= 1 && x <= w - 2) ||
                           (x == 1 && y >= 1 && y <= h - 3);
    const bool darkRing = (y == h - 1 && x <= w - 2) || (x == w - 1 && y >= 1) ||
                          (y == h - 2 && x >= 1 && x <= w - 3) || (x == w - 2 && y >= 2 && y <= h - 2);
    if (lightRing) {
        return c.light;
    }
    if (darkRing) {
        return c.dark;
    }
    return c.base;
}

void PrintTo(const RaisedCase& c, std::ostream* out)
{
    *out << c.name;
}

class RaisedBlockTest : public testing::TestWithParam<RaisedCase> {};

TEST_P(RaisedBlockTest, EveryPixelOfTheBlockAndNoneOutside)
{
    const RaisedCase& c = GetParam();
    QImage image(c.right + 3, c.bottom + 3, QImage::Format_RGB32);
    image.fill(Paper);
    ImageSurface surface(&image);
    const GameOptions options;
    surface.SetFillColor(CellColor(c.index, options));

    DrawBlock(surface, c.left, c.top, c.right, c.bottom, true);

    int corePixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
            const QRgb expected = inside ? Pixel(ExpectedRaised(c, x - c.left, y - c.top)) : Paper;
            ASSERT_EQ(image.pixel(x, y), expected) << "at " << x << "," << y;
            corePixels += inside && image.pixel(x, y) == Pixel(c.base);
        }
    }
    // Two rings take two pixels from each side: a 16 x 16 block keeps 12 x 12 = 144 core pixels,
    // the 9 x 9 one 5 x 5 = 25.
    EXPECT_EQ(corePixels, (c.right - c.left - 4) * (c.bottom - c.top - 4));
    // Drawing the edges must leave the caller's fill colour as it was.
    EXPECT_EQ(surface.FillColor(), CellColor(c.index, options));
}

// Light is three times the base, capped at 255, and dark is seven tenths, rounded: 208 gives 255
// and 146, 20 gives 60 and 14.
INSTANTIATE_TEST_SUITE_P(
    Blocks, RaisedBlockTest,
    testing::Values(RaisedCase{"Red16", 2, 5, 6, 21, 22, Rgb(255, 60, 60), Rgb(146, 14, 14), Rgb(208, 20, 20)},
                    RaisedCase{"SilverHasWhiteLightEdge", 1, 5, 6, 21, 22, Rgb(255, 255, 255), Rgb(134, 134, 134),
                               Rgb(192, 192, 192)},
                    RaisedCase{"PreviewCell9", 4, 192, 162, 201, 171, Rgb(60, 60, 255), Rgb(14, 14, 146),
                               Rgb(20, 20, 208)},
                    RaisedCase{"Yellow15", 7, 20, 21, 35, 36, Rgb(255, 255, 60), Rgb(146, 146, 14), Rgb(208, 208, 20)},
                    RaisedCase{"Magenta64", 8, 0, 0, 64, 64, Rgb(255, 60, 255), Rgb(146, 14, 146), Rgb(208, 20, 208)}),
    [](const testing::TestParamInfo<RaisedCase>& info) { return std::string(info.param.name); });

// The corners where the two edge colours meet, named once for the red block.
TEST(RaisedBlockCornersTest, TopRightIsLightAndBottomLeftIsDark)
{
    QImage image(30, 30, QImage::Format_RGB32);
    image.fill(Paper);
    ImageSurface surface(&image);
    surface.SetFillColor(Rgb(208, 20, 20));
    // The block covers x 5 to 20 and y 6 to 21, and its core x 7 to 18 and y 8 to 19.
    DrawBlock(surface, 5, 6, 21, 22, true);

    const QRgb light = qRgb(255, 60, 60);
    const QRgb dark = qRgb(146, 14, 14);
    EXPECT_EQ(image.pixel(20, 6), light);  // outer ring, top right
    EXPECT_EQ(image.pixel(19, 7), light);  // inner ring, top right
    EXPECT_EQ(image.pixel(5, 21), dark);   // outer ring, bottom left
    EXPECT_EQ(image.pixel(6, 20), dark);   // inner ring, bottom left
    EXPECT_EQ(image.pixel(20, 21), dark);  // bottom right
    EXPECT_EQ(image.pixel(5, 6), light);   // top left
    EXPECT_EQ(image.pixel(7, 8), qRgb(208, 20, 20));
    EXPECT_EQ(image.pixel(18, 19), qRgb(208, 20, 20));
    EXPECT_EQ(image.pixel(19, 20), dark);  // just outside the core
}

TEST(FlatCellTest, ChangedBackgroundFillsTheWholeCellWithoutEdges)
{
    QImage image(30, 30, QImage::Format_RGB32);
    image.fill(Paper);
    ImageSurface surface(&image);
    GameOptions options;
    options.BGColor = static_cast<std::int32_t>(Rgb(1, 128, 64));
    surface.SetFillColor(CellColor(0, options));

    DrawBlock(surface, 5, 6, 21, 22, false);

    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool inside = x >= 5 && x < 21 && y >= 6 && y < 22;
            ASSERT_EQ(image.pixel(x, y), inside ? qRgb(1, 128, 64) : Paper) << "at " << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace zelvik
