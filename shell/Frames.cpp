#include "Frames.h"

#include <QPainter>

#include "SystemColors.h"

namespace zelvik {

namespace {
}  // namespace

Bevel::Bevel(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
}

void Bevel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int right = width() - 1;
    const int bottom = height() - 1;
    painter.fillRect(0, 0, width(), 1, ResolveQColor(SystemColorRef(SystemColor::ButtonShadow)));
    painter.fillRect(0, 0, 1, height(), ResolveQColor(SystemColorRef(SystemColor::ButtonShadow)));
    const QColor highlight = ResolveQColor(SystemColorRef(SystemColor::ButtonHighlight));
    painter.fillRect(right, 0, 1, height(), highlight);
    painter.fillRect(0, bottom, width(), 1, highlight);
}

PointerShape::PointerShape(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PointerShape::SetPointerVisible(bool visible)
{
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
