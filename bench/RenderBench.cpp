// How long the painting of the well takes: one falling step with its
// incremental paint, and a full repaint at the largest block size.
#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <QImage>

#include "Game.h"
#include "ImageSurface.h"
#include "StubGameWindow.h"
#include "WellPainter.h"

namespace {

using namespace zelvik;

class NoPointer final : public PointerBar {
public:
    void SetPointerVisible(bool) override {}
    void SetPointerLeft(int) override {}
    void SetPointerWidth(int) override {}
};

// A window whose engine paints go straight into an image, as the real
// window's canvas does.
class CanvasWindow final : public StubGameWindow {
public:
    explicit CanvasWindow(int blockSize)
        : image(10 * blockSize + 86, 23 * blockSize + 17, QImage::Format_RGB32),
          surface(&image),
          geometry{blockSize, blockSize, 10 * blockSize + 32, 162}
    {
        image.fill(Qt::lightGray);
    }

    Game* game = nullptr;
    GameOptions options;
    QImage image;
    ImageSurface surface;
    WellGeometry geometry;
    NoPointer pointer;
    bool timer = true;

    bool Timer1Enabled() const override { return timer; }
    void SetTimer1Enabled(bool enabled) override { timer = enabled; }
    // Takes the drawn region as the window does, to put it on the screen.
    void FormPaint() override
    {
        zelvik::FormPaint(*game, options, geometry, timer, surface, pointer);
        QRegion flushed = surface.TakeDirtyRegion();
        benchmark::DoNotOptimize(flushed);
    }
};

// A figure of kind 0 falling one row: remove, next row, place, paint.
void BM_FallingStep(benchmark::State& state)
{
    CanvasWindow window(static_cast<int>(state.range(0)));
    StubRandom random;
    Game game(window, window.options, random);
    window.game = &game;
    game.DrawNextPiece();  // a figure with colour: the one left from start-up has none
    game.NewPiece();
    game.PlacePiece(PlaceMode::PlaceDown);
    for (auto _ : state) {
        game.RemovePiece();
        game.FallingPiece.Row = static_cast<std::uint8_t>((game.FallingPiece.Row + 1) % 21);
        benchmark::DoNotOptimize(game.PlacePiece(PlaceMode::PlaceDown));
    }
}
BENCHMARK(BM_FallingStep)->Arg(16)->Arg(64);

void BM_FullRepaint(benchmark::State& state)
{
    CanvasWindow window(static_cast<int>(state.range(0)));
    StubRandom random;
    Game game(window, window.options, random);
    window.game = &game;
    for (int r = 12; r <= 23; ++r) {
        for (int c = 1; c <= 10; ++c) {
            game.Board(r, c) = static_cast<ColorIndex>(1 + (r + c) % 8);
        }
    }
    for (auto _ : state) {
        game.RepaintAll = true;
        window.FormPaint();
        benchmark::DoNotOptimize(window.image.constBits());
    }
}
BENCHMARK(BM_FullRepaint)->Arg(16)->Arg(64);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
