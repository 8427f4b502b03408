/*
 * Checks how a landing changes the score, the level and the timer interval, by calling
 * ScoreLanding directly and then reading the game and the recording window. Three parameterized
 * suites each set up a state from one table row, land once and compare: the points, then the level
 * with its beep and interval, then both sides of each threshold. The remaining tests cover the
 * interval table, a row bonus that crosses a threshold, and an interval that is set again
 * unchanged. ScoreLanding adds its points before it judges the level, so a starting score in the
 * level tables has to be read with 10 added.
 */
#include "EngineFixture.h"

namespace zelvik::test {
namespace {

// One landing and the points it must add. The rows fit a base value per kind, plus 11 without
// Preview and minus 5 with Pointer: kind 0 gives 10 + 11 - 5 = 16, kind 3 gives 25 + 11 = 36, kind
// 1 gives 30 - 5 = 25.
struct LandingCase {
    int Kind;
    bool Preview;
    bool Pointer;
    int Points;
};

class LandingPointsTest : public EngineTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingPointsTest, PointsByKindCorrectedForTheSettings)
{
    options.Preview = GetParam().Preview;
    options.Pointer = GetParam().Pointer;
    game.FallingPiece.Kind = static_cast<std::uint8_t>(GetParam().Kind);
    // Starting above 0 shows that the points are added to the score and don't replace it.
    game.Score = 40;

    game.ScoreLanding();

    EXPECT_EQ(game.Score, 40 + GetParam().Points);
}

INSTANTIATE_TEST_SUITE_P(KindsAndSettings, LandingPointsTest,
                         ::testing::Values(LandingCase{0, true, false, 10}, LandingCase{1, true, false, 30},
                                           LandingCase{2, true, false, 30}, LandingCase{3, true, false, 25},
                                           LandingCase{4, true, false, 25}, LandingCase{5, true, false, 15},
                                           LandingCase{6, true, false, 20}, LandingCase{0, false, true, 16},
                                           LandingCase{3, false, false, 36}, LandingCase{1, true, true, 25}),
                         [](const ::testing::TestParamInfo<LandingCase>& info) {
                             // GoogleTest needs a unique name for each case in a suite. Kinds 0, 1
                             // and 3 occur twice, so both settings go into the name.
                             return "Kind" + std::to_string(info.param.Kind) +
                                    (info.param.Preview ? "WithPreview" : "NoPreview") +
                                    (info.param.Pointer ? "WithPointer" : "NoPointer");
                         });

struct LevelCase {
    int LevelBefore;
    int ScoreBefore;  // a landing of kind 0 adds 10
    int LevelAfter;
    // 1 when the landing raises the level, however many levels it jumps, else 0.
    int Beeps;
    int Interval;
};

class LevelThresholdTest : public EngineTest, public ::testing::WithParamInterface<LevelCase> {};

// From level 1, 691 points become 701, past both 300 and 700, so the level goes straight to 3.
// From level 5, 1995 becomes 2005, which earns only level 5, so nothing changes.
TEST_P(LevelThresholdTest, TheLevelRisesOnlyPastAThresholdAndNeverFalls)
{
    const LevelCase& level = GetParam();
    game.Level = static_cast<std::uint8_t>(level.LevelBefore);
    game.Score = level.ScoreBefore;
    game.FallingPiece.Kind = 0;

    game.ScoreLanding();

    EXPECT_EQ(game.Level, level.LevelAfter);
    EXPECT_EQ(window.beeps, level.Beeps);
    // The interval is set exactly once per landing, even when the level stays. The braces build a
    // vector holding this one value, not a vector of that length.
    EXPECT_EQ(window.intervalCalls, std::vector<int>{level.Interval});
}

INSTANTIATE_TEST_SUITE_P(Thresholds, LevelThresholdTest,
                         ::testing::Values(LevelCase{1, 295, 2, 1, 510},  // 305
                                           LevelCase{1, 290, 1, 0, 610},  // exactly 300
                                           LevelCase{1, 691, 3, 1, 410},  // two thresholds, one beep
                                           LevelCase{5, 295, 5, 0, 210},  // a high start level is kept
                                           LevelCase{5, 1995, 5, 0, 210}, LevelCase{5, 2995, 6, 1, 140},
                                           LevelCase{1, 5001, 7, 1, 110},  // lowered in the options mid-game
                                           LevelCase{8, 6991, 9, 1, 60}, LevelCase{9, 8991, 10, 1, 30},
                                           LevelCase{10, 50000, 10, 0, 30},
                                           LevelCase{0, 0, 0, 0, 30},  // a hand-edited level runs as it is
                                           LevelCase{12, 9500, 12, 0, 30}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             return "Level" + std::to_string(info.param.LevelBefore) + "From" +
                                    std::to_string(info.param.ScoreBefore);
                         });

// Every threshold from the start level 1: a score equal to it keeps the level
// below, one point more reaches its level.
struct BoundaryCase {
    int Threshold;
    int Level;
    bool Above;
};

// GoogleTest finds this printer by argument-dependent lookup, so it must stay in the namespace of
// BoundaryCase.
void PrintTo(const BoundaryCase& boundary, std::ostream* out)
{
    *out << (boundary.Above ? "one above " : "at ") << boundary.Threshold;
}

class LevelBoundaryTest : public EngineTest, public ::testing::WithParamInterface<BoundaryCase> {};

TEST_P(LevelBoundaryTest, ALevelNeedsAScoreStrictlyAboveItsThreshold)
{
    const BoundaryCase& boundary = GetParam();
    game.Level = 1;
    // Leaves room for the 10 points of the landing: for threshold 300 the game starts at 290 or
    // 291 and ends at 300, still level 1, or at 301, level 2.
    game.Score = boundary.Threshold - 10 + (boundary.Above ? 1 : 0);
    game.FallingPiece.Kind = 0;  // lands for 10

    game.ScoreLanding();

    // Subtracting 1 works because the table's levels run from 2 to 10 without a gap.
    EXPECT_EQ(game.Level, boundary.Above ? boundary.Level : boundary.Level - 1);
}

std::vector<BoundaryCase> AllBoundaries()
{
    const std::pair<int, int> thresholds[] = {{300, 2},  {700, 3},  {1300, 4}, {2000, 5}, {3000, 6},
                                              {5000, 7}, {6000, 8}, {7000, 9}, {9000, 10}};
    std::vector<BoundaryCase> cases;
    for (const auto& [threshold, level] : thresholds) {
        cases.push_back({threshold, level, false});
        cases.push_back({threshold, level, true});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Thresholds, LevelBoundaryTest, ::testing::ValuesIn(AllBoundaries()),
                         [](const ::testing::TestParamInfo<BoundaryCase>& info) {
                             return (info.param.Above ? "Above" : "At") + std::to_string(info.param.Threshold);
                         });

TEST(LevelIntervalTest, IntervalsByLevel)
{
    // Levels 1 to 9 have intervals of their own; the sampled levels outside that range give 30, as
    // level 10 does.
    const std::vector<std::pair<int, int>> table{{0, 30},  {1, 610}, {2, 510}, {3, 410}, {4, 310}, {5, 210}, {6, 140},
                                                 {7, 110}, {8, 80},  {9, 60},  {10, 30}, {11, 30}, {255, 30}};
    for (const auto& [level, interval] : table) {
        EXPECT_EQ(LevelInterval(level), interval) << "level " << level;
    }
}

using ScoringTest = EngineTest;

// Two full rows add 30, so 290 becomes 320 while the level stays 1. ScoreLanding then judges the
// whole score, not just its own points. The kind needn't be set, since no landing value in the
// table above could carry 320 past 700.
TEST_F(ScoringTest, ARowBonusPastAThresholdRaisesTheLevelOnlyAtTheNextLanding)
{
    game.Score = 290;
    SetRow(22, "##########");
    SetRow(23, "##########");

    game.ClearFullRows();
    EXPECT_EQ(game.Score, 320);
    EXPECT_EQ(game.Level, 1);
    EXPECT_EQ(window.beeps, 0);

    game.ScoreLanding();
    EXPECT_EQ(game.Level, 2);
    EXPECT_EQ(window.beeps, 1);
}

TEST_F(ScoringTest, AnUnchangedIntervalLeavesTheCountdownAlone)
{
    // 610 is the interval of level 1, so the landing asks for what the timer already has.
    // ForgetCalls drops these set-up calls from the records.
    window.SetTimer1Interval(610);
    window.SetTimer1Enabled(true);
    ForgetCalls();

    game.ScoreLanding();

    EXPECT_EQ(window.intervalCalls, std::vector<int>{610});
    EXPECT_EQ(window.countdownStarts, 0);
}

}  // namespace
}  // namespace zelvik::test
