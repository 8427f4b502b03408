#include "ImageSurface.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "SystemColors.h"

namespace zelvik {

namespace {
QRgb ToPixel(ColorRef color)
{
    return ResolveQColor(color).rgb();
}
}  // namespace

void ImageSurface::FillRect(int left, int top, int right, int bottom)
{
    const int x0 = std::max(left, 0);
    const int y0 = std::max(top, 0);
    const int x1 = std::min(right, image_->width());
    const int y1 = std::min(bottom, image_->height());
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    const QRgb pixel = ToPixel(fill_);
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image_->scanLine(y));
        std::fill(row + x0, row + x1, pixel);
    }
    MarkDirty(QRect(x0, y0, x1 - x0, y1 - y0));
}

// Bresenham from the current point, stopping before (x, y). Leaving the end
// point out is what keeps the raised block's top-right corner light: the
// dark edge's last line ends there.
void ImageSurface::LineTo(int x, int y)
{
    const QRgb pixel = ToPixel(line_);
    const int width = image_->width();
    const int height = image_->height();
    uchar* const bits = image_->bits();
    const qsizetype stride = image_->bytesPerLine();
    const int dx = std::abs(x - x_);
    const int dy = -std::abs(y - y_);
    const int stepX = x_ < x ? 1 : -1;
    const int stepY = y_ < y ? 1 : -1;
    int error = dx + dy;
    int px = x_;
    int py = y_;
    int minX = width, minY = height, maxX = -1, maxY = -1;
    while (px != x || py != y) {
        if (px >= 0 && py >= 0 && px < width && py < height) {
            reinterpret_cast<QRgb*>(bits + py * stride)[px] = pixel;
            minX = std::min(minX, px);
            maxX = std::max(maxX, px);
            minY = std::min(minY, py);
            maxY = std::max(maxY, py);
        }
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            px += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            py += stepY;
        }
    }
    if (maxX >= 0) {
        MarkDirty(QRect(QPoint(minX, minY), QPoint(maxX, maxY)));
    }
    x_ = x;
    y_ = y;
}

// A block's edge lines fall inside the fill drawn just before them: only a
// rectangle outside the last one marked costs a region union.
void ImageSurface::MarkDirty(const QRect& rect)
{
    if (!lastMarked_.contains(rect)) {
        dirty_ += rect;
        lastMarked_ = rect;
    }
}

QRegion ImageSurface::TakeDirtyRegion()
{
    lastMarked_ = QRect();
    return std::exchange(dirty_, QRegion());
}

}  // namespace zelvik
