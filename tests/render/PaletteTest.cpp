/*
 * Checks how cell indices become colours and how the edge shades are computed from them. CellColor
 * gives fixed colours for 1 to 8 and the background setting for 0; ShadeColor resolves system
 * colours, then scales each channel, rounds it and caps it at 255.
 */
#include "Palette.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPalette>
#include <cmath>
#include <utility>
#include <vector>

namespace zelvik {
namespace {

TEST(CellColorTest, BlockIndicesGiveTheFixedPalette)
{
    const GameOptions options;
    // Indices 5 and 7 share one yellow, so a colour cannot be turned back into its index.
    const std::vector<std::pair<ColorIndex, ColorRef>> table{
        {1, Rgb(192, 192, 192)}, {2, Rgb(208, 20, 20)},  {3, Rgb(20, 208, 20)},  {4, Rgb(20, 20, 208)},
        {5, Rgb(208, 208, 20)},  {6, Rgb(20, 208, 208)}, {7, Rgb(208, 208, 20)}, {8, Rgb(208, 20, 208)},
    };
    for (const auto& [index, color] : table) {
        EXPECT_EQ(CellColor(index, options), color) << int(index);
    }
}

TEST(CellColorTest, IndexZeroFollowsTheBackgroundSettingAtEveryCall)
{
    GameOptions options;
    EXPECT_EQ(CellColor(0, options), Rgb(0, 0, 128));
    options.BGColor = static_cast<std::int32_t>(Rgb(12, 34, 56));
    EXPECT_EQ(CellColor(0, options), Rgb(12, 34, 56));
    // A system colour stays a system colour until it is drawn.
    options.BGColor = static_cast<std::int32_t>(SystemColorRef(SystemColor::Window));
    EXPECT_EQ(CellColor(0, options), SystemColorRef(SystemColor::Window));
}

TEST(ShadeColorTest, DarkFactorIsSevenTenthsCutToFortyBits)
{
    const double twoTo40 = std::ldexp(1.0, 40);
    EXPECT_LT(DarkFactor, 0.7);
    // Scaling by a power of two is exact in a double, so a whole number here proves that no bits
    // lie beyond the fortieth place.
    EXPECT_EQ(DarkFactor * twoTo40, std::floor(DarkFactor * twoTo40));
    EXPECT_LT(0.7 - DarkFactor, 1.0 / twoTo40);
}

// Every part value in every channel: each channel gets a different value so
// a mixed-up channel shows.
TEST(ShadeColorTest, EveryPartMatchesTheClosedForms)
{
    auto light = [](int c) { return c * 3 > 255 ? 255 : c * 3; };
    // Adds 4, not 5, because the factor lies just below 0.7: for c = 5 the product is slightly
    // under 3.5 and gives 3.
    auto dark = [](int c) { return (7 * c + 4) / 10; };
    for (int c = 0; c < 256; ++c) {
        const int g = (c + 85) % 256;
        const int b = (c + 170) % 256;
        EXPECT_EQ(ShadeColor(Rgb(c, g, b), LightFactor), Rgb(light(c), light(g), light(b))) << c;
        EXPECT_EQ(ShadeColor(Rgb(c, g, b), DarkFactor), Rgb(dark(c), dark(g), dark(b))) << c;
    }
}

TEST(ShadeColorTest, RoundsHalvesToEven)
{
    // 0.5, 1.5, 2.5 -> 0, 2, 2
    EXPECT_EQ(ShadeColor(Rgb(1, 3, 5), 0.5), Rgb(0, 2, 2));
}

TEST(ShadeColorTest, DropsTheTopByteOfAPlainColour)
{
    EXPECT_EQ(ShadeColor(0x7F000000u | Rgb(10, 20, 30), LightFactor), Rgb(30, 60, 90));
}

TEST(ShadeColorTest, ResolvesASystemColourFirst)
{
    // The palette is shared by the whole process, so it is put back at the end. The checks between
    // are EXPECT, not ASSERT, so that a failure cannot skip the restore.
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Button, QColor(100, 50, 20));
    QApplication::setPalette(palette);

    EXPECT_EQ(ShadeColor(SystemColorRef(SystemColor::ButtonFace), LightFactor), Rgb(255, 150, 60));
    EXPECT_EQ(ShadeColor(SystemColorRef(SystemColor::ButtonFace), DarkFactor), Rgb(70, 35, 14));

    QApplication::setPalette(saved);
}

}  // namespace
}  // namespace zelvik
