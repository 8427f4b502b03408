/*
 * Draws a push button by hand in the palette's colours: background, then a frame chosen by the
 * pressed, flat and hovered states, then picture and caption centred as one block. Pictures come
 * either ready made or from a function that is called when a state's picture is first needed; both
 * ways end in the same two pixmaps and their drawn flags. The size hint and the painting both rely
 * on contentSize, so what is measured is what is drawn.
 */
#include "SpeedButton.h"

#include <QEnterEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

#include "FormStyle.h"

namespace zelvik {

namespace {

constexpr int PictureGap = 4;
// Used for measuring and for drawing alike; different flags would put the caption off centre.
constexpr int TextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;

// Frame lines as one-pixel rectangles: exact at any pen setting.
void Frame(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    // The top and left lines stop one pixel short, which leaves the top right and bottom left
    // corners to the other colour. At 10 by 10 the top line covers x 0 to 8 and the right line all
    // of x 9.
    p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

}  // namespace

SpeedButton::SpeedButton(QWidget* parent) : QAbstractButton(parent)
{
    // A click leaves the keyboard focus where it was, so keys keep going to the same widget.
    setFocusPolicy(Qt::NoFocus);
    setFont(ArialFont(11));
}

void SpeedButton::setPictures(const QPixmap& enabledPicture, const QPixmap& disabledPicture)
{
    source_ = nullptr;
    enabledPicture_ = enabledPicture;
    disabledPicture_ = disabledPicture;
    // Marked as drawn so that picture() does not call the source that was just dropped.
    enabledDrawn_ = disabledDrawn_ = true;
    updateGeometry();
    update();
}

void SpeedButton::setPictureSource(PictureSource draw)
{
    source_ = std::move(draw);
    enabledPicture_ = disabledPicture_ = QPixmap();
    // Without a source both states count as drawn, and picture() returns the empty pixmaps instead
    // of calling an empty function.
    enabledDrawn_ = disabledDrawn_ = source_ == nullptr;
    updateGeometry();
    update();
}

// Const for its callers, yet it fills the pixmaps on demand. The reference points into the button,
// and its content changes when new pictures are set.
const QPixmap& SpeedButton::picture(bool enabled) const
{
    bool& drawn = enabled ? enabledDrawn_ : disabledDrawn_;
    QPixmap& picture = enabled ? enabledPicture_ : disabledPicture_;
    if (!drawn) {
        // Set before the call, so a source that returns an empty pixmap is not asked again at
        // every paint.
        drawn = true;
        picture = source_(enabled);
    }
    return picture;
}

QPixmap SpeedButton::enabledPicture() const
{
    return picture(true);
}
QPixmap SpeedButton::disabledPicture() const
{
    return picture(false);
}

void SpeedButton::setFlat(bool flat)
{
    if (flat == flat_) {
        return;
    }
    flat_ = flat;
    // A repaint is enough, since the frame style has no part in contentSize.
    update();
}

const QPixmap& SpeedButton::currentPicture() const
{
    // A disabled button without a picture of its own falls back to the enabled one. While the
    // button is enabled, the disabled picture is not even asked for here.
    if (!isEnabled() && !picture(false).isNull()) {
        return picture(false);
    }
    return picture(true);
}

QSize SpeedButton::contentSize() const
{
    const QPixmap& picture = currentPicture();
    const QSize textSize = text().isEmpty() ? QSize() : fontMetrics().size(TextFlags, text());
    const int gap = (!picture.isNull() && !text().isEmpty()) ? PictureGap : 0;
    // Side by side, so widths add up and the larger height counts: a picture of 16 by 16 and a
    // text of 40 by 14 make 60 by 16.
    return {picture.width() + gap + textSize.width(), std::max(picture.height(), textSize.height())};
}

QSize SpeedButton::sizeHint() const
{
    // Four pixels on each side, room for the two-pixel frame and a little air.
    return contentSize() + QSize(8, 8);
}

QSize SpeedButton::minimumSizeHint() const
{
    return sizeHint();
}

void SpeedButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    const QRect r = rect();
    p.fillRect(r, pal.color(QPalette::Button));

    // A checked button looks pressed for as long as it stays checked.
    const bool sunken = isDown() || isChecked();
    if (sunken) {
        if (flat_) {
            Frame(p, r, pal.color(QPalette::Dark), pal.color(QPalette::Light));
        } else {
            Frame(p, r, pal.color(QPalette::Shadow), pal.color(QPalette::Light));
            Frame(p, r.adjusted(1, 1, -1, -1), pal.color(QPalette::Dark), pal.color(QPalette::Button));
        }
    } else if (!flat_) {
        Frame(p, r, pal.color(QPalette::Light), pal.color(QPalette::Shadow));
        Frame(p, r.adjusted(1, 1, -1, -1), pal.color(QPalette::Light), pal.color(QPalette::Dark));
    } else if (hovered_ && isEnabled()) {
        // A flat button has a frame only under the pointer, and a disabled one none even there.
        Frame(p, r, pal.color(QPalette::Light), pal.color(QPalette::Dark));
    }

    const QPixmap& picture = currentPicture();
    const QSize content = contentSize();
    const int shift = sunken ? 1 : 0;
    // Pressed content moves one pixel right and down. In a button of 100 by 30, content of 60 by
    // 16 starts at x 20 with its middle at 15, or at 21 and 16 when pressed.
    int x = (r.width() - content.width()) / 2 + shift;
    const int middle = r.height() / 2 + shift;
    if (!picture.isNull()) {
        p.drawPixmap(x, middle - picture.height() / 2, picture);
        x += picture.width() + PictureGap;
    }
    if (!text().isEmpty()) {
        // The text box runs to the button's right edge; the + 1 is needed because right() is the
        // last pixel inside.
        const QRect box(x, middle - content.height() / 2, r.right() - x + 1, content.height());
        if (isEnabled()) {
            p.setPen(Qt::black);
        } else {
            // Grey over a white copy, as the disabled picture.
            p.setPen(Qt::white);
            // The white copy has to come first, so that the grey text drawn below lies on top of
            // it.
            p.drawText(box.translated(1, 1), TextFlags, text());
            p.setPen(QColor(128, 128, 128));
        }
        p.drawText(box, TextFlags, text());
    }
}

void SpeedButton::enterEvent(QEnterEvent* event)
{
    // Noted for raised buttons as well, so the state is right if the button turns flat under the
    // pointer; only a flat one looks different and needs the repaint.
    hovered_ = true;
    if (flat_) {
        update();
    }
    QAbstractButton::enterEvent(event);
}

void SpeedButton::leaveEvent(QEvent* event)
{
    hovered_ = false;
    if (flat_) {
        update();
    }
    QAbstractButton::leaveEvent(event);
}

}  // namespace zelvik
