// What one step of the game puts on the screen: the cells whose pixels
// changed (and the pointer when it moved), and no other control, within the
// step itself: no event is processed between the step and the measuring,
// so a paint left for later does not count.
#include <QBackingStore>
#include <QCoreApplication>
#include <QPaintEvent>
#include <QtTest/QTest>

#include <functional>
#include <map>
#include <vector>

#include "Bevel.h"
#include "Frames.h"
#include "MainWindowFixture.h"

namespace zelvik::test {
namespace {

std::int64_t Area(const QRegion& region)
{
    std::int64_t area = 0;
    for (const QRect& rect : region) {
        area += std::int64_t{rect.width()} * rect.height();
    }
    return area;
}

// Records every paint event of the window and its controls: the area each
// painted, in the window's coordinates, and which controls painted at all.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* window) : window_(window)
    {
        window->installEventFilter(this);
        for (QWidget* child : window->findChildren<QWidget*>()) {
            child->installEventFilter(this);
        }
    }

    QRegion Painted;
    std::vector<QWidget*> Controls;  // every control that painted, once per paint

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* widget = static_cast<QWidget*>(watched);
            const QPoint offset = widget == window_ ? QPoint() : widget->mapTo(window_, QPoint());
            Painted |= static_cast<QPaintEvent*>(event)->region().translated(offset);
            if (widget != window_) {
                Controls.push_back(widget);
            }
        }
        return false;
    }

private:
    QWidget* window_;
};

// The cells of the well and the preview whose pixels differ between two
// pictures of the canvas.
QRegion ChangedCells(const QImage& before, const QImage& after, const TfrmZelvik& w)
{
    QRegion changed;
    auto compare = [&](const QRect& cell) {
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) {
                if (before.pixel(x, y) != after.pixel(x, y)) {
                    changed |= cell;
                    return;
                }
            }
        }
    };
    const int size = w.Layout.BlockWidth;
    for (int r = 0; r < 23; ++r) {
        for (int c = 0; c < 10; ++c) {
            compare(QRect(5 + c * size, 6 + r * size, size, size));
        }
    }
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 4; ++c) {
            compare(QRect(w.Layout.PreviewLeft + c * 9, w.Layout.PreviewTop + r * 9, 9, 9));
        }
    }
    return changed;
}

// What the window system holds of the window: on the offscreen platform the
// backing store is an image, and what was flushed is in it.
QImage Screen(QWidget* window)
{
    QPaintDevice* device = window->backingStore()->paintDevice();
    return device->devType() == QInternal::Image ? *static_cast<QImage*>(device) : QImage();
}

QRect PreviewArea(const TfrmZelvik& w)
{
    return QRect(w.Layout.PreviewLeft, w.Layout.PreviewTop, 36, 18);
}
QRect WellCells(const TfrmZelvik& w)
{
    return QRect(5, 6, 10 * w.Layout.BlockWidth, 23 * w.Layout.BlockHeight);
}

// The screen shows in `area` what the window's canvas holds.
::testing::AssertionResult ScreenShowsCanvas(TfrmZelvik& w, const QRect& area)
{
    const QImage screen = Screen(&w).convertToFormat(QImage::Format_RGB32);
    const QImage& canvas = w.Canvas();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (screen.pixel(x, y) != canvas.pixel(x, y)) {
                return ::testing::AssertionFailure() << "the screen differs from the canvas at " << x << ", " << y;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

struct StepCase {
    const char* Name;
    int BlockSize;
    int TicksBefore;  // after the start: 0 leaves the first figure still to come
    std::function<void(Game&)> Step;
};

void PrintTo(const StepCase& c, std::ostream* out)
{
    *out << c.Name << " at block size " << c.BlockSize;
}

QString NameOf(const TfrmZelvik& w, const QWidget* control)
{
    const std::map<const QWidget*, const char*> names{
        {w.sbtStart, "sbtStart"},   {w.sbtPause, "sbtPause"}, {w.sbtOpts, "sbtOpts"}, {w.sbtScore, "sbtScore"},
        {w.sbtHelp, "sbtHelp"},     {w.sbtClose, "sbtClose"}, {w.sbtLeft, "sbtLeft"}, {w.sbtTurn, "sbtTurn"},
        {w.sbtRight, "sbtRight"},   {w.sbtDown, "sbtDown"},   {w.Label1, "Label1"},   {w.lblLevel, "lblLevel"},
        {w.Label2, "Label2"},       {w.lblScore, "lblScore"}, {w.Label5, "Label5"},   {w.lblHiScore, "lblHiScore"},
        {w.Bevel1, "Bevel1"},       {w.Bevel2, "Bevel2"},     {w.Bevel3, "Bevel3"},   {w.Bevel4, "Bevel4"},
        {w.bvPreview, "bvPreview"}, {w.Shape1, "Shape1"}};
    const auto found = names.find(control);
    return found != names.end() ? QString::fromLatin1(found->second)
                                : QString::fromLatin1(control->metaObject()->className());
}

class TickRepaintTest : public MainWindowTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(TickRepaintTest, PutsOnlyChangedCellsOnTheScreen)
{
    const StepCase& c = GetParam();
    WriteFile("Zelvik.ini", QStringLiteral("[Options]\nBlockSize=%1\n").arg(c.BlockSize).toLatin1());
    ASSERT_TRUE(Start());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->sbtStart->click();
    window->Engine.NextKind = 0;  // a T, which every step here moves or turns visibly
    for (int i = 0; i < c.TicksBefore; ++i) {
        window->Engine.Timer1Timer();
    }
    QCoreApplication::processEvents();

    const QImage before = window->Canvas().copy();
    const QRect pointerBefore = window->Shape1->geometry();
    PaintRecorder recorder(window.get());
    c.Step(window->Engine);

    const QRegion cells = ChangedCells(before, window->Canvas(), *window);
    ASSERT_FALSE(cells.isEmpty()) << "the step changed no cell";
    QRegion changed = cells;
    const bool pointerMoved = window->Shape1->geometry() != pointerBefore;
    if (pointerMoved) {
        changed |= QRegion(pointerBefore) | QRegion(window->Shape1->geometry());
    }
    for (QWidget* control : recorder.Controls) {
        EXPECT_TRUE(control == window->Shape1 && pointerMoved)
            << NameOf(*window, control).toStdString() << " repainted";
    }
    EXPECT_TRUE((cells - recorder.Painted).isEmpty()) << "a changed cell did not reach the screen";
    EXPECT_TRUE(ScreenShowsCanvas(*window, WellCells(*window)));
    EXPECT_TRUE(ScreenShowsCanvas(*window, PreviewArea(*window)));
    EXPECT_LE(Area(recorder.Painted) * 4, Area(changed) * 5)
        << Area(recorder.Painted) << " pixels flushed for " << Area(changed) << " changed";
}

std::vector<StepCase> StepCases()
{
    std::vector<StepCase> cases;
    for (int size : {16, 64}) {
        cases.push_back({"FigureEnters", size, 0, [](Game& g) { g.Timer1Timer(); }});
        cases.push_back({"FigureFallsOneRow", size, 1, [](Game& g) { g.Timer1Timer(); }});
        cases.push_back({"FigureMovesLeft", size, 1, [](Game& g) { g.sbtLeftClick(); }});
        cases.push_back({"FigureTurns", size, 2, [](Game& g) { g.TurnPiece(); }});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Steps, TickRepaintTest, ::testing::ValuesIn(StepCases()),
                         [](const ::testing::TestParamInfo<StepCase>& info) {
                             return std::string(info.param.Name) + "AtBlockSize" + std::to_string(info.param.BlockSize);
                         });

// A preview left unchanged is not flushed again, but one the window system
// wiped while the game was paused comes back with the next step.
TEST_F(MainWindowTest, PreviewWipedWhilePausedReturnsWithTheNextStep)
{
    ASSERT_TRUE(Start());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->sbtStart->click();
    window->Engine.Timer1Timer();
    ASSERT_TRUE(ScreenShowsCanvas(*window, PreviewArea(*window)));
    const QImage shown = window->Canvas().copy(PreviewArea(*window));

    window->sbtPause->click();
    window->repaint();  // paused: the preview area is erased, not drawn
    ASSERT_NE(window->Canvas().copy(PreviewArea(*window)), shown);
    ASSERT_TRUE(ScreenShowsCanvas(*window, PreviewArea(*window)));

    window->sbtPause->click();
    window->Engine.Timer1Timer();
    EXPECT_EQ(window->Canvas().copy(PreviewArea(*window)), shown);
    EXPECT_TRUE(ScreenShowsCanvas(*window, PreviewArea(*window)));
}

}  // namespace
}  // namespace zelvik::test
