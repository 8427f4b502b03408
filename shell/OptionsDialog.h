// Placeholder until the options dialog lands.
#pragma once
#include <QCheckBox>
#include <QDialog>
#include "ColorRef.h"
namespace zelvik {
class SpinEdit { public: int v = 0; int Value() const { return v; } void SetValue(int x) { v = x; } };
class ColorSwatch { public: ColorRef c = 0; ColorRef Color() const { return c; } void SetColor(ColorRef x) { c = x; } };
class TfrmOpts : public QDialog {
public:
    explicit TfrmOpts(QWidget* owner) : QDialog(owner), cbPreview(new QCheckBox(this)), cbPointer(new QCheckBox(this)),
        cbTray(new QCheckBox(this)), cbBlinkRow(new QCheckBox(this)), spSkill(new SpinEdit), spSize(new SpinEdit), BGColor(new ColorSwatch) {}
    QCheckBox *cbPreview, *cbPointer, *cbTray, *cbBlinkRow;
    SpinEdit *spSkill, *spSize;
    ColorSwatch* BGColor;
};
}
