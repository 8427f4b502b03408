// A GameWindow that records what the engine asks of it, realises the timer
// contract, and holds a hall of fame of ten entries in memory.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Game.h"
#include "GameWindow.h"

namespace zelvik::test {

// One FormPaint call: the game's state copied at that moment, so later moves do not alter it.
struct PaintRecord {
    bool RepaintAll = false;
    BoardCells Board{};
};

// The hall-of-fame calls a test can make fail, as a file that is gone or
// unwritable makes them fail.
enum class HallOfFameCall { None, Verify, ReadLastEntry, AddEntry, ReadBestEntry };

struct MessageRecord {
    MessageKind Kind = MessageKind::Information;
    std::string Text;
};

// Each call from the engine is kept in a field of its own kind, which tests read afterwards. The
// log also puts timer changes, paints, holds, messages and the record dialog into one sequence, so
// that a test can check their order; labels, buttons and beeps are not in it.
class FakeGameWindow : public GameWindow {
public:
    // Paints record the game's RepaintAll and board, so they need the game.
    void Attach(Game& game) { game_ = &game; }

    // --- 1. timer ---------------------------------------------------------
    bool Timer1Enabled() const override { return timerEnabled; }
    void SetTimer1Enabled(bool enabled) override
    {
        log.push_back(enabled ? "timer on" : "timer off");
        // Only going from off to on starts a countdown. Enabling a running timer is logged but
        // leaves the count alone.
        if (enabled && !timerEnabled) {
            ++countdownStarts;
        }
        timerEnabled = enabled;
    }
    void SetTimer1Interval(int milliseconds) override
    {
        log.push_back("interval " + std::to_string(milliseconds));
        intervalCalls.push_back(milliseconds);
        // Setting the same interval again does not restart a running countdown: with the timer on,
        // 500 then 500 adds nothing to countdownStarts, while 500 then 400 adds one. Both calls
        // are recorded either way.
        if (milliseconds == timerInterval) {
            return;
        }
        timerInterval = milliseconds;
        if (timerEnabled) {
            ++countdownStarts;
        }
    }

    // --- 2./3. buttons and the pause look -----------------------------------
    void SetButtonEnabled(GameButton button, bool enabled) override { buttons[button] = enabled; }
    bool PauseFlat() const override { return pauseFlat; }
    void SetPauseFlat(bool flat) override { pauseFlat = flat; }

    // --- 4. labels ------------------------------------------------------------
    std::string LabelText(GameLabel label) const override
    {
        // A label that was never written reads as empty text.
        const auto found = labels.find(label);
        return found == labels.end() ? std::string{} : found->second;
    }
    void SetLabelText(GameLabel label, const std::string& text) override
    {
        labels[label] = text;
        // Recorded even when the text is unchanged, so tests can count needless writes.
        labelWrites.push_back(label);
    }
    void SetBestScoreHint(const std::string& hint) override { bestScoreHint = hint; }

    // --- 5. painting ------------------------------------------------------------
    void FormPaint() override
    {
        log.push_back("paint");
        PaintRecord record;
        // Without Attach the paint is still counted, but with RepaintAll false and a default
        // board.
        if (game_ != nullptr) {
            record.RepaintAll = game_->RepaintAll;
            record.Board = game_->Board;
        }
        paints.push_back(record);
    }
    void HoldFrame(int milliseconds) override
    {
        // Returns at once; the length is only noted, so tests do not wait for animations.
        log.push_back("hold " + std::to_string(milliseconds));
        holds.push_back(milliseconds);
    }

    // --- 6./7. message boxes and the beep ------------------------------------------
    void ShowMessage(MessageKind kind, const std::string& text) override
    {
        log.push_back("message");
        messages.push_back({kind, text});
    }
    void Beep() override { ++beeps; }

    // --- 8. hall of fame and the new-record dialog --------------------------------
    bool VerifyScores() override
    {
        // The scripted failure comes first, so a throwing Verify hides scoresDamaged.
        FailIf(HallOfFameCall::Verify);
        return !scoresDamaged;
    }
    void RecoverDamagedScores() override
    {
        // What the real window does: the error box, then a fresh default list.
        ShowMessage(MessageKind::Error, "Sorry, but your HighScore file has been damaged!");
        hallOfFame = DefaultHallOfFame();
        scoresDamaged = false;
        ++recoveries;
    }
    HallOfFameEntry ReadScoreEntry(std::uint8_t index) override
    {
        // Indexes run from 1 to 10, and only the two ends can be made to fail. For other values
        // FailIf gets None and does nothing; at() throws for 0 or 11.
        FailIf(index == 10  ? HallOfFameCall::ReadLastEntry
               : index == 1 ? HallOfFameCall::ReadBestEntry
                            : HallOfFameCall::None);
        return hallOfFame.at(index - 1);
    }
    void AddScoreEntry(const HallOfFameEntry& entry) override
    {
        FailIf(HallOfFameCall::AddEntry);
        // Noted before the insert, so an entry too low for the list still shows up here.
        added.push_back(entry);
        // Sorted insert, the eleventh entry falls off.
        auto position = hallOfFame.begin();
        // Equal scores keep the older entry ahead: in the default list a new 900 goes third,
        // behind the 900 already there. A new 100 passes all ten and is dropped.
        while (position != hallOfFame.end() && position->Score >= entry.Score) {
            ++position;
        }
        if (position == hallOfFame.end()) {
            return;
        }
        // Shifts from the back so that no entry is overwritten before it is copied. A 950 in the
        // default list lands second, and the old 100 falls off.
        for (auto it = hallOfFame.end() - 1; it != position; --it) {
            *it = *(it - 1);
        }
        *position = entry;
    }
    NewRecordText RunNewRecordDialog(const std::string& scoreCaption) override
    {
        log.push_back("new record dialog");
        dialogCaptions.push_back(scoreCaption);
        // A tick that arrives while the dialog is open.
        if (tickDuringDialog && game_ != nullptr) {
            // Calls into the game while the game is still waiting for this dialog's answer,
            // whether or not the timer is enabled.
            game_->Timer1Timer();
        }
        return typedRecord;
    }

    static std::array<HallOfFameEntry, 10> DefaultHallOfFame()
    {
        std::array<HallOfFameEntry, 10> list{};
        for (int i = 0; i < 10; ++i) {
            // Scores fall from 1000 to 100 in steps of 100; AddScoreEntry relies on this
            // descending order.
            list[i] = {"Player " + std::to_string(i + 1), "Quote " + std::to_string(i + 1), 1000 - 100 * i, 1};
        }
        return list;
    }

    bool Enabled(GameButton button) const
    {
        // A button the engine has not set yet counts as disabled.
        const auto found = buttons.find(button);
        return found != buttons.end() && found->second;
    }

    // Recorded state, public so that tests read it directly.
    bool timerEnabled = false;
    int timerInterval = 0;
    // How often a full interval began anew, by switching on or by a changed interval while on.
    int countdownStarts = 0;
    std::vector<int> intervalCalls;
    std::map<GameButton, bool> buttons;
    bool pauseFlat = true;
    std::map<GameLabel, std::string> labels;
    std::vector<GameLabel> labelWrites;
    std::string bestScoreHint;
    std::vector<PaintRecord> paints;
    std::vector<int> holds;
    std::vector<MessageRecord> messages;
    int beeps = 0;
    std::vector<std::string> log;

    std::array<HallOfFameEntry, 10> hallOfFame = DefaultHallOfFame();
    bool scoresDamaged = false;
    int recoveries = 0;
    std::vector<HallOfFameEntry> added;
    std::vector<std::string> dialogCaptions;
    NewRecordText typedRecord{"Tester", "Not bad"};
    bool tickDuringDialog = false;
    // Stays in force until the test changes it, so each matching call throws, not just the first.
    HallOfFameCall failingCall = HallOfFameCall::None;
    std::string failureText = "Cannot open the high-score file \"Zelvik.dat\": No such file or directory";

private:
    // Callers run this before they touch the list, so a failed call leaves the hall of fame as it
    // was.
    void FailIf(HallOfFameCall call) const
    {
        if (call != HallOfFameCall::None && call == failingCall) {
            throw std::runtime_error(failureText);
        }
    }

    // Not owned. It is set after construction because the game itself is built with a reference to
    // this window.
    Game* game_ = nullptr;
};

}  // namespace zelvik::test
