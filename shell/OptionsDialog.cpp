/*
 * Lays out the settings form in fixed pixels and reacts to its swatch, its two buttons and F1.
 * Helper functions each make one kind of control as a child of the dialog, so Qt deletes the
 * controls with it, and the constructor calls them row by row and connects the signals. No setting
 * is read or stored here: Save and Cancel only end the dialog through accept and reject. A press
 * on the swatch runs through BGColorMouseDown to ChooseColor, which uses the function held in
 * Chooser or, when that is empty, Qt's own colour dialog.
 */
#include "OptionsDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOptionButton>
#include <utility>

#include "Artwork.h"
#include "DialogWindow.h"
#include "FormStyle.h"
#include "GameOptions.h"
#include "Hints.h"
#include "KeyCodes.h"
#include "ShellOpen.h"

namespace zelvik {

namespace {

// Returns a reference so that SetColorChooser can assign to the very object ChooseColor reads.
ColorChooser& Chooser()
{
    // Made on the first call and kept for the whole run, so a chooser once set serves each later
    // dialog too.
    static ColorChooser chooser;
    return chooser;
}

std::optional<QColor> ChooseColor(QWidget* owner, const QColor& initial)
{
    // Looked up at every press, so a chooser that is replaced while a dialog is open counts from
    // the next press on.
    if (const ColorChooser& chooser = Chooser()) {
        return chooser(owner, initial);
    }
    const QColor chosen = QColorDialog::getColor(initial, owner);
    // Qt reports a cancelled dialog as an invalid colour, whose components are all 0; passed on
    // unchecked, a cancel would turn the swatch black.
    if (!chosen.isValid()) {
        return std::nullopt;
    }
    return chosen;
}

// Check boxes laid out right to left put their box on the right; this keeps
// their text flush left, in line with the labels below them.
class TextLeftCheckStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        // The cast gives null for an option of another kind; such calls fall through to the base
        // style.
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        // Only the caption is drawn here. The box itself is another element and stays with the
        // base style.
        if (element == CE_CheckBoxLabel && button != nullptr) {
            drawItemText(painter, button->rect, TextFlags, button->palette, (button->state & State_Enabled) != 0,
                         button->text, QPalette::WindowText);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    // The focus rectangle has to follow the moved text; the other elements keep the base style's
    // places.
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override
    {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (element == SE_CheckBoxFocusRect && button != nullptr) {
            const QRect contents = QProxyStyle::subElementRect(SE_CheckBoxContents, option, widget);
            const QRect text = itemTextRect(button->fontMetrics, contents, TextFlags, true, button->text);
            // Leaves a little air round the text without leaving the button: a text of 60 by 13
            // pixels gets a rectangle of 64 by 15, cut off where it would pass the button's edge.
            return text.adjusted(-2, -1, 2, 1).intersected(button->rect);
        }
        return QProxyStyle::subElementRect(element, option, widget);
    }

private:
    // AlignAbsolute is what keeps the text on the left: without it Qt mirrors AlignLeft to the
    // right in a right-to-left layout. Drawing and focus rectangle share these flags so that they
    // agree.
    static constexpr int TextFlags = Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter | Qt::TextShowMnemonic;
};

// Everything right of the logo shares one right edge: the check boxes'
// boxes, the number fields and the swatch.
constexpr int ColumnLeft = 68;
constexpr int ColumnRight = 276;

QCheckBox* MakeCheckBox(QWidget* parent, QStyle* style, const QString& caption, const QString& hint, int top)
{
    auto* box = new QCheckBox(caption, parent);
    // Text left of the box.
    box->setLayoutDirection(Qt::RightToLeft);
    // One style object serves all the check boxes of a dialog, so it must stay alive as long as
    // they do.
    box->setStyle(style);
    box->setGeometry(ColumnLeft, top, ColumnRight - ColumnLeft, 17);
    box->setToolTip(HintToToolTip(hint));
    return box;
}

// The height of 20 equals that of the number fields, so a label and a field given the same top are
// level with each other.
QLabel* MakeLabel(QWidget* parent, const QString& caption, const QString& hint, int top)
{
    auto* label = new QLabel(caption, parent);
    label->setGeometry(ColumnLeft + 1, top, 130, 20);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setToolTip(HintToToolTip(hint));
    return label;
}

// With the shared edge at 276 the field starts at 224; the labels end at 69 + 130 = 199, which
// leaves 25 pixels between them.
SpinEdit* MakeSpinEdit(QWidget* parent, int minimum, int maximum, const QString& hint, int top)
{
    auto* spin = new SpinEdit(parent);
    spin->setRange(minimum, maximum);
    spin->setGeometry(ColumnRight - 52, top, 52, 20);
    spin->setAlignment(Qt::AlignRight);
    spin->setToolTip(HintToToolTip(hint));
    return spin;
}

// Both buttons stand on one row and differ only in their left edge: 58 to 142 and 150 to 234. In
// the 292 pixels of the dialog that leaves 58 on either side.
QPushButton* MakeButton(QWidget* parent, const QString& caption, const QString& hint, DialogGlyph glyph, int left)
{
    auto* button = new QPushButton(QIcon(DialogGlyphFor(glyph)), caption, parent);
    button->setGeometry(left, 157, 84, 25);
    button->setIconSize(QSize(16, 16));
    button->setToolTip(HintToToolTip(hint));
    return button;
}

}  // namespace

void SetColorChooser(ColorChooser chooser)
{
    Chooser() = std::move(chooser);
}

TfrmOpts::TfrmOpts(QWidget* owner) : QDialog(owner)
{
    SetUpGameDialog(this, QStringLiteral("Options"), QSize(292, 187));

    // Created first so that the controls stand in front of them.
    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // Leaves 6 pixels at the left, top and right of the dialog, and ends at 152, just above the
    // buttons at 157.
    frame->setGeometry(6, 6, 280, 146);

    auto* logoFrame = new QFrame(this);
    logoFrame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    logoFrame->setGeometry(14, 14, 46, 46);
    imgLogo = new QLabel(logoFrame);
    // Relative to logoFrame, its parent: 40 pixels inside 46 leave 3 on each side for the raised
    // edge.
    imgLogo->setGeometry(3, 3, 40, 40);
    imgLogo->setAlignment(Qt::AlignCenter);
    imgLogo->setPixmap(SmallLogo());

    // Owned by the dialog; a widget does not own the style it is given.
    auto* checkStyle = new TextLeftCheckStyle;
    checkStyle->setParent(this);
    // The check box rows are 17 pixels apart (11, 28, 45, 62), exactly the height of a box, so a
    // taller box would overlap the next one.
    cbPreview = MakeCheckBox(this, checkStyle, QStringLiteral("Show preview screen"),
                             QStringLiteral("check if you want piece preview\r(suggested for novice players only)|."),
                             11);
    cbPointer = MakeCheckBox(this, checkStyle, QStringLiteral("Show position pointer"),
                             QStringLiteral("check if you want to to see the\rtarget position of the figure..|"), 28);
    cbTray = MakeCheckBox(this, checkStyle, QStringLiteral("Minimize to system tray"),
                          QStringLiteral("check if Zelvik '2000 should be minimized\rto the system tray bar (instead "
                                         "of\rprominently showing up in the Task bar..)|"),
                          45);
    cbBlinkRow = MakeCheckBox(this, checkStyle, QStringLiteral("Show blinking row"),
                              QStringLiteral("check if you want blinking rows..|"), 62);

    // Label and field share one hint, so it shows over either of them. From here on the rows are
    // 22 pixels apart.
    const QString skillHint = QStringLiteral(
        "choose a level between 1 and 10 to start with\r(1=easy .. 10=hard,very hard!)|");
    Label1 = MakeLabel(this, QStringLiteral("Skill Level   (1-10):"), skillHint, 83);
    spSkill = MakeSpinEdit(this, 1, 10, skillHint, 83);

    const QString sizeHint = QStringLiteral("choose your preferred size of the blocks..");
    Label3 = MakeLabel(this, QStringLiteral("Block Size (15..64):"), sizeHint, 105);
    // The limits are the constants ReadOptions checks a stored size against; the numbers in the
    // caption are plain text and have to be changed along with them.
    spSize = MakeSpinEdit(this, SmallestBlockSize, LargestBlockSize, sizeHint, 105);

    const QString colorHint = QStringLiteral("change the background\rcolor of the game..|");
    Label2 = MakeLabel(this, QStringLiteral("Background color:"), colorHint, 127);
    BGColor = new ColorSwatch(this);
    // Only the position is set here, 14 pixels left of the shared edge, so the swatch lines up
    // with the fields above as long as it is 14 pixels wide.
    BGColor->move(ColumnRight - 14, 131);
    BGColor->setToolTip(HintToToolTip(colorHint));
    connect(BGColor, &ColorSwatch::MouseDown, this, &TfrmOpts::BGColorMouseDown);

    btnCancel = MakeButton(this, QStringLiteral("&Cancel"), QStringLiteral("don't save changes|"), DialogGlyph::Cancel,
                           58);
    btnOK = MakeButton(this, QStringLiteral("&Save"), QStringLiteral("save changes|"), DialogGlyph::Save, 150);
    // Enter presses Save from the other fields, unless a push button with the focus takes it for
    // itself.
    btnOK->setDefault(true);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    // Each call puts its second control right after its first, so the pairs have to follow the
    // chain from top to bottom.
    setTabOrder(cbPreview, cbPointer);
    setTabOrder(cbPointer, cbTray);
    setTabOrder(cbTray, cbBlinkRow);
    setTabOrder(cbBlinkRow, spSkill);
    setTabOrder(spSkill, spSize);
    setTabOrder(spSize, btnCancel);
    setTabOrder(btnCancel, btnOK);
    // The dialog opens with Save focused rather than the first check box, so Enter confirms at
    // once.
    btnOK->setFocus();
}

void TfrmOpts::BGColorMouseDown(Qt::MouseButton /*button*/)
{
    // The chooser starts from its own last confirmed colour, never from the
    // swatch's: black in a new dialog.
    if (const std::optional<QColor> chosen = ChooseColor(this, ColorDlgColor)) {
        // Remembered and shown together, and only after a confirmed choice; a cancel leaves both
        // as they were. A second press in the same dialog therefore starts from this colour.
        ColorDlgColor = *chosen;
        BGColor->SetColor(Rgb(chosen->red(), chosen->green(), chosen->blue()));
    }
}

void TfrmOpts::btnOKKeyDown(int key)
{
    if (key == VkF1) {
        OpenHelpFile();
    }
}

// No control takes F1, so it reaches the dialog from whichever has the focus.
void TfrmOpts::keyPressEvent(QKeyEvent* event)
{
    // Translated first, because btnOKKeyDown compares virtual-key codes and not Qt's key numbers.
    if (VirtualKeyCode(event->key()) == VkF1) {
        btnOKKeyDown(VkF1);
        event->accept();
        return;
    }
    // The base class has to get the other keys: it closes the dialog on Escape and presses the
    // default button on Enter.
    QDialog::keyPressEvent(event);
}

}  // namespace zelvik
