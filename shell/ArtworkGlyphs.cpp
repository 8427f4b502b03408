/*
 * Builds every glyph in layers on a transparent image: Mask paints a shape as a plain cover, and
 * Shade turns that cover into outline, edges and colour. Parts painted in one Mask call merge
 * where they touch, while a later Shade call overwrites what lies below and brings its own
 * outline, so the order of the calls is the stacking order. Command and Dialog choose the drawing
 * for an enum value; the public functions turn the result into a pixmap and keep it in the pixmap
 * cache.
 */
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "Artwork.h"
#include "ArtworkKit.h"

namespace zelvik {

using namespace art;

namespace {

const QColor Wood{176, 104, 48};
const QColor Sea{32, 96, 224};

QImage Blank(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// Both ellipses go into one path, whose default odd-even fill counts the inner one as outside and
// so makes the hole. With winding fill the hole would close.
QPainterPath Ring(const QPointF& centre, double outer, double inner)
{
    QPainterPath path;
    path.addEllipse(centre, outer, outer);
    path.addEllipse(centre, inner, inner);
    return path;
}

void Door(QImage& image)
{
    Shade(image, Mask(16, 16, [](QPainter& p) { p.drawRect(QRect(2, 1, 12, 15)); }), Silver);
    // The frame shows two pixels wide at the left, top and right: it covers columns 2 to 13 from
    // row 1, the panel columns 4 to 11 from row 3.
    Shade(image, Mask(16, 16, [](QPainter& p) { p.drawRect(QRect(4, 3, 8, 13)); }), Wood);
    Shade(image, Mask(16, 16, [](QPainter& p) { p.drawRect(QRect(9, 8, 2, 2)); }), Yellow);
}

QImage Trophy()
{
    QImage image = Blank(16);
    // The handles come first because the cup covers their inner sides: the left ring spans x 1 to
    // 7, and the cup starts at x 3.
    Shade(image,
          Mask(16, 16,
               [](QPainter& p) {
                   p.drawPath(Ring({4.0, 5.5}, 3.0, 1.0));
                   p.drawPath(Ring({12.0, 5.5}, 3.0, 1.0));
               }),
          Gold);
    Shade(image,
          Mask(16, 16,
               [](QPainter& p) {
                   // Angles count in sixteenths of a degree, counter-clockwise from three o'clock,
                   // so this is the lower half of an ellipse whose box runs from y -6 to 10: a
                   // bowl from y 2 down to 10.
                   p.drawChord(QRect(3, -6, 10, 16), 180 * 16, 180 * 16);
                   p.drawRect(QRect(3, 1, 10, 2));
                   p.drawRect(QRect(7, 9, 2, 3));
                   p.drawRect(QRect(4, 12, 8, 4));
               }),
          Gold);
    return image;
}

QImage Gear()
{
    QImage image = Blank(16);
    Shade(image,
          Mask(16, 16,
               [](QPainter& p) {
                   QPainterPath body;
                   body.addEllipse(QPointF(8.0, 8.0), 5.5, 5.5);
                   body.addRect(QRectF(6, 0, 4, 16));
                   body.addRect(QRectF(0, 6, 16, 4));
                   for (const QPointF& corner : {QPointF(2, 2), QPointF(11, 2), QPointF(2, 11), QPointF(11, 11)}) {
                       body.addRect(QRectF(corner, QSizeF(3, 3)));
                   }
                   // Must be set before simplified(): the circle, bars and corner teeth overlap,
                   // and under the default odd-even rule the places covered twice would become
                   // holes.
                   body.setFillRule(Qt::WindingFill);
                   QPainterPath hole;
                   hole.addEllipse(QPointF(8.0, 8.0), 2.0, 2.0);
                   p.drawPath(body.simplified().subtracted(hole));
               }),
          Silver);
    return image;
}

QImage Question()
{
    QImage image = Blank(16);
    Shade(image,
          Mask(16, 16,
               [](QPainter& p) {
                   QPainterPath hook;
                   hook.addEllipse(QPointF(7.5, 5.5), 5.0, 4.5);
                   hook.addEllipse(QPointF(7.5, 5.5), 2.0, 1.5);
                   QPainterPath cut;
                   cut.addRect(QRectF(0, 5.5, 7.5, 8));
                   p.drawPath(hook.subtracted(cut));
                   p.drawRect(QRect(6, 8, 4, 3));
                   // The stem ends with row 10 and the dot begins at row 12; the empty row 11
                   // gives each its own outline.
                   p.drawRect(QRect(6, 12, 4, 4));
               }),
          Blue);
    return image;
}

QImage Arrow(ButtonPicture which)
{
    QImage image = Blank(14);
    const QImage shape = Mask(14, 14, [which](QPainter& p) {
        switch (which) {
        case ButtonPicture::Left:
            // Points name pixel corners, not pixel centres, so 14 is the far edge of the 14-pixel
            // image and still fits.
            p.drawPolygon(QPolygon({QPoint(0, 7), QPoint(7, 0), QPoint(7, 4), QPoint(13, 4), QPoint(13, 10),
                                    QPoint(7, 10), QPoint(7, 14)}));
            break;
        case ButtonPicture::Right:
            p.drawPolygon(QPolygon({QPoint(14, 7), QPoint(7, 0), QPoint(7, 4), QPoint(1, 4), QPoint(1, 10),
                                    QPoint(7, 10), QPoint(7, 14)}));
            break;
        case ButtonPicture::Down:
            p.drawPolygon(QPolygon({QPoint(7, 11), QPoint(1, 5), QPoint(4, 5), QPoint(4, 0), QPoint(10, 0),
                                    QPoint(10, 5), QPoint(13, 5)}));
            break;
        default: {
            // Three quarters of a ring, the head at the top going clockwise.
            QPainterPath ring = Ring({6.0, 8.0}, 6.0, 2.0);
            QPainterPath gap;
            // Removes the upper right quarter of the ring. The head's flat side stands on this cut
            // at x 6, and its tip is at y 4, the middle of the band, which spans y 2 to 6 there.
            gap.addRect(QRectF(6.0, 0, 8.0, 8.5));
            p.drawPath(ring.subtracted(gap));
            p.drawPolygon(QPolygon({QPoint(6, -1), QPoint(6, 9), QPoint(11, 4)}));
            break;
        }
        }
    });
    Shade(image, shape, Blue);
    if (which == ButtonPicture::Down) {
        // The arrow's tip stops at y 11 to leave these three rows free. The outer two become
        // outline and the middle one the light edge.
        Shade(image, Mask(14, 14, [](QPainter& p) { p.drawRect(QRect(0, 11, 14, 3)); }), Silver);
    }
    return image;
}

QImage Command(ButtonPicture which)
{
    QImage image = Blank(16);
    switch (which) {
    case ButtonPicture::Start:
        Shade(image,
              Mask(16, 16,
                   [](QPainter& p) {
                       p.drawPolygon(QPolygon({QPoint(3, 1), QPoint(13, 8), QPoint(3, 15)}));
                   }),
              Green);
        break;
    case ButtonPicture::Pause:
        Shade(image, Mask(16, 16, [](QPainter& p) { p.drawRect(QRect(3, 2, 4, 12)); }), Blue);
        Shade(image, Mask(16, 16, [](QPainter& p) { p.drawRect(QRect(9, 2, 4, 12)); }), Blue);
        break;
    case ButtonPicture::Options:
        return Gear();
    case ButtonPicture::Scores:
        return Trophy();
    case ButtonPicture::Help:
        return Question();
    case ButtonPicture::Close:
        Door(image);
        break;
    // The direction values end up here and return a 14-pixel image; the 16-pixel one made above is
    // dropped.
    default:
        return Arrow(which);
    }
    return image;
}

QImage Dialog(DialogGlyph which)
{
    QImage image = Blank(16);
    switch (which) {
    case DialogGlyph::Ok:
        Shade(image,
              Mask(16, 16,
                   [](QPainter& p) {
                       p.drawPolygon(QPolygon(
                           {QPoint(1, 8), QPoint(4, 5), QPoint(6, 8), QPoint(12, 1), QPoint(15, 4), QPoint(6, 14)}));
                   }),
              Green);
        break;
    case DialogGlyph::Cancel:
        Shade(image,
              Mask(16, 16,
                   [](QPainter& p) {
                       p.drawPolygon(QPolygon({QPoint(1, 3), QPoint(3, 1), QPoint(8, 6), QPoint(13, 1), QPoint(15, 3),
                                               QPoint(10, 8), QPoint(15, 13), QPoint(13, 15), QPoint(8, 10),
                                               QPoint(3, 15), QPoint(1, 13), QPoint(6, 8)}));
                   }),
              Red);
        break;
    case DialogGlyph::Save:
        Shade(image,
              Mask(16, 16,
                   [](QPainter& p) {
                       p.drawPolygon(
                           QPolygon({QPoint(1, 1), QPoint(13, 1), QPoint(15, 3), QPoint(15, 15), QPoint(1, 15)}));
                   }),
              Blue);
        Shade(image, Mask(16, 16, [](QPainter& p) { p.drawRect(QRect(4, 1, 8, 5)); }), Silver);
        // Has to follow the silver plate it lies on; the label in rows 9 to 14 touches neither.
        Shade(image, Mask(16, 16, [](QPainter& p) { p.drawRect(QRect(9, 2, 2, 3)); }), Blue);
        Shade(image, Mask(16, 16, [](QPainter& p) { p.drawRect(QRect(3, 9, 10, 6)); }), QColor(240, 240, 240));
        break;
    case DialogGlyph::Close:
        Door(image);
        break;
    case DialogGlyph::World: {
        Shade(image, Mask(16, 16, [](QPainter& p) { p.drawEllipse(QRect(0, 0, 15, 15)); }), Sea);
        // Made-up continents, kept off the rim so the globe's outline stays whole.
        Shade(image,
              Mask(16, 16,
                   [](QPainter& p) {
                       p.drawPolygon(QPolygon({QPoint(3, 3), QPoint(8, 2), QPoint(9, 5), QPoint(7, 7), QPoint(8, 11),
                                               QPoint(6, 13), QPoint(4, 9), QPoint(2, 7)}));
                       p.drawPolygon(QPolygon({QPoint(10, 8), QPoint(13, 7), QPoint(14, 10), QPoint(11, 13)}));
                   }),
              Green);
        break;
    }
    }
    return image;
}

}  // namespace

QPixmap ButtonPictureFor(ButtonPicture which, bool enabled)
{
    // The disabled look has its own key, so Emboss does not run again while the entry lasts: a
    // disabled Pause is zelvik-button-1-0. The prefix keeps these numbers apart from those of
    // DialogGlyph, which also start at 0.
    const QString key = QStringLiteral("zelvik-button-%1-%2").arg(static_cast<int>(which)).arg(enabled ? 1 : 0);
    return Cached(key, [which, enabled] {
        const QPixmap picture = QPixmap::fromImage(Command(which));
        return enabled ? picture : Emboss(picture);
    });
}

QPixmap DialogGlyphFor(DialogGlyph which)
{
    return Cached(QStringLiteral("zelvik-dialog-%1").arg(static_cast<int>(which)),
                  [which] { return QPixmap::fromImage(Dialog(which)); });
}

}  // namespace zelvik
