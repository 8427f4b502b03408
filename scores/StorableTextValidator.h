// Lets into a text field only characters that the hall-of-fame file can
// hold and that show as something, so what is stored is what was typed.
#pragma once

#include <QValidator>

namespace zelvik {

class StorableTextValidator : public QValidator {
public:
    explicit StorableTextValidator(QObject* parent) : QValidator(parent) {}

    State validate(QString& input, int& pos) const override;
};

}  // namespace zelvik
