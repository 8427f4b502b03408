// The real main window on Qt's offscreen platform takes a fixed sequence of
// random keys, clicks and timer ticks; every dialog it opens is answered at
// once, every message box gets a random answer. It must never be left with
// an open dialog, a broken well or a figure that is not drawn where it is:
// the canvas's cells are read back and compared with the well.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "KeyCodes.h"
#include "MainWindow.h"
#include "MessageBoxes.h"
#include "NotifyArea.h"
#include "OptionsDialog.h"
#include "ShellOpen.h"
#include "SpeedButton.h"
#include "SpinEdit.h"

namespace zelvik::soak {
namespace {

constexpr int Events = 4000;

// The colour at the middle of a cell of colour index 1..8, as the game's
// palette defines it; 7 repeats 5's yellow.
const QRgb BlockColors[] = {qRgb(192, 192, 192), qRgb(208, 20, 20),  qRgb(20, 208, 20),  qRgb(20, 20, 208),
                            qRgb(208, 208, 20),  qRgb(20, 208, 208), qRgb(208, 208, 20), qRgb(208, 20, 208)};

// Where the canvas shows a cell other than the well holds: cell (r, c) of
// block size S has its top-left pixel at (5 + (c - 1) S, 6 + (r - 1) S), and
// its middle shows the cell's colour whether it is flat or a raised block.
// S is the block size the window is laid out at: the stored one, or on the
// test screen the largest that fits. Empty when every cell matches.
std::string CanvasDiffersFromWell(const QImage& canvas, const Game& game, const GameOptions& options, int size)
{
    const auto background = static_cast<std::uint32_t>(options.BGColor);  // 0x00BBGGRR
    const QRgb empty = qRgb(static_cast<int>(background & 0xFF), static_cast<int>((background >> 8) & 0xFF),
                            static_cast<int>((background >> 16) & 0xFF));
    for (int r = 1; r <= WellRows; ++r) {
        for (int c = 1; c <= WellColumns; ++c) {
            const ColorIndex cell = game.Board(r, c);
            const QRgb expected = cell == 0 ? empty : BlockColors[cell - 1];
            const QRgb shown = canvas.pixel(5 + (c - 1) * size + size / 2, 6 + (r - 1) * size + size / 2) | 0xFF000000u;
            if (shown != expected) {
                return "cell " + std::to_string(r) + ", " + std::to_string(c) + " of colour " + std::to_string(cell) +
                       " shows " + QColor(shown).name().toStdString();
            }
        }
    }
    return {};
}

TEST(WindowSoak, RandomKeysAndClicksLeaveTheWindowSoundAndAnswering)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::mt19937 random(2000);
    const auto chance = [&random](int percent) { return static_cast<int>(random() % 100) < percent; };

    int boxes = 0;
    int dialogs = 0;
    NotifyArea::OverrideAvailability(false);
    SetShellOpenHook([](const QUrl&) {});
    SetMessageBoxHook([&](MessageBoxKind, const QString&, const QString&) {
        ++boxes;
        return chance(50);
    });
    // Answers whatever dialog is open; the options get random settings.
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto* dialog = dynamic_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        ++dialogs;
        if (auto* options = dynamic_cast<TfrmOpts*>(dialog)) {
            options->cbPreview->setChecked(chance(50));
            options->cbPointer->setChecked(chance(50));
            options->cbBlinkRow->setChecked(chance(20));
            options->spSkill->SetValue(1 + static_cast<int>(random() % 10));
            options->spSize->SetValue(15 + static_cast<int>(random() % 50));
        }
        if (chance(70)) {
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
    answerer.start(1);

    auto window = std::make_unique<TfrmZelvik>(folder.path().toStdString(), MainWindowTimes{0});
    ASSERT_TRUE(window->FormCreate());
    window->show();

    const int keys[] = {VkLeft,   VkRight,  VkUp, VkDown, VkSpace, VkHome,  VkEnd,
                        VkInsert, VkDelete, VkF1, VkF2,   VkF3,    VkEscape};
    SpeedButton* const buttons[] = {window->sbtStart, window->sbtPause, window->sbtOpts,
                                    window->sbtScore, window->sbtHelp,  window->sbtLeft,
                                    window->sbtTurn,  window->sbtRight, window->sbtDown};
    int ticks = 0;
    int games = 0;
    int comparedCanvases = 0;
    for (int event = 0; event < Events; ++event) {
        const int kind = static_cast<int>(random() % 10);
        const bool paused = window->sbtPause->isEnabled() && !window->Timer1.Enabled();
        if (paused && chance(30)) {
            window->sbtPause->click();  // the player goes on with the game
        } else if (kind < 5) {
            if (window->Timer1.Enabled()) {
                ++ticks;
                window->Engine.Timer1Timer();
            }
        } else if (kind < 8) {
            window->FormKeyDown(keys[random() % std::size(keys)]);
        } else {
            SpeedButton* button = buttons[random() % std::size(buttons)];
            games += button == window->sbtStart && button->isEnabled() ? 1 : 0;
            if (button->isEnabled()) {
                button->click();
            }
        }
        QCoreApplication::processEvents();
        if (window->isMinimized()) {
            window->MyTrayDblClick();  // the player brings it back
        }

        ASSERT_EQ(QApplication::activeModalWidget(), nullptr) << "event " << event << " left a dialog open";
        ASSERT_FALSE(window->Engine.KeyBusy) << "event " << event;
        const Game& game = window->Engine;
        for (const ColorIndex cell : game.Board.Cells) {
            ASSERT_LE(cell, PieceColors) << "event " << event;
        }
        if (game.Falling) {
            const Piece& piece = game.FallingPiece;
            for (int r = 1; r <= 4; ++r) {
                for (int c = 1; c <= 4; ++c) {
                    if (piece.Shape(r, c) != 0) {
                        ASSERT_EQ(game.Board(piece.Row + r, piece.Column + c), piece.Shape(r, c))
                            << "event " << event << ": the falling figure is not in the well";
                    }
                }
            }
        }
        // While a figure is in play the canvas shows the well as it is, the
        // figure where it stands. (Between a start and the first figure the
        // old well may still show.)
        if (game.Falling) {
            ASSERT_EQ((window->Options.BGColor >> 24) & 0xFF, 0) << "the background must be a plain colour here";
            const std::string differs = CanvasDiffersFromWell(window->Canvas(), game, window->Options,
                                                              window->Layout.BlockWidth);
            ASSERT_TRUE(differs.empty()) << "event " << event << ": " << differs;
            ++comparedCanvases;
        }
        // The buttons say what the engine does: a running game or idle.
        ASSERT_EQ(window->sbtStart->isEnabled(), !window->sbtPause->isEnabled()) << "event " << event;
    }
    std::printf(
        "[ figures  ] window soak: %d events, %d ticks, %d games started, %d dialogs and %d message boxes "
        "answered, the canvas compared with the well %d times\n",
        Events, ticks, games, dialogs, boxes, comparedCanvases);
    EXPECT_GE(comparedCanvases, Events / 2);  // 3331 in the seeded run

    answerer.stop();
    window.reset();
    SetMessageBoxHook({});
    SetShellOpenHook({});
    NotifyArea::OverrideAvailability(std::nullopt);
}

}  // namespace
}  // namespace zelvik::soak
