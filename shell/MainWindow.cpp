#include "MainWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QThread>
#include <utility>

#include "Artwork.h"
#include "Bevel.h"
#include "FormStyle.h"
#include "Frames.h"
#include "Hints.h"
#include "MessageBoxes.h"
#include "NotifyArea.h"
#include "SpeedButton.h"
#include "SystemColors.h"
#include "Traybar.h"

namespace zelvik {

namespace {
constexpr int PreviewCell = 9;  // the preview's 4 x 2 cells are 9 pixels square
}  // namespace

TfrmZelvik::TfrmZelvik(const std::filesystem::path& folder, MainWindowTimes times, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      IniPath(folder / "Zelvik.ini"),
      DatPath(folder / "Zelvik.dat"),
      Engine(*this, Options, Random),
      Timer1(this),
      surface_(&canvas_),
      times_(times)
{
    setWindowTitle(QStringLiteral("Zelvik '2000"));
    setFont(ArialFont(12));
    // The window takes the keys; none of its controls takes the focus.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Design size and place until the layout sets them from the settings.
    setFixedSize(195, 340);
    move(207, 148);

    Timer1.SetInterval(50);
    Timer1.OnTimer = [this] { Engine.Timer1Timer(); };

    CreateControls();
    WatchScreens();
    MyTray = new TTraybar(this);
    MyTray->OnDblClick = [this](TTraybar*) { MyTrayDblClick(); };
    // A notification area that reports no double-click gives the game back
    // on a click.
    MyTray->Onclick = [this](TTraybar*) {
        if (!NotifyArea::ReportsDoubleClicks()) {
            MyTrayDblClick();
        }
    };
}

TfrmZelvik::~TfrmZelvik() = default;

void TfrmZelvik::CreateControls()
{
    auto makeButton = [this](const QString& caption, const QString& hint, ButtonPicture picture, bool enabled,
                             void (TfrmZelvik::*handler)()) {
        auto* button = new SpeedButton(this);
        // Counted before the button's own handler runs.
        connect(button, &QAbstractButton::clicked, this, [this] { PlayerActed(); });
        button->setText(caption);
        // Drawn when first shown: most buttons show only one of their two looks at first.
        button->setPictureSource([picture](bool enabled) { return ButtonPictureFor(picture, enabled); });
        button->setFlat(true);
        button->setToolTip(HintToToolTip(hint));
        button->setEnabled(enabled);
        if (handler != nullptr) {
            connect(button, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
        }
        return button;
    };
    auto engineHandler = [this](void (Game::*handler)()) { return [this, handler] { (Engine.*handler)(); }; };

    sbtStart = makeButton(QStringLiteral("&Start"), QStringLiteral("start a new game"), ButtonPicture::Start, true,
                          nullptr);
    sbtPause = makeButton(QStringLiteral("&Pause"), QStringLiteral("Pause game to take a breath.."),
                          ButtonPicture::Pause, false, nullptr);
    sbtOpts = makeButton(QStringLiteral("&Options"), QStringLiteral("Game options.."), ButtonPicture::Options, true,
                         &TfrmZelvik::sbtOptsClick);
    sbtScore = makeButton(QStringLiteral("Scor&es"), QStringLiteral("Highscore history.."), ButtonPicture::Scores, true,
                          &TfrmZelvik::sbtScoreClick);
    sbtHelp = makeButton(QStringLiteral("&Help"), QStringLiteral("Show help.."), ButtonPicture::Help, true,
                         &TfrmZelvik::sbtHelpClick);
    sbtClose = makeButton(QStringLiteral("&Close"), QStringLiteral("Exit Zelvik '2000.."), ButtonPicture::Close, true,
                          &TfrmZelvik::sbtCloseClick);
    sbtLeft = makeButton(QString(), QStringLiteral("move left"), ButtonPicture::Left, false, nullptr);
    sbtTurn = makeButton(QString(), QStringLiteral("rotate zelvik"), ButtonPicture::Turn, false, nullptr);
    sbtRight = makeButton(QString(), QStringLiteral("move right"), ButtonPicture::Right, false, nullptr);
    sbtDown = makeButton(QString(), QStringLiteral("put zelvik"), ButtonPicture::Down, false, nullptr);
    connect(sbtStart, &QAbstractButton::clicked, this, engineHandler(&Game::sbtStartClick));
    connect(sbtPause, &QAbstractButton::clicked, this, engineHandler(&Game::sbtPauseClick));
    connect(sbtLeft, &QAbstractButton::clicked, this, engineHandler(&Game::sbtLeftClick));
    connect(sbtTurn, &QAbstractButton::clicked, this, engineHandler(&Game::sbtTurnClick));
    connect(sbtRight, &QAbstractButton::clicked, this, engineHandler(&Game::sbtRightClick));
    connect(sbtDown, &QAbstractButton::clicked, this, engineHandler(&Game::sbtDownClick));

    auto makeLabel = [this](const QString& text, const QFont& font, const QColor& color) {
        auto* label = new QLabel(text, this);
        // Names come from the hall-of-fame file: never read as markup.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, color);
        label->setPalette(palette);
        return label;
    };
    Label1 = makeLabel(QStringLiteral("Level"), ArialFont(12, true), Qt::black);
    lblLevel = makeLabel(QStringLiteral("99"), ArialFont(12), Qt::black);
    Label2 = makeLabel(QStringLiteral("Score"), ArialFont(12, true), Qt::black);
    lblScore = makeLabel(QStringLiteral("99999"), ArialFont(12), Qt::black);
    Label5 = makeLabel(QStringLiteral("Highscore"), ArialFont(12, true), Qt::black);
    QFont sansSerif(QStringLiteral("MS Sans Serif"));
    sansSerif.setPixelSize(12);
    lblHiScore = makeLabel(QStringLiteral("0"), sansSerif, QColor(128, 0, 0));
    lblHiScore->setToolTip(HintToToolTip(QStringLiteral("try to beat this !")));

    Bevel1 = new Bevel(this, Bevel::Shape::SunkenFrame);
    Bevel2 = new Bevel(this, Bevel::Shape::SunkenFrame);
    Bevel3 = new Bevel(this, Bevel::Shape::SunkenFrame);
    Bevel4 = new Bevel(this, Bevel::Shape::SunkenFrame);
    bvPreview = new Bevel(this, Bevel::Shape::SunkenFrame);
    // The engine repaints cells inside these two every step.
    Bevel3->SetOutlineOnly();
    bvPreview->SetOutlineOnly();
    Shape1 = new PointerShape(this);
    // The values sit on top of their frames.
    lblLevel->raise();
    lblScore->raise();
    lblHiScore->raise();
}

// What the window's first show would do, done while the splash wait runs:
// the controls' polish, their fonts and pictures, and one rendering of the
// whole client area, which also brings in the drawing code it needs. The
// native window is left to the show, so that the desktop places it by its
// frame. The wait is not made longer by it.
void TfrmZelvik::PrepareFirstShow()
{
    QImage scratch(size(), QImage::Format_RGB32);
    render(&scratch);
}

// --- GameWindow ---------------------------------------------------------------

bool TfrmZelvik::Timer1Enabled() const
{
    return Timer1.Enabled();
}
void TfrmZelvik::SetTimer1Enabled(bool enabled)
{
    Timer1.SetEnabled(enabled);
}
void TfrmZelvik::SetTimer1Interval(int milliseconds)
{
    Timer1.SetInterval(milliseconds);
}

QWidget* TfrmZelvik::ControlFor(GameButton button) const
{
    switch (button) {
    case GameButton::Left:
        return sbtLeft;
    case GameButton::Turn:
        return sbtTurn;
    case GameButton::Right:
        return sbtRight;
    case GameButton::Down:
        return sbtDown;
    case GameButton::Start:
        return sbtStart;
    case GameButton::Pause:
        return sbtPause;
    }
    return sbtStart;
}

void TfrmZelvik::SetButtonEnabled(GameButton button, bool enabled)
{
    ControlFor(button)->setEnabled(enabled);
}

bool TfrmZelvik::PauseFlat() const
{
    return sbtPause->isFlat();
}
void TfrmZelvik::SetPauseFlat(bool flat)
{
    sbtPause->setFlat(flat);
}

QLabel* TfrmZelvik::LabelFor(GameLabel label) const
{
    switch (label) {
    case GameLabel::Level:
        return lblLevel;
    case GameLabel::Score:
        return lblScore;
    case GameLabel::HiScore:
        return lblHiScore;
    case GameLabel::Label5:
        return Label5;
    }
    return lblLevel;
}

std::string TfrmZelvik::LabelText(GameLabel label) const
{
    return LabelFor(label)->text().toStdString();
}

void TfrmZelvik::SetLabelText(GameLabel label, const std::string& text)
{
    LabelFor(label)->setText(QString::fromStdString(text));
}

void TfrmZelvik::SetBestScoreHint(const std::string& hint)
{
    const QString tip = HintToToolTip(QString::fromStdString(hint));
    Label5->setToolTip(tip);
    lblHiScore->setToolTip(tip);
    Bevel4->setToolTip(tip);
}

WellGeometry TfrmZelvik::Geometry() const
{
    return WellGeometry{Layout.BlockWidth, Layout.BlockHeight, Layout.PreviewLeft, Layout.PreviewTop};
}

void TfrmZelvik::PaintWell()
{
    zelvik::FormPaint(Engine, Options, Geometry(), Timer1.Enabled(), surface_, *Shape1);
}

// The engine's own paints: draw what changed into the canvas and put exactly
// the changed cells on the screen before returning, so every step is seen.
// A region of cells rather than their bounding box keeps the controls
// between them (the command buttons beside the preview) out of the repaint.
void TfrmZelvik::FormPaint()
{
    if (canvas_.isNull()) {
        return;
    }
    PaintWell();
    QRegion dirty = surface_.TakeDirtyRegion();
    // The preview is drawn at every paint of a running game, but reaches the
    // screen only when it looks different from what the last flush showed.
    const QRect preview(Layout.PreviewLeft, Layout.PreviewTop, 4 * PreviewCell, 2 * PreviewCell);
    if (dirty.intersects(preview)) {
        QImage shown = canvas_.copy(preview);
        if (shown == previewShown_) {
            dirty -= preview;
        } else {
            previewShown_ = std::move(shown);
        }
    }
    if (!dirty.isEmpty() && isVisible()) {
        engineBlit_ = true;
        repaint(dirty);
        engineBlit_ = false;
    }
}

void TfrmZelvik::HoldFrame(int milliseconds)
{
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void TfrmZelvik::paintEvent(QPaintEvent* event)
{
    if (canvas_.isNull()) {
        QPainter(this).fillRect(event->rect(), ResolveQColor(SystemColorRef(SystemColor::ButtonFace)));
        return;
    }
    if (!engineBlit_) {
        // The window system asks: erase as it would, then paint every cell.
        {
            QPainter erase(&canvas_);
            erase.setClipRegion(event->region());
            erase.fillRect(canvas_.rect(), ResolveQColor(SystemColorRef(SystemColor::ButtonFace)));
        }
        PaintWell();
        surface_.TakeDirtyRegion();
        previewShown_ = QImage();  // the screen's preview may differ from the last flush now
    }
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(0, 0, canvas_);
}

void TfrmZelvik::ShowMessage(MessageKind kind, const std::string& text)
{
    ShowMessageBox(this, kind == MessageKind::Error ? MessageBoxKind::Error : MessageBoxKind::Information,
                   QString::fromStdString(text));
}

void TfrmZelvik::Beep()
{
    QApplication::beep();
}

bool TfrmZelvik::VerifyScores()
{
    return Scores->Verify();
}
void TfrmZelvik::RecoverDamagedScores()
{
    Scores->RecoverDamage();
}

HallOfFameEntry TfrmZelvik::ReadScoreEntry(std::uint8_t index)
{
    HallOfFameEntry entry;
    Scores->ReadEntry(index, entry.Name, entry.Quote, entry.Score, entry.Level);
    return entry;
}

void TfrmZelvik::AddScoreEntry(const HallOfFameEntry& entry)
{
    Scores->AddEntry(entry.Name, entry.Quote, entry.Score, entry.Level);
}

}  // namespace zelvik
