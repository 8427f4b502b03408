// The main window's commands beyond the game itself: options, hall of fame,
// help, minimizing into the notification area, closing, and the keyboard.
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

#include "AboutDialog.h"
#include "Artwork.h"
#include "KeyCodes.h"
#include "MainWindow.h"
#include "MessageBoxes.h"
#include "NotifyArea.h"
#include "OptionsDialog.h"
#include "OptionsFile.h"
#include "PlatformChoice.h"
#include "ScoresDialog.h"
#include "ShellOpen.h"
#include "SpeedButton.h"
#include "Traybar.h"

namespace zelvik {

namespace {
const QString SaveErrorText = QStringLiteral("Error saving program configuration!");
}

void TfrmZelvik::sbtOptsClick()
{
    if (Timer1.Enabled()) {
        Engine.sbtPauseClick();
    }
    {
        TfrmOpts frmOpts(this);
        frmOpts.cbPreview->setChecked(Options.Preview);
        frmOpts.cbPointer->setChecked(Options.Pointer);
        frmOpts.spSkill->SetValue(Options.Level);
        frmOpts.cbTray->setChecked(Options.SysTray);
        frmOpts.BGColor->SetColor(static_cast<ColorRef>(Options.BGColor));
        frmOpts.cbBlinkRow->setChecked(Options.BlinkRow);
        frmOpts.spSize->SetValue(Options.BlockSize);

        if (frmOpts.exec() == QDialog::Accepted) {
            Options.Preview = frmOpts.cbPreview->isChecked();
            Options.Pointer = frmOpts.cbPointer->isChecked();
            Options.Level = static_cast<std::uint8_t>(frmOpts.spSkill->Value());
            Engine.Level = Options.Level;
            Timer1.SetInterval(LevelInterval(Engine.Level));
            Options.SysTray = frmOpts.cbTray->isChecked();
            Options.BGColor = static_cast<std::int32_t>(frmOpts.BGColor->Color());
            Options.BlinkRow = frmOpts.cbBlinkRow->isChecked();
            Options.BlockSize = frmOpts.spSize->Value();
            LayoutWindow();
        }
        repaint();
    }
    if (!WriteOptions(IniPath, Options)) {
        ShowMessageBox(this, MessageBoxKind::Error, SaveErrorText);
    }
    setFixedHeight(ClientHeightFor(Layout.Bevel3.Height, Options.Pointer));
}

void TfrmZelvik::sbtScoreClick()
{
    if (Timer1.Enabled()) {
        Engine.sbtPauseClick();
    }
    if (!Scores->Verify()) {
        Scores->RecoverDamage();
    }
    const ScoresArt art{SmallLogo(), DialogGlyphFor(DialogGlyph::Ok), DialogGlyphFor(DialogGlyph::World)};
    TfrmScores frmScores(this, art);
    for (std::uint8_t i = 1; i <= 10; ++i) {
        frmScores.SetRow(i - 1, ReadScoreEntry(i));
    }
    frmScores.exec();
}

void TfrmZelvik::sbtHelpClick()
{
    if (Timer1.Enabled()) {
        Engine.sbtPauseClick();
    }
    TfrmAbout frmAbout(this);
    frmAbout.lVersion->setText(QStringLiteral("Version 1.1a"));
    frmAbout.exec();
}

void TfrmZelvik::sbtCloseClick()
{
    close();
}

void TfrmZelvik::AppMinimize()
{
    if (Timer1.Enabled()) {
        Engine.sbtPauseClick();
    }
    if (!Options.SysTray) {
        return;
    }
    if (!MyTray->Area().IsShown() && !NotifyArea::IsAvailable()) {
        // No notification area to take the icon: rather than hide the game
        // where the player cannot reach it, leave it minimized on the task bar.
        if (!isMinimized()) {
            showMinimized();
        }
        return;
    }
    // Restore and hide before the icon is added: restoring shows the window
    // again for a moment, and that showing must not find an icon to remove.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    hide();
    MyTray->Hint = QStringLiteral("Zelvik '2000 paused at %1 points .. double-click icon to revive!").arg(Engine.Score);
    MyTray->AddIcon();
}

void TfrmZelvik::MyTrayDblClick()
{
    show();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void TfrmZelvik::FormShow()
{
    MyTray->DeleteIcon();
}

bool TfrmZelvik::FormCloseQuery()
{
    const bool inTick = Engine.InTick;
    Engine.InTick = true;
    bool canClose = true;
    if (Timer1.Enabled()) {
        canClose = ShowMessageBox(this, MessageBoxKind::Confirm, QStringLiteral("Quit Zelvik '2000 ?"));
    }
    Engine.InTick = inTick;
    if (canClose) {
        // A place the platform cannot read is not stored: the file keeps
        // the one it had.
        if (WindowPlacesKnown()) {
            Options.Left = x();
            Options.Top = y();
        }
        if (!WriteOptions(IniPath, Options)) {
            ShowMessageBox(this, MessageBoxKind::Error, SaveErrorText);
        }
    }
    return canClose;
}

void TfrmZelvik::FormClose()
{
    MyTray->DeleteIcon();
}

void TfrmZelvik::FormKeyDown(int key)
{
    if (key == VkF1) {
        if (Timer1.Enabled()) {
            Engine.sbtPauseClick();
        }
        OpenHelpFile();
        Engine.KeyBusy = false;
        return;
    }
    if (Engine.KeyBusy) {
        return;
    }
    Engine.KeyBusy = true;
    // A new game and the pause act at every moment of a game, also between a
    // landing and the next figure. A game is on exactly while the pause
    // button is enabled.
    if (key == VkF2 || key == VkF3) {
        if (sbtPause->isEnabled()) {
            if (key == VkF2) {
                Engine.sbtStartClick();
            } else {
                Engine.sbtPauseClick();
            }
        }
        Engine.KeyBusy = false;
        return;
    }
    // The moves and the key table's Esc need a figure in play.
    if (!Engine.Falling) {
        Engine.KeyBusy = false;
        return;
    }
    const bool running = sbtPause->isFlat();
    switch (key) {
    case VkEscape:
        AppMinimize();
        break;
    case VkSpace:
    case VkEnd:
    case VkDown:
    case VkDelete:
        if (running) {
            Engine.sbtDownClick();
        }
        break;
    case VkHome:
    case VkUp:
    case VkInsert:
        if (running) {
            Engine.TurnPiece();
        }
        break;
    case VkLeft:
        if (running) {
            Engine.sbtLeftClick();
        }
        break;
    case VkRight:
        if (running) {
            Engine.sbtRightClick();
        }
        break;
    default:
        break;
    }
    Engine.KeyBusy = false;
}

void TfrmZelvik::FormKeyPress(QChar key)
{
    if (key.unicode() == 27) {
        AppMinimize();
    }
}

void TfrmZelvik::keyPressEvent(QKeyEvent* event)
{
    PlayerActed();
    FormKeyDown(VirtualKeyCode(event->key()));
    if (!event->text().isEmpty()) {
        FormKeyPress(event->text().at(0));
    }
}

void TfrmZelvik::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TfrmZelvik::PlayerActed()
{
    ++playerActs_;
}

void TfrmZelvik::PauseForLeaving(Leaving how)
{
    if (MinimizeReported() || !Timer1.Enabled()) {
        return;
    }
    Engine.sbtPauseClick();
    leavingPause_ = LeavingPause{how, QElapsedTimer(), playerActs_};
    leavingPause_->Since.start();
}

void TfrmZelvik::BackAfterLeaving()
{
    if (!leavingPause_ || windowHandle() == nullptr || !windowHandle()->isExposed() ||
        (leavingPause_->How == Leaving::Inactive && !isActiveWindow())) {
        return;
    }
    const LeavingPause pause = *leavingPause_;
    leavingPause_.reset();
    // Back at once, untouched: the compositor was slow, the player never
    // left, so the game goes on. A game the player has paused, started or
    // left since, or one behind a box or dialog of its own, stays paused.
    const bool pausedAsLeft = !Timer1.Enabled() && sbtPause->isEnabled() && !sbtPause->isFlat();
    if (pause.Since.elapsed() < times_.BriefLeavingMilliseconds && pause.Acts == playerActs_ && pausedAsLeft &&
        QApplication::activeModalWidget() == nullptr) {
        Engine.sbtPauseClick();
    }
}

bool TfrmZelvik::eventFilter(QObject* watched, QEvent* event)
{
    // Such a platform may also say only that the window is no longer seen.
    if (watched == windowHandle() && event->type() == QEvent::Expose) {
        if (!windowHandle()->isExposed()) {
            PauseForLeaving(Leaving::Unseen);
        } else {
            BackAfterLeaving();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmZelvik::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (QWindow* window = windowHandle(); window != nullptr && window != watchedWindow_) {
        window->installEventFilter(this);
        watchedWindow_ = window;
        WatchWindowScreen(window);
    }
    // Only the program's own showing; the desktop's (a restore from
    // minimized, a re-exposure) is no showing of the window.
    if (!event->spontaneous()) {
        FormShow();
        // The desktop may frame the first shown window otherwise than it
        // said, or put it on another monitor: placed again once that is
        // seen. A window shown again after the monitors changed is placed
        // for them.
        if (!firstShowDone_) {
            firstShowDone_ = true;
            // A frame the platform knows already (one it draws itself) is
            // seen to before the first paint.
            if (DrawnFrame()) {
                PlaceShownWindow();
            } else {
                WatchFrame();
            }
        } else if (screensChanged_) {
            QTimer::singleShot(0, this, [this] { PlaceShownWindow(); });
        }
    }
}

void TfrmZelvik::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        // A platform that does not report a minimize (from the title bar or
        // by the compositor) reports at least that the window is no longer
        // the active one: the game never runs where it may not be seen. A
        // box or dialog of the game taking the focus is no leaving: the
        // player is answering it in front of the game.
        const bool ownWindowActive = QApplication::activeWindow() != nullptr ||
                                     QApplication::activeModalWidget() != nullptr;
        if (isActiveWindow()) {
            BackAfterLeaving();
        } else if (!ownWindowActive) {
            PauseForLeaving(Leaving::Inactive);
        }
        return;
    }
    if (event->type() != QEvent::WindowStateChange) {
        return;
    }
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    if (isMinimized() && !(change->oldState() & Qt::WindowMinimized)) {
        // A minimize from the title bar or the task bar goes where Esc goes:
        // the game pauses and, with the tray option, hides into the
        // notification area. Handled once the state change is over, since
        // hiding inside it is undone by it. The desktop reports state
        // changes late, so a report of the minimize may arrive after the
        // window was restored or hidden: only a window that is still
        // minimized is handled.
        QTimer::singleShot(0, this, [this] {
            if (isMinimized()) {
                AppMinimize();
            }
        });
    }
}

}  // namespace zelvik
