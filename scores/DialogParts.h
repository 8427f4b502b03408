// Building blocks shared by the two hall-of-fame dialogs: the bevels, the
// fixed-place labels and buttons, and the tool-window look.
#pragma once

#include <functional>
#include <initializer_list>

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>

class QKeyEvent;

namespace zelvik {

// The hint of both hidden "Worldwide Champions" buttons.
extern const QString WorldwideChampionsHint;

// Frames and lines drawn in the system's button-shadow and button-highlight
// colours; the inside is left alone, so whatever lies beneath shows through.
class DialogBevel : public QWidget {
public:
    enum class Shape {
        SunkenFrame,  // shadow left and top, highlight right and bottom
        RaisedFrame,  // highlight left and top, shadow right and bottom
        EtchedTopLine,  // a shadow line with a highlight line under it
    };

    DialogBevel(QWidget* parent, Shape shape, const QRect& place);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Shape shape_;
};

// Arial at a character height in pixels.
QFont ArialFont(int pixelSize, bool bold = false, bool italic = false, bool underline = false);

// A label that keeps its box and centres its text across it.
QLabel* MakeLabel(QWidget* parent, const QString& text, const QRect& place, const QFont& font, const QColor& color);
// The same, with the dialog's own font and text colour.
QLabel* MakeLabel(QWidget* parent, const QString& text, const QRect& place);

// A push button with a picture beside its caption.
QPushButton* MakeGlyphButton(QWidget* parent, const QString& caption, const QPixmap& glyph, const QRect& place);

// Fixed client size, tool-window frame with only a title, modal, Arial
// 11 pixels, centred on the owner's screen.
void SetUpRecordDialog(QDialog* dialog, const QString& caption, const QSize& clientSize);

// The record dialogs have no cancel button, so Escape is swallowed; F1 goes
// to onF1 only while the focus is on the dialog itself or on one of
// helpControls. True when the key was handled here.
bool HandleRecordDialogKey(QDialog* dialog, QKeyEvent* event, std::initializer_list<const QWidget*> helpControls,
                           const std::function<void(int key)>& onF1);

}  // namespace zelvik
