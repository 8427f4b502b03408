// The position pointer bar under the well.
#pragma once

#include <QWidget>

#include "WellPainter.h"

namespace zelvik {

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
