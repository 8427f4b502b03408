// A number field with arrows that never holds a value outside its range.
// Whatever the player types is brought to the nearest bound: too large
// gives the maximum, too small or not a number gives the minimum. Value()
// applies that rule to the text as it stands, so it is right even when the
// typed text has not been committed yet (Enter confirming the dialog while
// the field still has the focus).
#pragma once

#include <QSpinBox>

namespace zelvik {

class SpinEdit : public QSpinBox {
    Q_OBJECT

public:
    explicit SpinEdit(QWidget* parent = nullptr);

    int Value() const;
    // A value outside the range shows, and is, the nearest bound.
    void SetValue(int value);

    // The value that a text stands for under the rules above.
    int Interpret(const QString& text) const;

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& input) const override;
    int valueFromText(const QString& text) const override;
};

}  // namespace zelvik
