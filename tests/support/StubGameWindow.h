// A window and a random source that do nothing, so that tests can build a
// Game and set its fields directly.
#pragma once

#include "GameWindow.h"
#include "RandomSource.h"

namespace zelvik {

// Keeps no state: what a setter is given is dropped, and each getter answers the same whatever was
// called before, so a test cannot read the engine's effects back from here.
class StubGameWindow : public GameWindow {
public:
    // Reads as stopped even right after SetTimer1Enabled(true).
    bool Timer1Enabled() const override { return false; }
    void SetTimer1Enabled(bool) override {}
    void SetTimer1Interval(int) override {}
    void SetButtonEnabled(GameButton, bool) override {}
    bool PauseFlat() const override { return true; }
    void SetPauseFlat(bool) override {}
    std::string LabelText(GameLabel) const override { return {}; }
    void SetLabelText(GameLabel, const std::string&) override {}
    void SetBestScoreHint(const std::string&) override {}
    void FormPaint() override {}
    void HoldFrame(int) override {}
    void ShowMessage(MessageKind, const std::string&) override {}
    void Beep() override {}
    bool VerifyScores() override { return true; }
    void RecoverDamagedScores() override {}
    // The index is not checked; any value gives a fresh value-initialised entry.
    HallOfFameEntry ReadScoreEntry(std::uint8_t) override { return {}; }
    void AddScoreEntry(const HallOfFameEntry&) override {}
    NewRecordText RunNewRecordDialog(const std::string&) override { return {}; }
};

class StubRandom final : public RandomSource {
public:
    void SeedFromClock() override {}
    // Zero is within range for any positive bound, so each draw is the lowest one and repeats
    // exactly.
    int Below(int) override { return 0; }
};

}  // namespace zelvik
