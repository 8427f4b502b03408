// Drawing helpers shared by the picture files: the block colours, bevelled
// blocks, figures, shaded pixel shapes and the disabled (embossed) look.
#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <initializer_list>

class QPainter;

namespace zelvik::art {

inline const QColor Silver{192, 192, 192};
inline const QColor Red{208, 20, 20};
inline const QColor Green{20, 208, 20};
inline const QColor Blue{20, 20, 208};
inline const QColor Yellow{208, 208, 20};
inline const QColor Cyan{20, 208, 208};
inline const QColor Magenta{208, 20, 208};
inline const QColor Navy{0, 0, 128};
inline const QColor Gold{232, 176, 24};
inline const QColor Ink{24, 24, 40};

// Edge colours of a raised block, the same shading the well uses.
QColor Light(const QColor& base);
QColor Dark(const QColor& base);
// The outline of a shaded shape: well below the dark edge.
QColor Deep(const QColor& base);

// A raised block filling `cell`: a two-pixel bevel from 8 pixels up, one
// pixel below that. Pixel exact, whatever the painter's hints.
void Block(QPainter& p, const QRect& cell, const QColor& base);

// Four blocks of size `cell`, at origin + (column, row) * cell.
void Figure(QPainter& p, QPoint origin, int cell, std::initializer_list<QPoint> cells, const QColor& base);

// A transparent image of the given size with `draw` painted on it in
// opaque black, antialiasing off: the cover of a pixel shape.
QImage Mask(int width, int height, const std::function<void(QPainter&)>& draw);

// Paints the mask's shape onto `target` as a bevelled pixel shape: a
// one-pixel outline, a light inner edge at the top and left, a dark one at
// the bottom and right, and the base colour inside.
void Shade(QImage& target, const QImage& mask, const QColor& base);

// How a disabled button shows its picture: the glyph's darker pixels in
// button-shadow grey over a white copy one pixel down and right, so the
// shape stays readable while it says the button does nothing now.
QPixmap Emboss(const QPixmap& glyph);

// Looks `key` up in the pixmap cache; draws and stores it on a miss.
QPixmap Cached(const QString& key, const std::function<QPixmap()>& draw);

}  // namespace zelvik::art
