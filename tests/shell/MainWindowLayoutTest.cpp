// The main window takes every control's place from the layout, at every
// block size, and its position pointer has its look.
#include <QImage>
#include <ostream>
#include <string>
#include <vector>

#include "Bevel.h"
#include "Frames.h"
#include "MainWindowFixture.h"

namespace zelvik::test {
namespace {

struct LayoutCase {
    int BlockSize;
    bool Pointer;
};

// Failures name the case, not its bytes.
void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << "block size " << c.BlockSize << (c.Pointer ? " with pointer" : " without pointer");
}

class WindowLayoutTest : public MainWindowTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(WindowLayoutTest, EveryControlStandsOnItsOwnRectangle)
{
    const LayoutCase c = GetParam();
    WriteFile("Zelvik.ini", QByteArray("[Options]\nBlockSize=") + QByteArray::number(c.BlockSize) +
                                "\nPointer=" + (c.Pointer ? "1" : "0") + "\n");
    ASSERT_TRUE(Start());
    // Worked out by hand from the layout's closed forms, not by the layout
    // code: the well's frame 10S + 8 by 23S + 8; the right-hand column at
    // x = 10S + 16, 66 wide, with tops that do not depend on S; the direction
    // buttons at 10S + 14, 10S + 36 and 10S + 58.
    const int s = c.BlockSize;
    const int x = 10 * s + 16;
    const TfrmZelvik& w = *window;
    const std::vector<std::pair<QWidget*, QRect>> controls = {
        {w.Bevel3, QRect(1, 2, 10 * s + 8, 23 * s + 8)},
        {w.sbtStart, QRect(x, 4, 66, 25)},
        {w.sbtPause, QRect(x, 29, 66, 25)},
        {w.sbtOpts, QRect(x, 54, 66, 25)},
        {w.sbtScore, QRect(x, 79, 66, 25)},
        {w.sbtHelp, QRect(x, 104, 66, 25)},
        {w.sbtClose, QRect(x, 129, 66, 25)},
        {w.bvPreview, QRect(x, 158, 66, 31)},
        {w.sbtLeft, QRect(10 * s + 14, 194, 21, 22)},
        {w.sbtTurn, QRect(10 * s + 36, 194, 21, 22)},
        {w.sbtRight, QRect(10 * s + 58, 194, 21, 22)},
        {w.sbtDown, QRect(10 * s + 36, 218, 21, 20)},
        {w.Label1, QRect(x, 242, 62, 13)},
        {w.Bevel1, QRect(x, 258, 66, 18)},
        {w.lblLevel, QRect(x + 4, 260, 56, 13)},
        {w.Label2, QRect(x, 277, 62, 13)},
        {w.Bevel2, QRect(x, 293, 66, 17)},
        {w.lblScore, QRect(x + 4, 295, 56, 13)},
        {w.Label5, QRect(x, 312, 62, 15)},
        {w.Bevel4, QRect(x, 328, 66, 17)},
        {w.lblHiScore, QRect(x + 4, 330, 56, 13)},
    };
    for (const auto& [control, rect] : controls) {
        EXPECT_EQ(control->geometry(), rect)
            << control->metaObject()->className() << " that should stand at " << rect.x() << "," << rect.y();
    }
    // The pointer's left and width follow the figure; its row and height are fixed.
    EXPECT_EQ(w.Shape1->y(), 23 * s + 12);
    EXPECT_EQ(w.Shape1->height(), 3);
    EXPECT_EQ(w.size(), QSize(10 * s + 86, 23 * s + (c.Pointer ? 17 : 14)));
    EXPECT_EQ(w.Layout.PreviewLeft, 10 * s + 32);
    EXPECT_EQ(w.Layout.PreviewTop, 162);
}

INSTANTIATE_TEST_SUITE_P(BlockSizes, WindowLayoutTest,
                         ::testing::Values(LayoutCase{15, true}, LayoutCase{16, true}, LayoutCase{16, false},
                                           LayoutCase{24, false},
                                           // The largest the test screen (800 x 600) holds.
                                           LayoutCase{25, true}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             return "Block" + std::to_string(info.param.BlockSize) +
                                    (info.param.Pointer ? "WithPointer" : "WithoutPointer");
                         });

TEST_F(MainWindowTest, PositionPointerIsAMaroonBarWithARedOutline)
{
    ASSERT_TRUE(Start());
    window->show();
    window->sbtStart->click();
    window->Engine.Timer1Timer();  // a figure in play: the pointer shows under it
    ASSERT_TRUE(window->Shape1->isVisible());
    ASSERT_GT(window->Shape1->width(), 2);
    const QImage bar = window->Shape1->grab().toImage();
    ASSERT_EQ(bar.height(), 3);
    const QRgb red = qRgb(255, 0, 0);
    const QRgb maroon = qRgb(128, 0, 0);
    for (int x = 0; x < bar.width(); ++x) {
        EXPECT_EQ(bar.pixel(x, 0), red) << "top, x " << x;
        EXPECT_EQ(bar.pixel(x, 2), red) << "bottom, x " << x;
        const QRgb middle = (x == 0 || x == bar.width() - 1) ? red : maroon;
        EXPECT_EQ(bar.pixel(x, 1), middle) << "middle row, x " << x;
    }
}

}  // namespace
}  // namespace zelvik::test
