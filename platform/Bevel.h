// The game's thin frames: a sunken or raised one-pixel frame, or an etched
// line, in the system's button-shadow and button-highlight colours. They
// frame the well, the preview, the score boxes and the dialogs' pictures, and
// divide the dialogs. The inside is not painted, so whatever lies beneath
// shows through.
#pragma once

#include <QRect>
#include <QWidget>

namespace zelvik {

class Bevel : public QWidget {
public:
    enum class Shape {
        SunkenFrame,    // shadow left and top, highlight right and bottom
        RaisedFrame,    // highlight left and top, shadow right and bottom
        EtchedTopLine,  // a shadow line with a highlight line under it
    };

    Bevel(QWidget* parent, Shape shape, const QRect& place = QRect());

    // The frame takes up only its outline: repaints of what lies inside it
    // (a well drawn by the parent) no longer repaint the frame, and the
    // pointer inside reaches the parent. Frames that carry a hint keep their
    // whole rectangle.
    void SetOutlineOnly();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplyOutlineMask();

    Shape shape_;
    bool outlineOnly_ = false;
};

}  // namespace zelvik
