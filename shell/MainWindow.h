// TfrmZelvik: the game's one main window. It owns the settings, the
// hall-of-fame file, the tray icon and the game, realises GameWindow for the
// engine, and routes buttons, keys and window events to the game's handlers.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "Game.h"
#include "GameOptions.h"
#include "GameTimer.h"
#include "GameWindow.h"
#include "ImageSurface.h"
#include "Layout.h"
#include "TScores.h"
#include "WellPainter.h"
#include "WindowPlacement.h"

class QLabel;
class QTimer;

namespace zelvik {

class Bevel;
class PointerShape;
class SpeedButton;
class TTraybar;
class TfrmSplash;

// How long the window waits for what it cannot ask: tests shorten them.
struct MainWindowTimes {
    // How long the splash stays at start-up.
    int SplashMilliseconds = 1500;
    // A window unseen (or left) for less than this and then back was not
    // left by the player: the compositor was only slow to show it (some
    // take a window for hidden when it confirms no frame for a tenth of a
    // second).
    int BriefLeavingMilliseconds = 2000;
};

class TfrmZelvik : public QWidget, public GameWindow, public ScoresMessages {
    Q_OBJECT
public:
    // The folder the game keeps its files in (normally the executable's).
    explicit TfrmZelvik(const std::filesystem::path& folder, MainWindowTimes times = {}, QWidget* parent = nullptr);
    ~TfrmZelvik() override;

    // Start-up; false when the program must end at once (configuration
    // unreadable, hall of fame not creatable). Reads Zelvik.ini itself, or
    // takes what ReadOptions gave for it already.
    bool FormCreate();
    bool FormCreate(const GameOptions& stored, bool readable);

    // --- GameWindow -------------------------------------------------------
    bool Timer1Enabled() const override;
    void SetTimer1Enabled(bool enabled) override;
    void SetTimer1Interval(int milliseconds) override;
    void SetButtonEnabled(GameButton button, bool enabled) override;
    bool PauseFlat() const override;
    void SetPauseFlat(bool flat) override;
    std::string LabelText(GameLabel label) const override;
    void SetLabelText(GameLabel label, const std::string& text) override;
    void SetBestScoreHint(const std::string& hint) override;
    void FormPaint() override;
    void HoldFrame(int milliseconds) override;
    void ShowMessage(MessageKind kind, const std::string& text) override;
    void Beep() override;
    bool VerifyScores() override;
    void RecoverDamagedScores() override;
    HallOfFameEntry ReadScoreEntry(std::uint8_t index) override;
    void AddScoreEntry(const HallOfFameEntry& entry) override;
    NewRecordText RunNewRecordDialog(const std::string& scoreCaption) override;

    // --- handlers of the window's own commands ------------------------------
    void sbtOptsClick();
    void sbtScoreClick();
    void sbtHelpClick();
    void sbtCloseClick();
    void AppMinimize();
    void MyTrayDblClick();
    void FormShow();
    bool FormCloseQuery();
    void FormClose();
    void FormKeyDown(int key);
    void FormKeyPress(QChar key);

    // Applies LayoutWindow for the current settings to the window.
    void LayoutWindow();

    // --- state ---------------------------------------------------------------
    GameOptions Options;  // the settings record
    std::filesystem::path IniPath;
    std::filesystem::path DatPath;
    std::unique_ptr<TScores> Scores;
    ClockSeededRandom Random;
    Game Engine;
    GameTimer Timer1;
    TTraybar* MyTray = nullptr;
    WindowLayout Layout;

    // Controls.
    SpeedButton *sbtStart, *sbtPause, *sbtOpts, *sbtScore, *sbtHelp, *sbtClose;
    SpeedButton *sbtLeft, *sbtTurn, *sbtRight, *sbtDown;
    QLabel *Label1, *lblLevel, *Label2, *lblScore, *Label5, *lblHiScore;
    Bevel *Bevel1, *Bevel2, *Bevel3, *Bevel4, *bvPreview;
    PointerShape* Shape1;

    // When set, stands in for the new-record dialog (tests script it).
    std::function<NewRecordText(const std::string& scoreCaption)> NewRecordDialogOverride;

    // The off-screen canvas that always holds what the client area shows.
    const QImage& Canvas() const { return canvas_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where the platform reports no minimize, a window no longer shown or
    // no longer active pauses a running game: the game's own pause. Only
    // that window back (shown and active) within the brief time lifts it,
    // and only while the player has done nothing since and no box or
    // dialog of the game is open; every other pause waits for F3 or Pause.
    // Back is shown again for a window that went unseen, active again (and
    // shown) for one that went inactive.
    enum class Leaving { Unseen, Inactive };
    void PauseForLeaving(Leaving how);
    void BackAfterLeaving();
    // Anything the player does (a key, a button, a dialog) makes the
    // game's own pause the player's.
    void PlayerActed();
    // The frame the desktop drew around the shown window; empty until it has
    // drawn one.
    std::optional<QMargins> DrawnFrame() const;
    // The corner of the window's frame, as the desktop reports it now.
    QPoint FramePlace() const;
    // The block size and place for the window with its frame's corner at
    // the place, on the monitors as they are now.
    // With the place fixed, the window stays there, as large as fits.
    WindowPlacement Placement(QPoint place, bool fixed = false) const;
    // Lays the window out at the placement's block size, and moves it there
    // where the platform places windows.
    void ApplyPlacement(const WindowPlacement& placement, bool move = true);
    // Moves the window's frame there, and watches that the desktop does.
    void AskToStandAt(QPoint corner);
    // Places the shown window again from where it stands: once its frame
    // is known, and when the monitors change.
    void PlaceShownWindow();
    // Looks for the shown window's frame until the desktop has drawn it.
    void WatchFrame();
    // Places the window again when a monitor comes, goes or changes size.
    void WatchScreens();
    void WatchWindowScreen(QWindow* window);
    void CreateControls();
    void PrepareFirstShow();
    void PaintWell();
    WellGeometry Geometry() const;
    QWidget* ControlFor(GameButton button) const;
    QLabel* LabelFor(GameLabel label) const;

    QImage canvas_;
    ImageSurface surface_;
    QImage previewShown_;  // the preview as the last engine paint put it on the screen
    bool engineBlit_ = false;
    // The native window whose exposure is watched; a new one comes when
    // the window is made again.
    QPointer<QWindow> watchedWindow_;
    MainWindowTimes times_;
    // The game's own pause for leaving: how the window left, since when,
    // and the player's acts counted then.
    struct LeavingPause {
        Leaving How = Leaving::Unseen;
        QElapsedTimer Since;
        unsigned Acts = 0;
    };
    std::optional<LeavingPause> leavingPause_;
    unsigned playerActs_ = 0;
    // The first show's look for the frame, and the monitors' changes.
    QTimer* frameWatch_ = nullptr;
    QElapsedTimer frameWatchSince_;
    QTimer* screenChange_ = nullptr;
    bool firstShowDone_ = false;
    // The corner the window's frame was last asked to stand at, the frame
    // the desktop drew, and the look that the desktop moved the window.
    std::optional<QPoint> askedCorner_;
    mutable std::optional<QMargins> drawnFrame_;
    QTimer* moveCheck_ = nullptr;
    QElapsedTimer moveCheckSince_;
    bool screensChanged_ = false;
};

}  // namespace zelvik
