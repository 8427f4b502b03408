// What the engine needs of its window. The shell realises it with a real
// window; tests realise it with a recording fake.
#pragma once

#include <cstdint>
#include <string>

namespace zelvik {

enum class GameButton { Left, Turn, Right, Down, Start, Pause };
enum class GameLabel { Level, Score, HiScore, Label5 };
enum class MessageKind { Information, Error };

// One hall-of-fame entry as the engine sees it; texts are UTF-8.
struct HallOfFameEntry {
    std::string Name;
    std::string Quote;
    std::int32_t Score = 0;
    std::uint8_t Level = 0;
};

// What the player typed into the new-record dialog.
struct NewRecordText {
    std::string Name;
    std::string Quote;
};

class GameWindow {
public:
    virtual ~GameWindow() = default;

    // 1. The tick timer Timer1. Enabling a disabled timer starts a fresh
    // countdown; enabling an enabled one changes nothing. Setting the
    // interval it already has does nothing; a changed interval on an enabled
    // timer restarts the countdown.
    virtual bool Timer1Enabled() const = 0;
    virtual void SetTimer1Enabled(bool enabled) = 0;
    virtual void SetTimer1Interval(int milliseconds) = 0;

    // 2. Enabling and disabling the move, start and pause buttons.
    virtual void SetButtonEnabled(GameButton button, bool enabled) = 0;

    // 3. The look of sbtPause: flat while running, raised while paused.
    virtual bool PauseFlat() const = 0;
    virtual void SetPauseFlat(bool flat) = 0;

    // 4. Label texts, and the hint shared by Label5, lblHiScore and Bevel4.
    virtual std::string LabelText(GameLabel label) const = 0;
    virtual void SetLabelText(GameLabel label, const std::string& text) = 0;
    virtual void SetBestScoreHint(const std::string& hint) = 0;

    // 5. Painting the well (FormPaint reads RepaintAll to decide how much),
    // and holding what was just painted on the screen for a moment, which
    // the row blink needs to be seen at all.
    virtual void FormPaint() = 0;
    virtual void HoldFrame(int milliseconds) = 0;

    // 6. A modal message box with an OK button.
    virtual void ShowMessage(MessageKind kind, const std::string& text) = 0;

    // 7. The default system beep.
    virtual void Beep() = 0;

    // 8. The hall of fame with its damage recovery, and the new-record dialog.
    // A file that cannot be read or written makes these calls throw an
    // exception derived from std::exception whose what() tells the player
    // what failed and why; the file stays as it was.
    virtual bool VerifyScores() = 0;
    virtual void RecoverDamagedScores() = 0;
    virtual HallOfFameEntry ReadScoreEntry(std::uint8_t index) = 0;
    virtual void AddScoreEntry(const HallOfFameEntry& entry) = 0;
    // Shows the dialog modally with scoreCaption in its lblScore and returns
    // the texts of edName and edQuote however it was closed.
    virtual NewRecordText RunNewRecordDialog(const std::string& scoreCaption) = 0;
};

}  // namespace zelvik
