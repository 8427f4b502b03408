/*
 * Builds the help box from labels at fixed pixel positions and lets some of them act as buttons.
 * The constructor creates the widgets as children of the box and installs the box as event filter
 * on the logo, the F1 row and the web picture. eventFilter then turns their mouse events into the
 * splash window, the help file or the home page. The F1 key takes its own path, through
 * keyPressEvent and btnCancelKeyDown, to the same OpenHelpFile call.
 */
#include "AboutDialog.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

#include "Artwork.h"
#include "DialogWindow.h"
#include "FormStyle.h"
#include "Hints.h"
#include "KeyCodes.h"
#include "ShellOpen.h"
#include "SplashWindow.h"

namespace zelvik {

namespace {

// The one place that knows where the game lives on the web.
const QString HomePageUrl = QStringLiteral("https://zelvik2000.example.org/");

struct LineText {
    const char* Left;
    const char* Right;
};

// The order matters: HelpLine returns row 4, counted from 0, so the [F1] text must stay the fifth
// entry or the click would belong to another row.
constexpr LineText KeyTexts[] = {
    {"Left Arrow .............................", "move figure left"},
    {"Right Arrow ........................", "move figure right"},
    {"Down Arrow, Space ............", "put figure"},
    {"Up Arrow ..............................", "rotate figure"},
    {"[F1] .....................................", "more help, hints,.."},
    {"[F2] .....................................", "new game"},
    {"[F3] .....................................", "pause game"},
    {"[ESC] .................................", "minimize"},
};

constexpr LineText BonusTexts[] = {
    {"putting figure .......................", "up to 5"},
    {"clearing more than 1 line....", "2:15  3:40  4:70"},
    {"disable preview ...................", "11"},
};

const QColor Navy(0, 0, 128);
const QColor Grey(128, 128, 128);

// Geometry: the lists right of the logo, rows of equal height. The right
// column starts just past the longest leader.
constexpr int FrameLeft = 4;
constexpr int FrameWidth = 288;
constexpr int FrameRight = FrameLeft + FrameWidth;
// Clears the logo frame, which ends at 9 + 46 = 55.
constexpr int TextLeft = 58;
constexpr int RightTextLeft = 200;
constexpr int RowHeight = 14;

QLabel* MakeLabel(QWidget* parent, const QString& text, const QRect& place, const QColor& color,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setAlignment(alignment);
    // Works on a copy of the label's palette and replaces one role, so the other colours stay as
    // they were.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

void Restyle(QLabel* label, bool bold, bool italic)
{
    QFont font = label->font();
    font.setBold(bold);
    font.setItalic(italic);
    label->setFont(font);
}

QLabel* MakeHeading(QWidget* parent, const QString& text, int top)
{
    QLabel* heading = MakeLabel(parent, text, QRect(TextLeft, top, FrameRight - 4 - TextLeft, 15), Navy);
    Restyle(heading, true, true);
    return heading;
}

// N is deduced from both arrays, so a text table and a label array of different lengths do not
// compile. Adding a row therefore means changing the array size in the header too.
template <std::size_t N>
void MakeLines(QWidget* parent, const LineText (&texts)[N], std::array<TfrmAbout::Line, N>& lines, int top)
{
    const QColor black(0, 0, 0);
    for (std::size_t i = 0; i < N; ++i) {
        // Row 4 of a list that starts at 29 lands at 29 + 4 * 14 = 85.
        const int y = top + static_cast<int>(i) * RowHeight;
        lines[i].Left = MakeLabel(parent, QString::fromLatin1(texts[i].Left),
                                  QRect(TextLeft, y, RightTextLeft - TextLeft, RowHeight), black);
        lines[i].Right = MakeLabel(parent, QString::fromLatin1(texts[i].Right),
                                   QRect(RightTextLeft, y, FrameRight - 2 - RightTextLeft, RowHeight), black);
    }
}

QLabel* MakeCentredLine(QWidget* parent, const QString& text, int top, const QColor& color)
{
    // The label spans x = 6 to 290, whose middle, 148, is also the middle of the 296 pixel wide
    // box.
    return MakeLabel(parent, text, QRect(FrameLeft + 2, top, FrameWidth - 4, RowHeight), color, Qt::AlignCenter);
}

}  // namespace

TfrmAbout::TfrmAbout(QWidget* owner) : QDialog(owner)
{
    SetUpGameDialog(this, QStringLiteral("Help"), QSize(296, 392));

    // The frames come first so that the texts stand in front of them.
    auto* upperFrame = new QFrame(this);
    upperFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    upperFrame->setGeometry(FrameLeft, 6, FrameWidth, 216);
    auto* lowerFrame = new QFrame(this);
    lowerFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    lowerFrame->setGeometry(FrameLeft, 228, FrameWidth, 122);

    auto* logoFrame = new QFrame(this);
    logoFrame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    logoFrame->setGeometry(9, 12, 46, 46);
    // A child of logoFrame, so its position counts from the frame's corner: 40 pixels plus 3 on
    // each side fill the 46.
    Image1 = new QLabel(logoFrame);
    Image1->setGeometry(3, 3, 40, 40);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(SmallLogo());
    // QLabel has no signal for a double click, so the box watches the label's events instead.
    Image1->installEventFilter(this);

    lVersion = MakeLabel(this, QString(), QRect(9, 61, 46, 26), Grey, Qt::AlignHCenter | Qt::AlignTop);
    QFont small = lVersion->font();
    small.setPixelSize(9);
    lVersion->setFont(small);
    // The label is only 46 pixels wide; wrapping lets a longer text run on to a second line.
    lVersion->setWordWrap(true);

    MakeHeading(this, QStringLiteral("Keyboard functions:"), 12);
    // Must run before the loop below, because HelpLine reads KeyLines and its pointers are not set
    // until this call.
    MakeLines(this, KeyTexts, KeyLines, 29);
    // The F1 line is also the way to the help with the mouse.
    for (QLabel* label : {HelpLine().Left, HelpLine().Right}) {
        label->setCursor(Qt::PointingHandCursor);
        label->setToolTip(HintToToolTip(QStringLiteral("Open the Zelvik '2000 help|")));
        label->installEventFilter(this);
    }

    auto* rule = new QFrame(this);
    rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    // The last key row ends at 29 + 8 * 14 = 141, so the rule at 144 and the heading at 150 follow
    // without overlap. A further row would push everything below it down.
    rule->setGeometry(TextLeft, 144, FrameRight - 4 - TextLeft, 2);

    MakeHeading(this, QStringLiteral("Bonus points:"), 150);
    MakeLines(this, BonusTexts, BonusLines, 167);

    Restyle(MakeCentredLine(this, QStringLiteral("Based on the famous Roman game \"Pentomino\"."), 234, Navy), false,
            true);
    const QColor black(0, 0, 0);
    MakeCentredLine(this, QStringLiteral("Game, pictures and help: the Zelvik '2000 team"), 250, black);
    MakeCentredLine(this, QStringLiteral("Write to us: team@zelvik2000.example.org"), 264, black);

    Image2 = new QLabel(this);
    // With a width of 296 the picture starts at (296 - 88) / 2 = 104; width() must have its final
    // value by now.
    Image2->setGeometry((width() - 88) / 2, 282, 88, 32);
    Image2->setScaledContents(true);
    Image2->setPixmap(WebBadge());
    Image2->setCursor(Qt::PointingHandCursor);
    Image2->setToolTip(HintToToolTip(QStringLiteral("Visit the Zelvik '2000 home page!|")));
    Image2->installEventFilter(this);

    MakeCentredLine(this, QStringLiteral("News, hints and the latest version"), 318, black);
    MakeCentredLine(this, QStringLiteral("are waiting on the home page."), 332, black);

    btnCancel = new QPushButton(QIcon(DialogGlyphFor(DialogGlyph::Ok)), QStringLiteral("&OK"), this);
    btnCancel->setGeometry((width() - 84) / 2, 358, 84, 25);
    btnCancel->setIconSize(QSize(16, 16));
    btnCancel->setToolTip(HintToToolTip(QStringLiteral("Close help")));
    btnCancel->setDefault(true);
    // Ends the box the way Escape does in a QDialog, so exec() returns Rejected for both.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    btnCancel->setFocus();
}

void TfrmAbout::btnCancelKeyDown(int key)
{
    if (key == VkF1) {
        OpenHelpFile();
    }
}

void TfrmAbout::Image2Click()
{
    OpenWebPage(QUrl(HomePageUrl));
}

void TfrmAbout::Image1DblClick()
{
    auto* frmSplash = new TfrmSplash(this);
    frmSplash->exec();
    // Frees the window once exec() has returned, so repeated double clicks do not pile up windows.
    // Deletion waits for the event loop, which lets events still under way finish first.
    frmSplash->deleteLater();
}

// Sees the events of the watched labels before they do. Returning true stops an event there;
// everything else goes on to the base class.
bool TfrmAbout::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        if (watched == Image1 && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            Image1DblClick();
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        // Both labels are compared so that the text and its meaning react as one row.
        if (watched == HelpLine().Left || watched == HelpLine().Right) {
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                OpenHelpFile();
                return true;
            }
        }
        if (watched == Image2) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Qt sends the release to the label that was pressed, even when the pointer has left
            // it. The position is relative to Image2, so testing it against rect() lets the player
            // cancel by dragging away before letting go.
            if (mouse->button() == Qt::LeftButton && Image2->rect().contains(mouse->position().toPoint())) {
                Image2Click();
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// The button does not take F1, so it reaches the box either way.
void TfrmAbout::keyPressEvent(QKeyEvent* event)
{
    // The Qt key is translated first because btnCancelKeyDown expects a virtual-key code.
    // Accepting the event keeps it from travelling on to the owner window.
    if (VirtualKeyCode(event->key()) == VkF1) {
        btnCancelKeyDown(VkF1);
        event->accept();
        return;
    }
    // QDialog handles Escape and Enter here, so keys other than F1 have to be passed on or those
    // two would stop working.
    QDialog::keyPressEvent(event);
}

}  // namespace zelvik
