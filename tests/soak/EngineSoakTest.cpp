// A headless player plays at least a thousand games on a fake window with a
// fixed seed: ticks, moves, turns and drops by key and by button, pauses,
// new games and option changes, each as the window lets the player do it.
// After every single operation the well and the counters must make sense,
// and a full row must be gone by the tick after the landing that filled it.
// The run must also have played: enough landings and removed rows.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <random>
#include <string>

#include "Game.h"
#include "SoakWindow.h"

namespace zelvik::soak {
namespace {

constexpr int Games = 1000;
constexpr long long MaxTicksPerGame = 100000;
// What the seeded run plays (28402 landings, 613 rows removed, 1000 games
// with a landing, 400 with a removed row), with room for changes in how the
// player plays: a run whose games end at once, or whose rows never go,
// falls far below.
constexpr long long MinLandings = 20000;
constexpr long long MinRowsRemoved = 400;
constexpr int MinGamesWithLandings = 900;
constexpr int MinGamesWithRemovedRows = 300;

enum class Operation {
    Tick,
    KeyLeft,
    KeyRight,
    KeyTurn,
    KeyDrop,
    ButtonLeft,
    ButtonRight,
    ButtonTurn,
    ButtonDrop,
    Pause,
    NewGame,
    Options
};

struct Snapshot {
    int settled = 0;  // blocks in the well that are not the falling figure
    std::int32_t score = 0;
    std::uint8_t level = 0;
    bool running = false;
};

int FigureBlocks(const Game& game)
{
    int blocks = 0;
    for (const std::uint8_t cell : game.FallingPiece.Shape.Cells) {
        blocks += cell != 0 ? 1 : 0;
    }
    return blocks;
}

Snapshot Take(const Game& game, const SoakWindow& window)
{
    Snapshot s;
    for (const ColorIndex cell : game.Board.Cells) {
        s.settled += cell != 0 ? 1 : 0;
    }
    if (game.Falling) {
        s.settled -= FigureBlocks(game);
    }
    s.score = game.Score;
    s.level = game.Level;
    s.running = !window.Enabled(GameButton::Start);
    return s;
}

// What must hold between any two operations; empty when all of it does.
std::string Broken(const Game& game, const SoakWindow& window, const Snapshot& before, const Snapshot& after,
                   Operation operation, bool started)
{
    for (const ColorIndex cell : game.Board.Cells) {
        if (cell > PieceColors) {
            return "a cell of the well holds " + std::to_string(cell);
        }
    }
    if (game.Falling) {
        const Piece& piece = game.FallingPiece;
        for (int r = 1; r <= 4; ++r) {
            for (int c = 1; c <= 4; ++c) {
                if (piece.Shape(r, c) == 0) {
                    continue;
                }
                const int row = piece.Row + r;
                const int column = piece.Column + c;
                if (row > WellRows || column > WellColumns || game.Board(row, column) != piece.Shape(r, c)) {
                    return "the falling figure is not written in the well";
                }
            }
        }
    }
    if (after.running) {
        if (game.InTick) {
            return "a tick is still marked as running";
        }
    } else if (window.timerEnabled) {
        return "the timer runs while no game does";
    }
    if (started) {
        return after.settled == 0 && !game.Falling ? "" : "a new game does not start with an empty well";
    }
    // One landing adds a figure's four blocks; each removed row takes ten.
    const int change = after.settled - before.settled;
    bool explained = false;
    for (int landed = 0; landed <= 1; ++landed) {
        for (int rows = 0; rows <= 4; ++rows) {
            explained = explained || change == 4 * landed - 10 * rows;
        }
    }
    if (!explained) {
        return "the well's blocks changed by " + std::to_string(change);
    }
    const bool ended = before.running && !after.running;
    if (!ended && after.score < before.score) {
        return "the score fell from " + std::to_string(before.score) + " to " + std::to_string(after.score);
    }
    if (!ended && operation != Operation::Options && after.level < before.level) {
        return "the level fell from " + std::to_string(before.level) + " to " + std::to_string(after.level);
    }
    return {};
}

// Rows of the well filled from wall to wall, the falling figure left out.
int FullRows(const Game& game)
{
    BoardCells well = game.Board;
    if (game.Falling) {
        const Piece& piece = game.FallingPiece;
        for (int r = 1; r <= 4; ++r) {
            for (int c = 1; c <= 4; ++c) {
                if (piece.Shape(r, c) != 0 && piece.Row + r <= WellRows && piece.Column + c <= WellColumns) {
                    well(piece.Row + r, piece.Column + c) = 0;
                }
            }
        }
    }
    int full = 0;
    for (int r = 1; r <= WellRows; ++r) {
        int filled = 0;
        for (int c = 1; c <= WellColumns; ++c) {
            filled += well(r, c) != 0 ? 1 : 0;
        }
        full += filled == WellColumns ? 1 : 0;
    }
    return full;
}

// Where a figure of this shape comes to rest when dropped at a column, and
// how good the well looks then: full rows count most, holes and height
// against. Nothing when it does not fit at the top.
std::optional<int> PlacementValue(const BoardCells& well, const PieceShape& shape, int column)
{
    const auto fits = [&](int row) {
        for (int r = 1; r <= 4; ++r) {
            for (int c = 1; c <= 4; ++c) {
                if (shape(r, c) == 0) {
                    continue;
                }
                if (row + r > WellRows || column + c > WellColumns || well(row + r, column + c) != 0) {
                    return false;
                }
            }
        }
        return true;
    };
    if (!fits(0)) {
        return std::nullopt;
    }
    int row = 0;
    while (fits(row + 1)) {
        ++row;
    }
    BoardCells after = well;
    for (int r = 1; r <= 4; ++r) {
        for (int c = 1; c <= 4; ++c) {
            if (shape(r, c) != 0) {
                after(row + r, column + c) = 1;
            }
        }
    }
    int value = 0;
    for (int r = 1; r <= WellRows; ++r) {
        int filled = 0;
        for (int c = 1; c <= WellColumns; ++c) {
            filled += after(r, c) != 0 ? 1 : 0;
        }
        value += filled == WellColumns ? 100 : 0;
    }
    for (int c = 1; c <= WellColumns; ++c) {
        bool covered = false;
        for (int r = 1; r <= WellRows; ++r) {
            if (after(r, c) != 0 && !covered) {
                covered = true;
                value -= 2 * (WellRows + 1 - r);  // height
            } else if (after(r, c) == 0 && covered) {
                value -= 30;  // a hole
            }
        }
    }
    return value;
}

// Mostly steers each new figure to the best place it can see, so that rows
// fill and go; now and then picks a place at random or does anything at all.
class Player {
public:
    explicit Player(std::uint32_t seed) : random_(seed) {}

    Operation Choose(const Game& game)
    {
        const int roll = static_cast<int>(random_() % 20000);
        if (roll == 0) {
            return Operation::NewGame;
        }
        if (roll < 10) {
            return Operation::Options;
        }
        if (roll < 300) {
            return Operation::Pause;
        }
        if (game.Falling && (!falling_ || game.FallingPiece.Row < lastRow_)) {
            Plan(game);
        }
        falling_ = game.Falling;
        lastRow_ = game.FallingPiece.Row;
        if (game.Falling && Chance(95)) {
            const bool key = Chance(50);
            if (turns_ > 0) {
                --turns_;
                return key ? Operation::KeyTurn : Operation::ButtonTurn;
            }
            if (game.FallingPiece.Column < targetColumn_ && Chance(95)) {
                return key ? Operation::KeyRight : Operation::ButtonRight;
            }
            if (game.FallingPiece.Column > targetColumn_ && Chance(95)) {
                return key ? Operation::KeyLeft : Operation::ButtonLeft;
            }
            return Chance(30) ? (key ? Operation::KeyDrop : Operation::ButtonDrop) : Operation::Tick;
        }
        constexpr Operation any[] = {Operation::Tick,        Operation::Tick,       Operation::Tick,
                                     Operation::Tick,        Operation::KeyLeft,    Operation::KeyRight,
                                     Operation::KeyTurn,     Operation::KeyDrop,    Operation::ButtonLeft,
                                     Operation::ButtonRight, Operation::ButtonTurn, Operation::ButtonDrop};
        return any[random_() % std::size(any)];
    }

    bool Chance(int percent) { return static_cast<int>(random_() % 100) < percent; }
    int Below(int bound) { return static_cast<int>(random_() % static_cast<std::uint32_t>(bound)); }

private:
    // The shapes the figure takes after 0..3 turns, learnt by turning a copy
    // of it in a game of its own; then the best column for each.
    void Plan(const Game& game)
    {
        SoakWindow window;
        SeededRandom random(0);
        GameOptions options;
        Game probe(window, options, random);
        probe.Board = game.Board;
        probe.FallingPiece = game.FallingPiece;
        probe.Falling = true;
        probe.PieceInWell = game.PieceInWell;
        window.pauseFlat = true;
        probe.RemovePiece();
        const BoardCells well = probe.Board;
        probe.PlacePiece(PlaceMode::PlaceDown);

        std::optional<int> best;
        targetColumn_ = game.FallingPiece.Column;
        turns_ = 0;
        const bool wild = Chance(10);
        for (int turns = 0; turns < 4; ++turns) {
            const PieceShape shape = probe.FallingPiece.Shape;
            const int width = probe.PieceWidth();
            for (int column = 0; column + width <= WellColumns; ++column) {
                std::optional<int> value = PlacementValue(well, shape, column);
                if (value && wild) {
                    value = Below(1000);
                }
                if (value && (!best || *value > *best)) {
                    best = value;
                    targetColumn_ = column;
                    turns_ = turns;
                }
            }
            probe.TurnPiece();
        }
    }

    std::mt19937 random_;
    bool falling_ = false;
    int lastRow_ = 0;
    int targetColumn_ = 0;
    int turns_ = 0;
};

TEST(EngineSoak, ThousandGamesOfRandomPlayKeepTheWellAndTheCountersSound)
{
    SoakWindow window;
    GameOptions options;
    SeededRandom figures(2000);
    Game game(window, options, figures);
    Player player(1999);

    long long operations = 0;
    long long ticks = 0;
    long long landings = 0;
    long long rowsRemoved = 0;
    int finished = 0;
    int abandoned = 0;
    int gamesWithLandings = 0;
    int gamesWithRemovedRows = 0;

    // Does what the window would do for the operation, where it would let
    // the player do it; true when a new game started.
    const auto perform = [&](Operation operation) {
        const bool running = game.Falling && window.pauseFlat;  // the keys' condition
        switch (operation) {
        case Operation::Tick:
            if (window.timerEnabled) {
                ++ticks;
                game.Timer1Timer();
            }
            break;
        case Operation::KeyLeft:
            if (running)
                game.sbtLeftClick();
            break;
        case Operation::KeyRight:
            if (running)
                game.sbtRightClick();
            break;
        case Operation::KeyTurn:
            if (running)
                game.TurnPiece();
            break;
        case Operation::KeyDrop:
            if (running)
                game.sbtDownClick();
            break;
        case Operation::ButtonLeft:
            if (window.Enabled(GameButton::Left))
                game.sbtLeftClick();
            break;
        case Operation::ButtonRight:
            if (window.Enabled(GameButton::Right))
                game.sbtRightClick();
            break;
        case Operation::ButtonTurn:
            if (window.Enabled(GameButton::Turn))
                game.sbtTurnClick();
            break;
        case Operation::ButtonDrop:
            if (window.Enabled(GameButton::Down))
                game.sbtDownClick();
            break;
        case Operation::Pause:
            if (player.Chance(50) ? game.Falling : window.Enabled(GameButton::Pause))
                game.sbtPauseClick();
            break;
        case Operation::NewGame:
            if (game.Falling) {
                ++abandoned;
                game.sbtStartClick();
                return true;
            }
            break;
        case Operation::Options:
            // The options dialog, closed with OK.
            if (window.timerEnabled)
                game.sbtPauseClick();
            options.Level = static_cast<std::uint8_t>(1 + player.Below(10));
            options.Preview = player.Chance(50);
            options.Pointer = player.Chance(50);
            options.BlinkRow = player.Chance(50);
            game.Level = options.Level;
            window.SetTimer1Interval(LevelInterval(game.Level));
            break;
        }
        return false;
    };

    int started = 0;
    while (finished < Games) {
        ASSERT_FALSE(Take(game, window).running);
        game.sbtStartClick();
        ++started;
        const long long ticksAtStart = ticks;
        long long landingsInGame = 0;
        long long rowsInGame = 0;
        bool fullRowWaits = false;  // a full row was in the well after the last operation
        Snapshot before = Take(game, window);
        while (before.running) {
            const Operation operation = player.Choose(game);
            const bool ticked = operation == Operation::Tick && window.timerEnabled;
            const bool fresh = perform(operation);
            ++operations;
            const Snapshot after = Take(game, window);
            const std::string broken = Broken(game, window, before, after, operation, fresh);
            ASSERT_TRUE(broken.empty()) << broken << " (game " << started << ", operation " << operations << ")";
            // The landing tick leaves the rows it filled; the next tick,
            // which brings the next figure, takes them away.
            const int fullRows = FullRows(game);
            ASSERT_FALSE(after.running && ticked && fullRowWaits && fullRows > 0)
                << fullRows << " full rows still in the well a tick after they filled (game " << started
                << ", operation " << operations << ")";
            fullRowWaits = fullRows > 0 && !fresh;
            if (fresh) {
                landingsInGame = 0;  // counted for the game F2 ended
                rowsInGame = 0;
            } else if (after.running) {
                const int change = after.settled - before.settled;
                const int landed = (change % 10 + 10) % 10 == 4 ? 1 : 0;
                const int rows = change < 0 ? (4 - change) / 10 : 0;
                landingsInGame += landed;
                rowsInGame += rows;
                landings += landed;
                rowsRemoved += rows;
            }
            if (fresh) {
                ++started;
            }
            ASSERT_LT(ticks - ticksAtStart, MaxTicksPerGame) << "game " << started << " does not end";
            before = after;
        }
        ++finished;
        gamesWithLandings += landingsInGame > 0 ? 1 : 0;
        gamesWithRemovedRows += rowsInGame > 0 ? 1 : 0;
    }
    std::printf(
        "[ figures  ] engine soak: %d games ended (%d more restarted by F2), %lld ticks, %lld operations, "
        "%lld figures landed, %lld rows removed, %lld new records\n",
        finished, abandoned, ticks, operations, landings, rowsRemoved, window.records);
    std::printf("[ figures  ] engine soak: %d games with a landing, %d with a removed row\n", gamesWithLandings,
                gamesWithRemovedRows);
    EXPECT_GE(landings, MinLandings);
    EXPECT_GE(rowsRemoved, MinRowsRemoved);
    EXPECT_GE(gamesWithLandings, MinGamesWithLandings);
    EXPECT_GE(gamesWithRemovedRows, MinGamesWithRemovedRows);
}

}  // namespace
}  // namespace zelvik::soak
