// Start-up of the main window and the new-record dialog.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>

#include "Artwork.h"
#include "Bevel.h"
#include "Frames.h"
#include "HiScoreDialog.h"
#include "MainWindow.h"
#include "MessageBoxes.h"
#include "OptionsFile.h"
#include "PlatformChoice.h"
#include "ScreenPlacement.h"
#include "SpeedButton.h"
#include "SplashWindow.h"
#include "SystemColors.h"
#include "Traybar.h"
#include "X11Desktop.h"

namespace zelvik {

bool TfrmZelvik::FormCreate()
{
    GameOptions stored;
    const bool readable = ReadOptions(IniPath, stored);
    return FormCreate(stored, readable);
}

bool TfrmZelvik::FormCreate(const GameOptions& stored, bool readable)
{
    // Owned here rather than by the window: a shown child window would make
    // the main window exist on the desktop before its place is set, and the
    // window manager would then take the stored corner for the client area's.
    auto splash = std::make_unique<TfrmSplash>();
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    Options = stored;
    if (!readable) {
        ShowMessageBox(this, MessageBoxKind::Error, QStringLiteral("Error reading program configuration!"));
        return false;
    }

    Scores = std::make_unique<TScores>(*this);
    try {
        if (!Scores->Init(DatPath, 10)) {
            ShowMessageBox(this, MessageBoxKind::Error, QStringLiteral("Error creating HighScore file!"));
            return false;
        }
        if (!Scores->Verify()) {
            Scores->RecoverDamage();
        }
        Engine.ShowBestScore();
    } catch (const std::exception& error) {
        // A hall of fame that cannot be read ends the start like one that
        // cannot be created: the error, then the end, with nothing written.
        ShowMessageBox(this, MessageBoxKind::Error, QString::fromLocal8Bit(error.what()));
        return false;
    }

    setWindowIcon(AppIcon());
    MyTray->AssignIcon(AppIcon());

    Engine.Level = (Options.Level >= 1 && Options.Level <= 10) ? Options.Level : 1;
    Timer1.SetInterval(LevelInterval(Engine.Level));
    Engine.Score = 0;
    lblLevel->setText(QString::number(Engine.Level));
    lblScore->setText(QString::number(Engine.Score));
    Engine.PaintedBoard.Fill(MustRepaint);
    LayoutWindow();
    Engine.InTick = false;
    Engine.KeyBusy = false;
    Engine.Falling = false;
    Random.SeedFromClock();
    Engine.DrawNextPiece();

    QApplication::processEvents();
    // The splash stays its full time; the first show is prepared meanwhile.
    QElapsedTimer wait;
    wait.start();
    PrepareFirstShow();
    const qint64 left = times_.SplashMilliseconds - wait.elapsed();
    if (left > 0) {
        // The desktop maps the splash after its first paint and asks for
        // another when it does: the wait keeps serving paints and exposes,
        // but takes no input, so nothing is clicked or typed before the
        // game's window is there.
        QEventLoop loop;
        QTimer::singleShot(static_cast<int>(left), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    splash->hide();
    splash.release()->deleteLater();
    return true;
}

NewRecordText TfrmZelvik::RunNewRecordDialog(const std::string& scoreCaption)
{
    if (NewRecordDialogOverride) {
        return NewRecordDialogOverride(scoreCaption);
    }
    const HiScoreArt art{HiScorePicture(), DialogGlyphFor(DialogGlyph::Save), DialogGlyphFor(DialogGlyph::Close),
                         DialogGlyphFor(DialogGlyph::World)};
    const QString screenshot = QString::fromStdString((IniPath.parent_path() / "HiScore.Bmp").string());
    TfrmHiScore dialog(this, art, screenshot);
    dialog.lblScore->setText(QString::fromStdString(scoreCaption));
    dialog.exec();
    return NewRecordText{dialog.edName->text().toStdString(), dialog.edQuote->text().toStdString()};
}

}  // namespace zelvik
