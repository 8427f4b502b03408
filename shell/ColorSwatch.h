// The options dialog's background colour: a small filled rectangle that
// reports every mouse press, on which the dialog opens the colour chooser.
#pragma once

#include <QWidget>

#include "ColorRef.h"

namespace zelvik {

class ColorSwatch : public QWidget {
    Q_OBJECT

public:
    explicit ColorSwatch(QWidget* parent = nullptr);

    // The value as set, system colours included; painted resolved.
    ColorRef Color() const { return color_; }
    void SetColor(ColorRef color);

signals:
    void MouseDown(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    ColorRef color_ = 0;
};

}  // namespace zelvik
