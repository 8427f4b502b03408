/*
 * Draws lines and rectangles through ImageSurface onto a small white image and compares the set of
 * changed pixels with the expected one. The surface keeps a pen position, a line colour and a fill
 * colour between calls, so the tests set a colour and call MoveTo before LineTo. Other tests
 * follow the dirty region, which gathers drawn areas until it is taken, and the system colours,
 * which are resolved through an application palette that the fixture swaps in and puts back.
 */
#include "ImageSurface.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "SystemColors.h"

namespace zelvik {
namespace {

using Pixels = std::set<std::pair<int, int>>;

// Opaque white. QImage::pixel reports alpha 0xFF for an RGB32 image, so the constant needs it too,
// or untouched pixels would count as inked.
constexpr QRgb Paper = 0xFFFFFFFF;

// The 12 x 12 default gives valid coordinates 0 to 11, which the clipping cases rely on. A new
// QImage holds uninitialised pixels, hence the fill.
QImage BlankImage(int width = 12, int height = 12)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Paper);
    return image;
}

// Finds any pixel that is no longer white, whatever its colour, so a test must not draw in white.
// Being a set, the result does not depend on the order of drawing.
Pixels InkedPixels(const QImage& image)
{
    Pixels inked;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != Paper) {
                inked.insert({x, y});
            }
        }
    }
    return inked;
}

struct LineCase {
    const char* name;
    int fromX, fromY, toX, toY;
    Pixels expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of LineCase; a failing case is then printed by its name.
void PrintTo(const LineCase& c, std::ostream* out)
{
    *out << c.name;
}

class LineToTest : public testing::TestWithParam<LineCase> {};

// The line is half-open, which makes direction matter: from x = 2 to 6 it inks 2 to 5, but from 6
// to 2 it inks 6 down to 3. A line that ends where it starts inks nothing.
TEST_P(LineToTest, CoversStartButNotEnd)
{
    const LineCase& c = GetParam();
    QImage image = BlankImage();
    ImageSurface surface(&image);
    surface.SetLineColor(Rgb(0, 0, 0));
    surface.MoveTo(c.fromX, c.fromY);
    surface.LineTo(c.toX, c.toY);
    EXPECT_EQ(InkedPixels(image), c.expected);
}

// The clipped case runs from x = -3 to 14 on a 12-pixel row and inks 0 to 11. The final lambda
// builds test names from the case names, so these must be unique and consist of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Lines, LineToTest,
                         testing::Values(LineCase{"Right", 2, 3, 6, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
                                         LineCase{"Left", 6, 3, 2, 3, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},
                                         LineCase{"Down", 4, 1, 4, 4, {{4, 1}, {4, 2}, {4, 3}}},
                                         LineCase{"Up", 4, 4, 4, 1, {{4, 4}, {4, 3}, {4, 2}}},
                                         LineCase{"Diagonal", 1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}}},
                                         LineCase{"OnePixel", 7, 7, 8, 7, {{7, 7}}},
                                         LineCase{"ZeroLength", 5, 5, 5, 5, {}},
                                         LineCase{"ClippedAtEdges",
                                                  -3,
                                                  10,
                                                  14,
                                                  10,
                                                  {{0, 10},
                                                   {1, 10},
                                                   {2, 10},
                                                   {3, 10},
                                                   {4, 10},
                                                   {5, 10},
                                                   {6, 10},
                                                   {7, 10},
                                                   {8, 10},
                                                   {9, 10},
                                                   {10, 10},
                                                   {11, 10}}}),
                         [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// LineTo moves the pen to its end point although it leaves that pixel blank. Here (4, 1) is
// skipped by the first line and inked as the start of the second, so joined lines have no gap and
// no pixel drawn twice; (4, 3) stays blank.
TEST(ImageSurfaceTest, LineToContinuesFromItsEndPoint)
{
    QImage image = BlankImage();
    ImageSurface surface(&image);
    surface.SetLineColor(Rgb(0, 0, 0));
    surface.MoveTo(1, 1);
    surface.LineTo(4, 1);
    surface.LineTo(4, 3);
    EXPECT_EQ(InkedPixels(image), (Pixels{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}}));
}

TEST(ImageSurfaceTest, FillRectExcludesRightAndBottom)
{
    QImage image = BlankImage();
    ImageSurface surface(&image);
    surface.SetFillColor(Rgb(10, 20, 30));
    surface.FillRect(2, 3, 5, 6);

    Pixels expected;
    for (int y = 3; y < 6; ++y) {
        for (int x = 2; x < 5; ++x) {
            expected.insert({x, y});
        }
    }
    EXPECT_EQ(InkedPixels(image), expected);
    // Red sits in the low byte of a colour value, blue in the third.
    EXPECT_EQ(image.pixel(2, 3), qRgb(10, 20, 30));
}

TEST(ImageSurfaceTest, EmptyAndOffImageFillsDrawNothing)
{
    QImage image = BlankImage();
    ImageSurface surface(&image);
    surface.SetFillColor(Rgb(0, 0, 0));
    // In turn: no width, no height, edges reversed, beyond the bottom right, and left of the
    // image. Reversed edges are not swapped, and the last one ends at x = 0, which is excluded, so
    // column 0 stays untouched.
    surface.FillRect(4, 4, 4, 8);
    surface.FillRect(4, 4, 8, 4);
    surface.FillRect(6, 6, 3, 3);
    surface.FillRect(20, 20, 30, 30);
    surface.FillRect(-10, -10, 0, 5);
    EXPECT_TRUE(InkedPixels(image).empty());
    // A fill that changes no pixel must not ask for a repaint either.
    EXPECT_TRUE(surface.TakeDirtyRegion().isEmpty());
}

TEST(ImageSurfaceTest, DirtyRegionHoldsTheDrawnRectanglesAndIsClearedWhenTaken)
{
    QImage image = BlankImage();
    ImageSurface surface(&image);
    surface.SetFillColor(Rgb(0, 0, 0));
    surface.SetLineColor(Rgb(0, 0, 0));
    EXPECT_TRUE(surface.TakeDirtyRegion().isEmpty());

    surface.FillRect(2, 3, 4, 5);  // pixels x 2..3, y 3..4
    surface.MoveTo(6, 8);
    surface.LineTo(6, 11);  // pixels y 8..10; the end point is not touched
    // Two rectangles, not their bounding box.
    EXPECT_EQ(surface.TakeDirtyRegion(), QRegion(2, 3, 2, 2) + QRegion(6, 8, 1, 3));
    // Taking the region emptied it, so a second call without drawing in between returns nothing.
    EXPECT_TRUE(surface.TakeDirtyRegion().isEmpty());

    // The fill covers x -5 to 1 and y -5 to 0, of which only pixels (0, 0) and (1, 0) lie on the
    // image. The region must be clipped in the same way.
    surface.FillRect(-5, -5, 2, 1);  // clipped to the image
    EXPECT_EQ(surface.TakeDirtyRegion(), QRegion(0, 0, 2, 1));
}

// The platform's palette gives each system colour number its colour.
class SystemColourTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The palette belongs to the whole application, so it is kept here and restored in
        // TearDown; otherwise later tests would see these colours.
        saved_ = QApplication::palette();
        QPalette palette = saved_;
        palette.setColor(QPalette::Button, QColor(1, 2, 3));
        palette.setColor(QPalette::Dark, QColor(4, 5, 6));
        palette.setColor(QPalette::Light, QColor(7, 8, 9));
        palette.setColor(QPalette::Base, QColor(10, 11, 12));
        QApplication::setPalette(palette);
    }
    void TearDown() override { QApplication::setPalette(saved_); }

private:
    QPalette saved_;
};

TEST_F(SystemColourTest, ResolvesEachNumberThroughThePalette)
{
    // The components 1 to 12 all differ, so a mixed-up palette role or a swapped red and blue
    // would show.
    const std::vector<std::pair<ColorRef, ColorRef>> cases{
        {SystemColorRef(SystemColor::ButtonFace), Rgb(1, 2, 3)},
        {SystemColorRef(SystemColor::ButtonShadow), Rgb(4, 5, 6)},
        {SystemColorRef(SystemColor::ButtonHighlight), Rgb(7, 8, 9)},
        {SystemColorRef(SystemColor::Window), Rgb(10, 11, 12)},
        {SystemColorFlag | 99u, Rgb(1, 2, 3)},   // unknown: button face
        {Rgb(200, 100, 50), Rgb(200, 100, 50)},  // plain colours pass through
    };
    for (const auto& [given, expected] : cases) {
        EXPECT_EQ(ResolveColor(given), expected) << std::hex << given;
    }
}

TEST_F(SystemColourTest, SurfaceDrawsSystemColoursResolved)
{
    QImage image = BlankImage();
    ImageSurface surface(&image);
    surface.SetFillColor(SystemColorRef(SystemColor::ButtonFace));
    surface.FillRect(0, 0, 1, 1);
    surface.SetLineColor(SystemColorRef(SystemColor::ButtonShadow));
    // One step to the right inks just the start pixel (0, 2), the one checked below.
    surface.MoveTo(0, 2);
    surface.LineTo(1, 2);
    EXPECT_EQ(image.pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(image.pixel(0, 2), qRgb(4, 5, 6));
    // The fill colour reads back as set, not resolved.
    EXPECT_EQ(surface.FillColor(), SystemColorRef(SystemColor::ButtonFace));
}

}  // namespace
}  // namespace zelvik
