// A tool-bar style button that never takes the keyboard focus: a picture
// for the enabled and one for the disabled state, an optional caption with
// an accelerator letter, and a flat or a raised look.
#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <functional>

namespace zelvik {

class SpeedButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit SpeedButton(QWidget* parent = nullptr);

    // The disabled picture is shown while the button is disabled; a null one
    // falls back to the enabled picture.
    void setPictures(const QPixmap& enabledPicture, const QPixmap& disabledPicture);
    // Pictures drawn only when first shown or asked for: `draw(true)` gives
    // the enabled one, `draw(false)` the disabled one.
    using PictureSource = std::function<QPixmap(bool enabled)>;
    void setPictureSource(PictureSource draw);
    QPixmap enabledPicture() const;
    QPixmap disabledPicture() const;

    // Flat: no frame but a light one while the mouse is over an enabled
    // button. Not flat: a raised frame always.
    void setFlat(bool flat);
    bool isFlat() const { return flat_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    const QPixmap& currentPicture() const;
    QSize contentSize() const;

    const QPixmap& picture(bool enabled) const;

    PictureSource source_;
    mutable QPixmap enabledPicture_;
    mutable QPixmap disabledPicture_;
    mutable bool enabledDrawn_ = true;
    mutable bool disabledDrawn_ = true;
    bool flat_ = false;
    bool hovered_ = false;
};

}  // namespace zelvik
