// The main window takes every control's place from the layout, at every
// block size, and its position pointer has its look.
#include <QImage>
#include <ostream>
#include <string>
#include <vector>

#include "Bevel.h"
#include "Frames.h"
#include "MainWindowFixture.h"

namespace zelvik::testing {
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
    // Computed here, independently of what the window stored.
    const WindowLayout l = LayoutWindow(c.BlockSize, c.Pointer, 1, 1);
    const TfrmZelvik& w = *window;
    const std::vector<std::pair<QWidget*, LayoutRect>> controls = {
        {w.Bevel3, l.Bevel3},         {w.sbtStart, l.sbtStart}, {w.sbtPause, l.sbtPause},
        {w.sbtOpts, l.sbtOpts},       {w.sbtScore, l.sbtScore}, {w.sbtHelp, l.sbtHelp},
        {w.sbtClose, l.sbtClose},     {w.bvPreview, l.bvPreview}, {w.sbtLeft, l.sbtLeft},
        {w.sbtTurn, l.sbtTurn},       {w.sbtRight, l.sbtRight}, {w.sbtDown, l.sbtDown},
        {w.Label1, l.Label1},         {w.Bevel1, l.Bevel1},     {w.lblLevel, l.lblLevel},
        {w.Label2, l.Label2},         {w.Bevel2, l.Bevel2},     {w.lblScore, l.lblScore},
        {w.Label5, l.Label5},         {w.Bevel4, l.Bevel4},     {w.lblHiScore, l.lblHiScore},
    };
    for (const auto& [control, rect] : controls) {
        EXPECT_EQ(control->geometry(), QRect(rect.Left, rect.Top, rect.Width, rect.Height))
            << control->metaObject()->className() << " that should stand at " << rect.Left << "," << rect.Top;
    }
    // The pointer's left and width follow the figure; its row and height are fixed.
    EXPECT_EQ(w.Shape1->y(), l.Shape1.Top);
    EXPECT_EQ(w.Shape1->height(), 3);
    EXPECT_EQ(w.size(), QSize(l.ClientWidth, l.ClientHeight));
    EXPECT_EQ(w.Layout.PreviewLeft, l.PreviewLeft);
    EXPECT_EQ(w.Layout.PreviewTop, l.PreviewTop);
}

INSTANTIATE_TEST_SUITE_P(
    BlockSizes, WindowLayoutTest,
    ::testing::Values(LayoutCase{15, true}, LayoutCase{16, true}, LayoutCase{16, false}, LayoutCase{24, false},
                      LayoutCase{64, true}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
        return "Block" + std::to_string(info.param.BlockSize) + (info.param.Pointer ? "WithPointer" : "WithoutPointer");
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
}  // namespace zelvik::testing
