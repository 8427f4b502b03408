#include "Game.h"

namespace zelvik {

namespace {

struct LevelThreshold {
    std::int32_t ScoreAbove;
    std::uint8_t Level;
};

constexpr std::array<LevelThreshold, 9> LevelThresholds{{
    {300, 2},
    {700, 3},
    {1300, 4},
    {2000, 5},
    {3000, 6},
    {5000, 7},
    {6000, 8},
    {7000, 9},
    {9000, 10},
}};

}  // namespace

int LevelInterval(int level)
{
    switch (level) {
    case 1:
        return 610;
    case 2:
        return 510;
    case 3:
        return 410;
    case 4:
        return 310;
    case 5:
        return 210;
    case 6:
        return 140;
    case 7:
        return 110;
    case 8:
        return 80;
    case 9:
        return 60;
    default:
        return 30;
    }
}

void Game::ScoreLanding()
{
    Score += LandingPoints[FallingPiece.Kind];
    // Playing without the preview pays; the pointer's help costs.
    if (!options_.Preview) {
        Score += 11;
    }
    if (options_.Pointer) {
        Score -= 5;
    }

    // The level never falls: a game begun high keeps its level until the
    // score catches up.
    const std::uint8_t previousLevel = Level;
    for (const auto& threshold : LevelThresholds) {
        if (Score > threshold.ScoreAbove && threshold.Level > Level) {
            Level = threshold.Level;
        }
    }
    if (Level != previousLevel) {
        window_.Beep();
    }
    window_.SetTimer1Interval(LevelInterval(Level));
}

}  // namespace zelvik
