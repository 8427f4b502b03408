// How long the painting of the well takes: one falling step with its
// incremental paint, and a full repaint at the largest block size.
#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include "Game.h"
#include "ImageSurface.h"
#include "WellPainter.h"

namespace {

using namespace zelvik;

class NoPointer final : public PointerBar {
public:
    void SetPointerVisible(bool) override {}
    void SetPointerLeft(int) override {}
    void SetPointerWidth(int) override {}
};

class FixedRandom final : public RandomSource {
public:
    void SeedFromClock() override {}
    int Below(int) override { return 0; }
};

// A window whose engine paints go straight into an image, as the real
// window's canvas does.
class CanvasWindow final : public GameWindow {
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
    int cellsDrawn = 0;

    bool Timer1Enabled() const override { return timer; }
    void SetTimer1Enabled(bool enabled) override { timer = enabled; }
    void SetTimer1Interval(int) override {}
    void SetButtonEnabled(GameButton, bool) override {}
    bool PauseFlat() const override { return true; }
    void SetPauseFlat(bool) override {}
    std::string LabelText(GameLabel) const override { return {}; }
    void SetLabelText(GameLabel, const std::string&) override {}
    void SetBestScoreHint(const std::string&) override {}
    void FormPaint() override { zelvik::FormPaint(*game, options, geometry, timer, surface, pointer); }
    void HoldFrame(int) override {}
    void ShowMessage(MessageKind, const std::string&) override {}
    void Beep() override {}
    bool VerifyScores() override { return true; }
    void RecoverDamagedScores() override {}
    HallOfFameEntry ReadScoreEntry(std::uint8_t) override { return {}; }
    void AddScoreEntry(const HallOfFameEntry&) override {}
    NewRecordText RunNewRecordDialog(const std::string&) override { return {}; }
};

// A figure of kind 0 falling one row: remove, next row, place, paint.
void BM_FallingStep(benchmark::State& state)
{
    CanvasWindow window(static_cast<int>(state.range(0)));
    FixedRandom random;
    Game game(window, window.options, random);
    window.game = &game;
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
    FixedRandom random;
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
