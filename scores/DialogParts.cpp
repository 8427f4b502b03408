#include "DialogParts.h"

#include <QKeyEvent>

#include "KeyCodes.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QScreen>

#include "SystemColors.h"

namespace zelvik {

const QString WorldwideChampionsHint = QStringLiteral(
    "click here for the worldwide\n"
    "\"Zelvik'2000 Hall Of Fame\"!\n"
    "(you need Internet access to\n"
    "be able to update this list.)|");

namespace {

QColor SystemQColor(SystemColor which)
{
    const ColorRef rgb = ResolveColor(SystemColorRef(which));
    return QColor(RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
}

}  // namespace

DialogBevel::DialogBevel(QWidget* parent, Shape shape, const QRect& place) : QWidget(parent), shape_(shape)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(place);
}

void DialogBevel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor shadow = SystemQColor(SystemColor::ButtonShadow);
    const QColor highlight = SystemQColor(SystemColor::ButtonHighlight);
    if (shape_ == Shape::EtchedTopLine) {
        painter.fillRect(0, 0, width(), 1, shadow);
        painter.fillRect(0, 1, width(), 1, highlight);
        return;
    }
    const QColor& topLeft = shape_ == Shape::SunkenFrame ? shadow : highlight;
    const QColor& bottomRight = shape_ == Shape::SunkenFrame ? highlight : shadow;
    painter.fillRect(0, 0, width(), 1, topLeft);
    painter.fillRect(0, 0, 1, height(), topLeft);
    painter.fillRect(width() - 1, 0, 1, height(), bottomRight);
    painter.fillRect(0, height() - 1, width(), 1, bottomRight);
}

QFont ArialFont(int pixelSize, bool bold, bool italic, bool underline)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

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
        button->setIconSize(glyph.deviceIndependentSize().toSize());
    }
    button->setGeometry(place);
    return button;
}

void SetUpRecordDialog(QDialog* dialog, const QString& caption, const QSize& clientSize)
{
    dialog->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog->setModal(true);
    dialog->setWindowTitle(caption);
    dialog->setFont(ArialFont(11));
    dialog->setFixedSize(clientSize);

    const QWidget* owner = dialog->parentWidget();
    QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        const QRect area = screen->geometry();
        dialog->move(area.x() + (area.width() - clientSize.width()) / 2,
                     area.y() + (area.height() - clientSize.height()) / 2);
    }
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
    bool answers = focused == nullptr || focused == dialog;
    for (const QWidget* control : helpControls) {
        answers = answers || focused == control;
    }
    if (answers) {
        onF1(key);
    }
    event->accept();
    return true;
}

}  // namespace zelvik
