/*
 * Paints a red rectangle and a maroon one inset by a pixel, so a bar up to two pixels thin is red
 * alone.
 */
#include "Frames.h"

#include <QPainter>

namespace zelvik {

PointerShape::PointerShape(QWidget* parent) : QWidget(parent)
{
    // Qt then leaves out the background, so paintEvent has to fill the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PointerShape::SetPointerVisible(bool visible)
{
    // isHidden() tells whether the bar itself is hidden, even while its parent is not on screen.
    if (isHidden() == !visible) {
        return;
    }
    setVisible(visible);
}

void PointerShape::SetPointerLeft(int left)
{
    if (x() != left) {
        move(left, y());
    }
}

void PointerShape::SetPointerWidth(int width)
{
    if (this->width() != width) {
        resize(width, height());
    }
}

void PointerShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(255, 0, 0));
    if (width() > 2 && height() > 2) {
        painter.fillRect(1, 1, width() - 2, height() - 2, QColor(128, 0, 0));
    }
}

}  // namespace zelvik
