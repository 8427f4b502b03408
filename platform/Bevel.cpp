/*
 * Paints one-pixel frames or a two-row etched line as filled strips in two system colours. In
 * outline-only mode a mask cuts away the inside, and it is computed again from the new size on a
 * resize.
 */
#include "Bevel.h"

#include <QPainter>

#include "SystemColors.h"

namespace zelvik {

Bevel::Bevel(QWidget* parent, Shape shape, const QRect& place) : QWidget(parent), shape_(shape)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(place);
}

void Bevel::SetOutlineOnly()
{
    outlineOnly_ = true;
    ApplyOutlineMask();
}

void Bevel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ApplyOutlineMask();
}

void Bevel::ApplyOutlineMask()
{
    // Under 3 pixels a side there is no inside to cut out; at 3 by 3 the hole is one pixel.
    if (!outlineOnly_ || shape_ == Shape::EtchedTopLine || width() < 3 || height() < 3) {
        return;
    }
    setMask(QRegion(rect()) - QRegion(rect().adjusted(1, 1, -1, -1)));
}

void Bevel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor shadow = ResolveQColor(SystemColorRef(SystemColor::ButtonShadow));
    const QColor highlight = ResolveQColor(SystemColorRef(SystemColor::ButtonHighlight));
    if (shape_ == Shape::EtchedTopLine) {
        painter.fillRect(0, 0, width(), 1, shadow);
        painter.fillRect(0, 1, width(), 1, highlight);
        return;
    }
    const QColor& topLeft = shape_ == Shape::SunkenFrame ? shadow : highlight;
    const QColor& bottomRight = shape_ == Shape::SunkenFrame ? highlight : shadow;
    painter.fillRect(0, 0, width(), 1, topLeft);
    painter.fillRect(0, 0, 1, height(), topLeft);
    // These strips come last, so the top-right and bottom-left corner pixels take the bottomRight
    // colour.
    painter.fillRect(width() - 1, 0, 1, height(), bottomRight);
    painter.fillRect(0, height() - 1, width(), 1, bottomRight);
}

}  // namespace zelvik
