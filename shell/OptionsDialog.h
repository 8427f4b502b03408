// The options dialog: every setting but the window position. The caller
// loads the controls, runs exec() (Accepted means Save) and reads them back.
#pragma once

#include <QCheckBox>
#include <QColor>
#include <QDialog>
#include <functional>
#include <optional>

#include "ColorSwatch.h"
#include "SpinEdit.h"

class QLabel;
class QPushButton;

namespace zelvik {

class TfrmOpts : public QDialog {
    Q_OBJECT

public:
    explicit TfrmOpts(QWidget* owner);

    QCheckBox *cbPreview, *cbPointer, *cbTray, *cbBlinkRow;
    QLabel *Label1, *Label2, *Label3;
    SpinEdit *spSkill, *spSize;
    ColorSwatch* BGColor;
    QLabel* imgLogo;
    QPushButton *btnCancel, *btnOK;

    // Any mouse button on the swatch: choose a new background colour.
    void BGColorMouseDown(Qt::MouseButton button);
    // F1 (a virtual-key code) opens the help file; other keys are left alone.
    void btnOKKeyDown(int key);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QColor ColorDlgColor{0, 0, 0};
};

// The colour chooser behind the swatch: the colour the player confirmed, or
// nothing when cancelled. Tests put their own in place; an empty one brings
// the system's chooser back.
using ColorChooser = std::function<std::optional<QColor>(QWidget* owner, const QColor& initial)>;
void SetColorChooser(ColorChooser chooser);

}  // namespace zelvik
