// The window's plain decorations: sunken one-pixel frames and the position
// pointer bar.
#pragma once

#include <QWidget>

#include "WellPainter.h"

namespace zelvik {

// A sunken frame: left and top edges in the button-shadow colour, right and
// bottom in the button-highlight colour; the inside is not painted.
class Bevel : public QWidget {
public:
    explicit Bevel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Shape1: a bar with a red outline and a maroon inside. It moves and
// resizes only when a value really changes.
class PointerShape : public QWidget, public PointerBar {
public:
    explicit PointerShape(QWidget* parent);

    void SetPointerVisible(bool visible) override;
    void SetPointerLeft(int left) override;
    void SetPointerWidth(int width) override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace zelvik
