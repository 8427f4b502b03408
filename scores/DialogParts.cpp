/*
 * Creates plain-text labels and buttons at fixed pixel rectangles, and filters key presses for
 * dialogs that offer F1 help on some of their controls. The widgets are created with the given
 * parent, which deletes them through Qt's ownership, so callers hold plain pointers. The key
 * filter reports whether it consumed the event; on false the caller has to pass the event on.
 */
#include "DialogParts.h"

#include <QKeyEvent>
#include <QPalette>

#include "KeyCodes.h"

namespace zelvik {

const QString WorldwideChampionsHint = QStringLiteral(
    "click here for the worldwide\n"
    "\"Zelvik'2000 Hall Of Fame\"!\n"
    "(you need Internet access to\n"
    "be able to update this list.)|");

QLabel* MakeLabel(QWidget* parent, const QString& text, const QRect& place, const QFont& font, const QColor& color)
{
    QLabel* label = MakeLabel(parent, text, place);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QLabel* MakeLabel(QWidget* parent, const QString& text, const QRect& place)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setGeometry(place);
    return label;
}

QPushButton* MakeGlyphButton(QWidget* parent, const QString& caption, const QPixmap& glyph, const QRect& place)
{
    auto* button = new QPushButton(caption, parent);
    if (!glyph.isNull()) {
        button->setIcon(QIcon(glyph));
        // The device-independent size keeps a dense glyph at its intended size: 32 x 32 pixels at
        // ratio 2 give a 16 x 16 icon.
        button->setIconSize(glyph.deviceIndependentSize().toSize());
    }
    button->setGeometry(place);
    return button;
}

bool HandleRecordDialogKey(QDialog* dialog, QKeyEvent* event, std::initializer_list<const QWidget*> helpControls,
                           const std::function<void(int key)>& onF1)
{
    const int key = VirtualKeyCode(event->key());
    if (key == VkEscape) {
        event->accept();
        return true;
    }
    if (key != VkF1) {
        return false;
    }
    // Keys the focused control leaves alone end up here.
    const QWidget* focused = dialog->focusWidget();
    // No focused child counts the same as focus on the dialog itself.
    bool answers = focused == nullptr || focused == dialog;
    for (const QWidget* control : helpControls) {
        answers = answers || focused == control;
    }
    if (answers) {
        onF1(key);
    }
    // F1 is consumed even where no help was given, so it does not travel on to a parent.
    event->accept();
    return true;
}

}  // namespace zelvik
