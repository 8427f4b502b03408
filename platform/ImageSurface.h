// A Surface over a QImage that remembers the rectangles it has drawn, so
// that the window can put exactly those pixels on the screen.
#pragma once

#include <QImage>
#include <QRegion>

#include "Surface.h"

namespace zelvik {

class ImageSurface final : public Surface {
public:
    explicit ImageSurface(QImage* image) : image_(image) {}

    void SetFillColor(ColorRef color) override { fill_ = color; }
    ColorRef FillColor() const override { return fill_; }
    void FillRect(int left, int top, int right, int bottom) override;
    void SetLineColor(ColorRef color) override { line_ = color; }
    void MoveTo(int x, int y) override
    {
        x_ = x;
        y_ = y;
    }
    void LineTo(int x, int y) override;

    // The rectangles of every fill and line since the last call (their
    // union, not their bounding box).
    QRegion TakeDirtyRegion();

private:
    void MarkDirty(const QRect& rect);

    QImage* image_;
    ColorRef fill_ = 0;
    ColorRef line_ = 0;
    int x_ = 0;
    int y_ = 0;
    QRegion dirty_;
    QRect lastMarked_;
};

}  // namespace zelvik
