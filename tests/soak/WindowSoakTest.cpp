// The real main window on Qt's offscreen platform takes a fixed sequence of
// random keys, clicks and timer ticks; every dialog it opens is answered at
// once, every message box gets a random answer. It must never be left with
// an open dialog, a broken well or a figure that is not drawn where it is.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>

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

TEST(WindowSoak, RandomKeysAndClicksLeaveTheWindowSoundAndAnswering)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::mt19937 random(2000);
    const auto chance = [&random](int percent) { return static_cast<int>(random() % 100) < percent; };

    int boxes = 0;
    int dialogs = 0;
    TfrmZelvik::SplashMilliseconds = 0;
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

    auto window = std::make_unique<TfrmZelvik>(folder.path().toStdString());
    ASSERT_TRUE(window->FormCreate());
    window->show();

    const int keys[] = {VkLeft, VkRight, VkUp, VkDown, VkSpace, VkHome, VkEnd, VkInsert, VkDelete,
                        VkF1, VkF2, VkF3, VkEscape};
    SpeedButton* const buttons[] = {window->sbtStart, window->sbtPause, window->sbtOpts, window->sbtScore,
                                    window->sbtHelp,  window->sbtLeft,  window->sbtTurn, window->sbtRight,
                                    window->sbtDown};
    int ticks = 0;
    int games = 0;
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
        // The buttons say what the engine does: a running game or idle.
        ASSERT_EQ(window->sbtStart->isEnabled(), !window->sbtPause->isEnabled()) << "event " << event;
    }
    std::printf("[ figures  ] window soak: %d events, %d ticks, %d games started, %d dialogs and %d message boxes "
                "answered\n",
                Events, ticks, games, dialogs, boxes);

    answerer.stop();
    window.reset();
    SetMessageBoxHook({});
    SetShellOpenHook({});
    NotifyArea::OverrideAvailability(std::nullopt);
}

}  // namespace
}  // namespace zelvik::soak
