/*
 * Offers two ways of drawing: Block and Figure paint bevels straight through a painter, while Mask
 * and Shade make free shapes in two steps, first the cover, then the colours pixel by pixel. Both
 * derive their edge colours from a single base colour. Emboss greys a finished picture, and Cached
 * saves drawing it again.
 */
#include "ArtworkKit.h"

#include <QPainter>
#include <QPixmapCache>

#include <algorithm>

namespace zelvik::art {

namespace {

int Scale(int part, int numerator, int denominator)
{
    // Rounds to the nearest value and caps at 255: for 208, Dark gives (1456 + 5) / 10 = 146,
    // while Light reaches 624 and is cut to 255.
    return std::min(255, (part * numerator + denominator / 2) / denominator);
}

bool Covered(const QImage& mask, int x, int y)
{
    // Everything outside the image counts as uncovered, so a shape touching the border is outlined
    // there too. The range tests must come before pixel().
    return x >= 0 && y >= 0 && x < mask.width() && y < mask.height() && qAlpha(mask.pixel(x, y)) >= 128;
}

}  // namespace

QColor Light(const QColor& base)
{
    return {Scale(base.red(), 3, 1), Scale(base.green(), 3, 1), Scale(base.blue(), 3, 1)};
}

QColor Dark(const QColor& base)
{
    return {Scale(base.red(), 7, 10), Scale(base.green(), 7, 10), Scale(base.blue(), 7, 10)};
}

QColor Deep(const QColor& base)
{
    return {Scale(base.red(), 3, 10), Scale(base.green(), 3, 10), Scale(base.blue(), 3, 10)};
}

void Block(QPainter& p, const QRect& cell, const QColor& base)
{
    const int w = cell.width();
    const int h = cell.height();
    const int x = cell.x();
    const int y = cell.y();
    p.fillRect(cell, base);
    const int rings = (w >= 8 && h >= 8) ? 2 : 1;
    const QColor light = Light(base);
    const QColor dark = Dark(base);
    for (int i = 0; i < rings; ++i) {
        // Top row runs to the right edge and the left column stops short of
        // the bottom, so the top-right corner is light, the bottom-left dark.
        p.fillRect(QRect(x + i, y + i, w - 2 * i, 1), light);
        p.fillRect(QRect(x + i, y + i, 1, h - 2 * i - 1), light);
        p.fillRect(QRect(x + i, y + h - 1 - i, w - 2 * i - 1, 1), dark);
        p.fillRect(QRect(x + w - 1 - i, y + i + 1, 1, h - 2 * i - 1), dark);
    }
}

void Figure(QPainter& p, QPoint origin, int cell, std::initializer_list<QPoint> cells, const QColor& base)
{
    for (const QPoint& c : cells) {
        Block(p, QRect(origin.x() + c.x() * cell, origin.y() + c.y() * cell, cell, cell), base);
    }
}

QImage Mask(int width, int height, const std::function<void(QPainter&)>& draw)
{
    QImage mask(width, height, QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing, false);
    // A pen would widen each shape by its line, so the sizes passed by the callers hold only
    // without one.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    draw(p);
    return mask;
}

// Mask and target share coordinates, so the target must be at least as large as the mask.
// Uncovered pixels keep what was there.
void Shade(QImage& target, const QImage& mask, const QColor& base)
{
    const int w = mask.width();
    const int h = mask.height();
    auto rim = [&](int x, int y) {
        return Covered(mask, x, y) && !(Covered(mask, x - 1, y) && Covered(mask, x + 1, y) && Covered(mask, x, y - 1) &&
                                        Covered(mask, x, y + 1));
    };
    const QRgb deep = Deep(base).rgba();
    const QRgb light = Light(base).rgba();
    const QRgb dark = Dark(base).rgba();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!Covered(mask, x, y)) {
                continue;
            }
            QRgb c = base.rgba();
            // The first match wins, so a pixel between two outlines turns light, not dark. Well
            // inside a shape's height, a row of five covered pixels becomes outline, light, base,
            // dark, outline; four lose the base, and two are all outline.
            if (rim(x, y)) {
                c = deep;
            } else if (rim(x - 1, y) || rim(x, y - 1)) {
                c = light;
            } else if (rim(x + 1, y) || rim(x, y + 1)) {
                c = dark;
            }
            target.setPixel(x, y, c);
        }
    }
}

QPixmap Emboss(const QPixmap& glyph)
{
    const QImage src = glyph.toImage().convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    auto marked = [&](int x, int y) {
        const QRgb c = src.pixel(x, y);
        // Silver has grey 192 and is left out, while its dark edge at 134 is marked.
        return qAlpha(c) >= 128 && qGray(c) < 170;
    };
    const QRgb white = qRgb(255, 255, 255);
    const QRgb shadow = qRgb(128, 128, 128);
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            if (marked(x, y) && x + 1 < out.width() && y + 1 < out.height()) {
                out.setPixel(x + 1, y + 1, white);
            }
        }
    }
    // Grey comes second so that it covers the white where both fall on one pixel.
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            if (marked(x, y)) {
                out.setPixel(x, y, shadow);
            }
        }
    }
    return QPixmap::fromImage(out);
}

QPixmap Cached(const QString& key, const std::function<QPixmap()>& draw)
{
    QPixmap pixmap;
    // The cache may drop entries when full, so draw can run again for a key and must give the same
    // picture.
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = draw();
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

}  // namespace zelvik::art
