// A lean GameWindow for long soaks: it keeps the state the engine reads
// back (timer, buttons, pause look, labels, a hall of fame in memory) and
// records nothing that grows with the length of the run.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <string>

#include "GameWindow.h"
#include "RandomSource.h"

namespace zelvik::soak {

class SoakWindow : public GameWindow {
public:
    // Only Start is enabled at first; the engine soak reads an enabled Start as no game running.
    SoakWindow() { buttons[GameButton::Start] = true; }  // idle, as after start-up

    bool Timer1Enabled() const override { return timerEnabled; }
    void SetTimer1Enabled(bool enabled) override { timerEnabled = enabled; }
    void SetTimer1Interval(int milliseconds) override { interval = milliseconds; }
    void SetButtonEnabled(GameButton button, bool enabled) override { buttons[button] = enabled; }
    bool PauseFlat() const override { return pauseFlat; }
    void SetPauseFlat(bool flat) override { pauseFlat = flat; }
    std::string LabelText(GameLabel label) const override
    {
        // A lookup with find() works on a const map and adds no entry; a label that was never set
        // reads as an empty string.
        const auto found = labels.find(label);
        return found == labels.end() ? std::string{} : found->second;
    }
    void SetLabelText(GameLabel label, const std::string& text) override { labels[label] = text; }
    void SetBestScoreHint(const std::string&) override {}
    void FormPaint() override { ++paints; }
    void HoldFrame(int) override {}
    void ShowMessage(MessageKind, const std::string&) override { ++messages; }
    void Beep() override {}
    bool VerifyScores() override { return true; }
    void RecoverDamagedScores() override {}
    // Places count from 1 to 10. An index of 0 wraps to a huge unsigned value, so at() throws
    // instead of reading outside the array.
    HallOfFameEntry ReadScoreEntry(std::uint8_t index) override { return hallOfFame.at(index - 1u); }
    void AddScoreEntry(const HallOfFameEntry& entry) override
    {
        ++records;
        // An equal score goes below those already there: with 50, 30, 30 and zeros after them, a
        // new 30 gets place 3. A score that beats none of the ten gets place 10, so nothing is
        // moved or stored, though records has counted it.
        std::size_t place = 0;
        while (place < hallOfFame.size() && hallOfFame[place].Score >= entry.Score) {
            ++place;
        }
        // Works from the end upwards, so each entry is copied before it is overwritten; the last
        // one drops out.
        for (std::size_t i = hallOfFame.size() - 1; i > place; --i) {
            hallOfFame[i] = hallOfFame[i - 1];
        }
        if (place < hallOfFame.size()) {
            hallOfFame[place] = entry;
        }
    }
    NewRecordText RunNewRecordDialog(const std::string&) override { return {"Soak", "Again!"}; }

    bool Enabled(GameButton button) const
    {
        // A button that was never set counts as disabled.
        const auto found = buttons.find(button);
        return found != buttons.end() && found->second;
    }

    bool timerEnabled = false;
    int interval = 0;
    bool pauseFlat = true;
    std::map<GameButton, bool> buttons;
    std::map<GameLabel, std::string> labels;
    std::array<HallOfFameEntry, 10> hallOfFame{};
    long long paints = 0;
    long long messages = 0;
    long long records = 0;
};

// The figures of a fixed seed: re-seeding from the clock does nothing.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint32_t seed) : generator_(seed) {}
    void SeedFromClock() override {}
    // The bound must be above zero, since the remainder divides by it. Plain mt19937 output is the
    // same with every standard library, which a std distribution does not promise.
    int Below(int bound) override { return static_cast<int>(generator_() % static_cast<std::uint32_t>(bound)); }

private:
    std::mt19937 generator_;
};

}  // namespace zelvik::soak
