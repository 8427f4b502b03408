#include "Game.h"

#include <cstddef>
#include <exception>
#include <string>

namespace zelvik {

namespace {

bool IsContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

std::size_t CharacterCount(const std::string& utf8)
{
    std::size_t count = 0;
    for (char byte : utf8) {
        if (!IsContinuationByte(byte)) {
            ++count;
        }
    }
    return count;
}

// The first `count` characters of a UTF-8 text, never cutting one in half.
std::string FirstCharacters(const std::string& utf8, std::size_t count)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (!IsContinuationByte(utf8[i])) {
            if (seen == count) {
                return utf8.substr(0, i);
            }
            ++seen;
        }
    }
    return utf8;
}

// The title of the best-score box: long names are cut so they fit.
std::string BestScoreTitle(const std::string& name)
{
    if (name.empty()) {
        return "Highscore";
    }
    if (CharacterCount(name) > 10) {
        return FirstCharacters(name, 8) + "..";
    }
    return name;
}

}  // namespace

void Game::sbtStartClick()
{
    window_.SetButtonEnabled(GameButton::Start, false);
    SetMoveButtonsEnabled(true);
    window_.SetButtonEnabled(GameButton::Pause, true);
    // A start from a paused game runs, so it must look running too.
    window_.SetPauseFlat(true);

    PaintedBoard.Fill(MustRepaint);
    InTick = false;
    KeyBusy = false;
    Falling = false;
    DrawNextPiece();

    Level = options_.Level;
    window_.SetLabelText(GameLabel::Level, std::to_string(Level));
    window_.SetLabelText(GameLabel::Score, "0");
    Score = 0;

    Board.Fill(0);
    PieceInWell = false;
    PaintChanged();

    // The first figure comes with the first tick, one interval from now.
    window_.SetTimer1Interval(LevelInterval(Level));
    window_.SetTimer1Enabled(true);
}

void Game::sbtPauseClick()
{
    if (window_.Timer1Enabled()) {
        window_.SetTimer1Enabled(false);
        SetMoveButtonsEnabled(false);
        window_.SetPauseFlat(false);
    } else {
        SetMoveButtonsEnabled(true);
        window_.SetPauseFlat(true);
        window_.SetTimer1Enabled(true);
    }
}

void Game::EndGame()
{
    // A hall-of-fame file that cannot be read or written costs this game its
    // place in the list, never the end of the game: the player learns why,
    // and the window goes idle all the same, ready for the next game.
    try {
        OfferHallOfFame();
    } catch (const std::exception& error) {
        window_.ShowMessage(MessageKind::Error, error.what());
    }

    window_.SetTimer1Enabled(false);
    SetMoveButtonsEnabled(false);
    window_.SetButtonEnabled(GameButton::Start, true);
    window_.SetButtonEnabled(GameButton::Pause, false);

    // The labels and the well keep showing the finished game until the next
    // start; InTick stays set so that no tick runs in between.
    Falling = false;
    Level = options_.Level;
    Score = 0;
    PaintChanged();
}

void Game::OfferHallOfFame()
{
    if (!window_.VerifyScores()) {
        // The window reports the damage and lays a fresh file; this game's
        // score is lost.
        window_.RecoverDamagedScores();
    } else if (Score > window_.ReadScoreEntry(10).Score) {
        const NewRecordText typed = window_.RunNewRecordDialog("Your Score: " + std::to_string(Score) + " Points");
        window_.AddScoreEntry({typed.Name, typed.Quote, Score, Level});
        ShowBestScore();
        window_.ShowMessage(MessageKind::Information,
                            "Congratulations again!\n\n"
                            "...but will you be able to achieve those points again\n"
                            "(or do it even *better*) ??\n\n"
                            "Game over !");
    } else {
        window_.ShowMessage(MessageKind::Information, "Well done... but not enough.\n\nGame over !");
    }
}

void Game::ShowBestScore()
{
    const HallOfFameEntry best = window_.ReadScoreEntry(1);
    window_.SetLabelText(GameLabel::HiScore, std::to_string(best.Score));
    window_.SetLabelText(GameLabel::Label5, BestScoreTitle(best.Name));
    window_.SetBestScoreHint("\"" + best.Quote + "\"");
}

}  // namespace zelvik
