/*
 * Keeps the colour as it was set and resolves it at each paint, so only a different stored value
 * asks for a repaint.
 */
#include "ColorSwatch.h"

#include <QMouseEvent>
#include <QPainter>

#include "SystemColors.h"

namespace zelvik {

ColorSwatch::ColorSwatch(QWidget* parent) : QWidget(parent)
{
    setFixedSize(12, 13);
}

void ColorSwatch::SetColor(ColorRef color)
{
    if (color != color_) {
        color_ = color;
        update();
    }
}

void ColorSwatch::paintEvent(QPaintEvent* /*event*/)
{
    const ColorRef shown = ResolveColor(color_);
    QPainter painter(this);
    painter.fillRect(rect(), QColor(RedOf(shown), GreenOf(shown), BlueOf(shown)));
}

void ColorSwatch::mousePressEvent(QMouseEvent* event)
{
    // An accepted press stops here and is not passed on to the parent widget.
    event->accept();
    emit MouseDown(event->button());
}

}  // namespace zelvik
