/*
 * Draws the game's pictures and checks them pixel by pixel, without comparing them with stored
 * images. AllPictures lists pictures with their expected sizes, and PictureTest runs one test per
 * entry, using ColourCount to tell a drawn picture from a blank one. The other tests cover the
 * icon's sizes, how a disabled button relates to the enabled one, and the exact edge colours of a
 * block.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSet>

#include <functional>
#include <string>

#include "Artwork.h"
#include "ArtworkKit.h"

namespace zelvik {
namespace {

// Counts distinct pixel values, alpha included. A picture of one flat colour gives 1 and an empty
// image gives 0, so more than 1 means that something was drawn.
int ColourCount(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            colours.insert(image.pixel(x, y));
        }
    }
    return static_cast<int>(colours.size());
}

// The picture is held as a function, not as a pixmap, so that it is drawn inside the test. A
// QPixmap needs a running QGuiApplication, which the list itself should not depend on.
struct PictureCase {
    std::string name;
    std::function<QPixmap()> draw;
    QSize size;
};

class PictureTest : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureTest, HasItsSizeAtRatioOneAndIsNotBlank)
{
    const QPixmap picture = GetParam().draw();
    EXPECT_EQ(picture.size(), GetParam().size);
    // At ratio 1 the size in pixels is also the size on the form, so the expected sizes hold for
    // both.
    EXPECT_EQ(picture.devicePixelRatio(), 1.0);
    EXPECT_GT(ColourCount(picture.toImage()), 1);
}

std::vector<PictureCase> AllPictures()
{
    std::vector<PictureCase> cases = {
        {"Splash", SplashPicture, {400, 100}},
        {"HiScore", HiScorePicture, {100, 155}},
        {"SmallLogo", SmallLogo, {40, 40}},
        {"WebBadge", WebBadge, {88, 32}},
    };
    for (int size : {16, 32, 48}) {
        // The size is captured by value because the function is called long after this loop has
        // ended.
        cases.push_back({"Icon" + std::to_string(size), [size] { return AppIcon().pixmap(size); }, {size, size}});
    }
    // The position of a name is cast to the enum, so this order must follow ButtonPicture. A wrong
    // order would mislabel tests and could expect the wrong size.
    const char* const buttons[] = {"Start", "Pause", "Options", "Scores", "Help",
                                   "Close", "Left",  "Turn",    "Right",  "Down"};
    for (int i = 0; i < 10; ++i) {
        const auto which = static_cast<ButtonPicture>(i);
        // The first six are 16 pixels square and the last four 14: index 5, Close, is still 16,
        // index 6, Left, is 14.
        const QSize size = i < 6 ? QSize(16, 16) : QSize(14, 14);
        for (bool enabled : {true, false}) {
            // The names become test names, so they must be unique and made of letters and digits,
            // such as StartEnabled and StartDisabled.
            cases.push_back({std::string(buttons[i]) + (enabled ? "Enabled" : "Disabled"),
                             [which, enabled] { return ButtonPictureFor(which, enabled); }, size});
        }
    }
    const char* const glyphs[] = {"Ok", "Cancel", "Save", "Close", "World"};
    for (int i = 0; i < 5; ++i) {
        const auto which = static_cast<DialogGlyph>(i);
        cases.push_back({std::string("Dialog") + glyphs[i], [which] { return DialogGlyphFor(which); }, {16, 16}});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Artwork, PictureTest, testing::ValuesIn(AllPictures()),
                         [](const testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

TEST(AppIcon, OffersAllThreeSizes)
{
    const QList<QSize> sizes = AppIcon().availableSizes();
    for (int size : {16, 32, 48}) {
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    }
}

// A disabled button's picture keeps the shape of the enabled one but only in
// two embossing colours: button-shadow grey over a white copy.
TEST(ButtonPicture, DisabledIsTheEmbossedGreyShapeOfTheEnabledOne)
{
    for (int i = 0; i < 10; ++i) {
        const auto which = static_cast<ButtonPicture>(i);
        // Both are brought to one format with an alpha channel, so that transparency and colours
        // can be read the same way.
        const QImage enabled = ButtonPictureFor(which, true).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage disabled = ButtonPictureFor(which, false).toImage().convertToFormat(QImage::Format_ARGB32);
        int grey = 0;
        for (int y = 0; y < disabled.height(); ++y) {
            for (int x = 0; x < disabled.width(); ++x) {
                const QRgb d = disabled.pixel(x, y);
                if (qAlpha(d) == 0) {
                    continue;
                }
                // qRgb gives full alpha, so this also rejects half-transparent pixels, such as
                // those from smoothed edges.
                ASSERT_TRUE(d == qRgb(128, 128, 128) || d == qRgb(255, 255, 255)) << i << " at " << x << "," << y;
                if (d == qRgb(128, 128, 128)) {
                    ++grey;
                    // Only grey must lie within the enabled shape. White pixels may fall outside
                    // it, since the white copy is not held to the same place.
                    EXPECT_GT(qAlpha(enabled.pixel(x, y)), 0) << i << " grey outside the shape at " << x << "," << y;
                }
            }
        }
        // Transparent pixels are skipped above, so an entirely empty picture would pass without
        // this count.
        EXPECT_GT(grey, 10) << i;
    }
}

// Points are relative to the block's top left corner, and base is a point of the face between the
// edges.
struct BlockCase {
    int size;
    QPoint light[3];
    QPoint dark[3];
    QPoint base;
};

// The artwork's blocks have the well's look: light top row including the
// top-right corner, dark bottom row including the bottom-left corner.
TEST(ArtBlock, IsPixelExactWithTheWellsEdgeColours)
{
    // The points also fix the edge's width. At size 10 the dark edge takes in column 8 and row 8,
    // so it is two pixels wide; at size 6 the point (1, 1) already has the face colour, so the
    // edge is one pixel.
    const BlockCase cases[] = {
        {10, {{0, 0}, {9, 0}, {1, 7}}, {{0, 9}, {8, 2}, {1, 8}}, {5, 5}},
        {6, {{0, 0}, {5, 0}, {0, 4}}, {{0, 5}, {5, 1}, {5, 5}}, {1, 1}},
    };
    for (const BlockCase& c : cases) {
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(Qt::black);
        {
            // The inner scope ends the painter before the pixels are read. Antialiasing is on to
            // show that the block stays sharp even so.
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing, true);
            art::Block(p, QRect(3, 4, c.size, c.size), art::Red);
        }
        const QPoint at(3, 4);
        for (const QPoint& l : c.light) {
            EXPECT_EQ(image.pixel(at + l), qRgb(255, 60, 60)) << c.size << " light " << l.x() << "," << l.y();
        }
        for (const QPoint& d : c.dark) {
            EXPECT_EQ(image.pixel(at + d), qRgb(146, 14, 14)) << c.size << " dark " << d.x() << "," << d.y();
        }
        EXPECT_EQ(image.pixel(at + c.base), qRgb(208, 20, 20)) << c.size;
        // Both points touch a corner of the cell from outside. For size 10 at (3, 4) the block
        // covers x 3 to 12 and y 4 to 13, so they are (13, 14) and (2, 3).
        EXPECT_EQ(image.pixel(at + QPoint(c.size, c.size)), qRgb(0, 0, 0)) << c.size << " drew outside its cell";
        EXPECT_EQ(image.pixel(at - QPoint(1, 1)), qRgb(0, 0, 0)) << c.size << " drew outside its cell";
    }
}

}  // namespace
}  // namespace zelvik
