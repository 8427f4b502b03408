// Where the main window stands and how large it is laid out: at the start,
// after the Options, once the desktop has framed the shown window, and when
// the monitors change.
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "Bevel.h"
#include "Frames.h"
#include "MainWindow.h"
#include "PlatformChoice.h"
#include "ScreenPlacement.h"
#include "SpeedButton.h"
#include "SystemColors.h"
#include "WindowFrame.h"
#include "X11Desktop.h"

namespace zelvik {

namespace {

void Place(QWidget* widget, const LayoutRect& rect)
{
    widget->setGeometry(rect.Left, rect.Top, rect.Width, rect.Height);
}

// How often the shown window's frame is looked for, and for how long: a
// desktop that draws none leaves the window as it was placed.
constexpr int FrameLookMilliseconds = 40;
constexpr int FrameWaitMilliseconds = 10000;
// How long a desktop may take to move a shown window as asked.
constexpr int MoveWaitMilliseconds = 1000;

}  // namespace

void TfrmZelvik::LayoutWindow()
{
    // A message at start-up makes the window exist on the desktop before it
    // was ever shown; it has no frame yet, and a move would place its client
    // area at the corner. Taken off the desktop, it is placed by its frame's
    // corner when it is shown.
    if (testAttribute(Qt::WA_WState_Created) && !isVisible() && !testAttribute(Qt::WA_WState_ExplicitShowHide)) {
        destroy();
    }
    ApplyPlacement(Placement(QPoint(Options.Left, Options.Top)));
}

std::optional<QMargins> TfrmZelvik::DrawnFrame() const
{
    // Once seen, kept: a frame worked out from where the window was asked to
    // stand must not change with a later request the desktop refuses.
    if (!drawnFrame_) {
        drawnFrame_ = zelvik::DrawnFrame(this, askedCorner_);
    }
    return drawnFrame_;
}

QPoint TfrmZelvik::FramePlace() const
{
    return FrameCorner(this, DrawnFrame().value_or(QMargins()));
}

WindowPlacement TfrmZelvik::Placement(QPoint place, bool fixed) const
{
    PlacementQuestion question;
    question.PlaceFixed = fixed;
    question.BlockSize = Options.BlockSize;
    question.Pointer = Options.Pointer;
    question.Place = place;
    // The frame the desktop drew, once it has; before that the one it says
    // it will draw, where it says; otherwise none, until it is seen.
    if (const std::optional<QMargins> drawn = DrawnFrame()) {
        question.Frame = *drawn;
    } else if (!isVisible()) {
        question.Frame = NewWindowFrameExtents().value_or(QMargins());
    }
    question.WorkAreas = AvailableScreenAreas();
    // Where the platform places windows, the monitor is the one at the
    // place; elsewhere the one the desktop chose (before the show, the
    // primary one).
    if (!WindowPlacesKnown()) {
        question.Monitor = QGuiApplication::screens().indexOf(screen());
    }
    return PlaceMainWindow(question);
}

void TfrmZelvik::ApplyPlacement(const WindowPlacement& placement, bool move)
{
    Layout = zelvik::LayoutWindow(placement.BlockSize, Options.Pointer, placement.Place.x(), placement.Place.y());
    // A stored place partly or wholly off the screen (a screen that is gone
    // or smaller, a hand-edited file) is brought onto it, frame and all.
    // Where the platform cannot place a window, the desktop places it.
    if (WindowPlacesKnown() && move) {
        AskToStandAt(placement.Place);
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

void TfrmZelvik::PlaceShownWindow()
{
    if (!isVisible() || isMinimized()) {
        screensChanged_ = true;  // seen to when the window is shown again
        return;
    }
    screensChanged_ = false;
    const WindowPlacement placement = Placement(FramePlace());
    if (placement.BlockSize != Layout.BlockWidth) {
        ApplyPlacement(placement);
    } else if (WindowPlacesKnown() && placement.Place != FramePlace()) {
        AskToStandAt(placement.Place);
    }
}

void TfrmZelvik::AskToStandAt(QPoint corner)
{
    zelvik::MoveFrameTo(this, corner, DrawnFrame().value_or(QMargins()));
    askedCorner_ = corner;
    if (!isVisible()) {
        return;
    }
    // A desktop may refuse to move a shown window (weston's window manager
    // does): once that is seen, the window is laid out as large as fits
    // where it stands.
    if (moveCheck_ == nullptr) {
        moveCheck_ = new QTimer(this);
        moveCheck_->setInterval(FrameLookMilliseconds);
        connect(moveCheck_, &QTimer::timeout, this, [this] {
            const QPoint standing = FramePlace();
            if (!isVisible() || !askedCorner_ || standing == *askedCorner_) {
                moveCheck_->stop();
            } else if (moveCheckSince_.hasExpired(MoveWaitMilliseconds)) {
                moveCheck_->stop();
                askedCorner_ = standing;
                const WindowPlacement placement = Placement(standing, true);
                if (placement.BlockSize != Layout.BlockWidth) {
                    ApplyPlacement(placement, false);
                }
            }
        });
    }
    moveCheckSince_.start();
    moveCheck_->start();
}

void TfrmZelvik::WatchFrame()
{
    // Without a window manager no frame comes: nothing to look for.
    if (!WindowManagerRuns()) {
        return;
    }
    if (frameWatch_ == nullptr) {
        frameWatch_ = new QTimer(this);
        frameWatch_->setInterval(FrameLookMilliseconds);
        connect(frameWatch_, &QTimer::timeout, this, [this] {
            if (DrawnFrame()) {
                frameWatch_->stop();
                PlaceShownWindow();
            } else if (frameWatchSince_.hasExpired(FrameWaitMilliseconds)) {
                frameWatch_->stop();
            }
        });
    }
    frameWatchSince_.start();
    frameWatch_->start();
}

void TfrmZelvik::WatchScreens()
{
    screenChange_ = new QTimer(this);
    screenChange_->setSingleShot(true);
    // Monitors come and go in steps (removed, added, resized): placed once
    // they have settled.
    screenChange_->setInterval(100);
    connect(screenChange_, &QTimer::timeout, this, [this] { PlaceShownWindow(); });
    const auto watch = [this](QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, screenChange_, qOverload<>(&QTimer::start));
        connect(screen, &QScreen::availableGeometryChanged, screenChange_, qOverload<>(&QTimer::start));
    };
    for (QScreen* screen : QGuiApplication::screens()) {
        watch(screen);
    }
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this, watch](QScreen* screen) {
        watch(screen);
        screenChange_->start();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, screenChange_, qOverload<>(&QTimer::start));
}

void TfrmZelvik::WatchWindowScreen(QWindow* window)
{
    // Where the desktop chooses the monitor, it may open the window on
    // another one than the primary, or move it to another.
    if (!WindowPlacesKnown()) {
        connect(window, &QWindow::screenChanged, screenChange_, qOverload<>(&QTimer::start));
    }
}

}  // namespace zelvik
