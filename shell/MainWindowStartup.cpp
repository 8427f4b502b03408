// Start-up of the main window, its layout, and the new-record dialog.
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

namespace {
void Place(QWidget* widget, const LayoutRect& rect)
{
    widget->setGeometry(rect.Left, rect.Top, rect.Width, rect.Height);
}
}  // namespace

bool TfrmZelvik::FormCreate()
{
    // Owned here rather than by the window: a shown child window would make
    // the main window exist on the desktop before its place is set, and the
    // window manager would then take the stored corner for the client area's.
    auto splash = std::make_unique<TfrmSplash>();
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    if (!ReadOptions(IniPath, Options)) {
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
    const qint64 left = SplashMilliseconds - wait.elapsed();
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

void TfrmZelvik::LayoutWindow()
{
    // A message at start-up makes the window exist on the desktop before it
    // was ever shown; it has no frame yet, and a move would place its client
    // area at the corner. Taken off the desktop, it is placed by its frame's
    // corner when it is shown.
    if (testAttribute(Qt::WA_WState_Created) && !isVisible() && !testAttribute(Qt::WA_WState_ExplicitShowHide)) {
        destroy();
    }
    // The whole frame must fit the screen: the one the desktop put around
    // the window, or before the first show the one it says it will.
    QMargins frame(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                   frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
    if (frame.isNull() && !isVisible()) {
        frame = NewWindowFrameExtents().value_or(QMargins());
    }
    Layout = zelvik::LayoutWindow(Options.BlockSize, Options.Pointer, Options.Left, Options.Top);
    QRect framed(Layout.WindowLeft, Layout.WindowTop, Layout.ClientWidth + frame.left() + frame.right(),
                 Layout.ClientHeight + frame.top() + frame.bottom());
    // The screen the window opens on: the one at the stored place where the
    // platform places windows, otherwise the one the desktop chose.
    QRect area;
    if (WindowPlacesKnown()) {
        area = AreaOfWindow(framed, frame.top(), AvailableScreenAreas());
    } else if (const QScreen* shownOn = screen(); shownOn != nullptr) {
        area = shownOn->availableGeometry();
    }
    // A block size the screen cannot hold is laid out as large as fits; the
    // stored one stays, for a larger screen.
    if (!area.isEmpty()) {
        const int blockSize = FittingBlockSize(Options.BlockSize, Options.Pointer,
                                               area.width() - frame.left() - frame.right(),
                                               area.height() - frame.top() - frame.bottom());
        if (blockSize != Options.BlockSize) {
            Layout = zelvik::LayoutWindow(blockSize, Options.Pointer, Options.Left, Options.Top);
            framed.setSize(QSize(Layout.ClientWidth + frame.left() + frame.right(),
                                 Layout.ClientHeight + frame.top() + frame.bottom()));
        }
    }
    // A stored place partly or wholly off the screen (a screen that is gone
    // or smaller, a hand-edited file) is brought onto it, frame and all.
    // Where the platform cannot place a window, the desktop places it.
    if (WindowPlacesKnown()) {
        move(PlaceWithin(framed, area));
    }
    Engine.RepaintAll = true;

    Place(Bevel3, Layout.Bevel3);
    Shape1->setGeometry(Shape1->x(), Layout.Shape1.Top, Layout.Shape1.Width, Layout.Shape1.Height);
    setFixedSize(Layout.ClientWidth, Layout.ClientHeight);
    Place(sbtStart, Layout.sbtStart);
    Place(sbtPause, Layout.sbtPause);
    Place(sbtOpts, Layout.sbtOpts);
    Place(sbtScore, Layout.sbtScore);
    Place(sbtHelp, Layout.sbtHelp);
    Place(sbtClose, Layout.sbtClose);
    Place(bvPreview, Layout.bvPreview);
    Place(sbtLeft, Layout.sbtLeft);
    Place(sbtTurn, Layout.sbtTurn);
    Place(sbtRight, Layout.sbtRight);
    Place(sbtDown, Layout.sbtDown);
    Place(Label1, Layout.Label1);
    Place(Bevel1, Layout.Bevel1);
    Place(lblLevel, Layout.lblLevel);
    Place(Label2, Layout.Label2);
    Place(Bevel2, Layout.Bevel2);
    Place(lblScore, Layout.lblScore);
    Place(Label5, Layout.Label5);
    Place(Bevel4, Layout.Bevel4);
    Place(lblHiScore, Layout.lblHiScore);

    // A fresh canvas of the new client size, erased as the window system would.
    canvas_ = QImage(Layout.ClientWidth, Layout.ClientHeight, QImage::Format_RGB32);
    canvas_.fill(ResolveQColor(SystemColorRef(SystemColor::ButtonFace)));
    surface_ = ImageSurface(&canvas_);
    update();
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
