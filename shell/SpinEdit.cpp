#include "SpinEdit.h"

#include <QLineEdit>
#include <algorithm>

namespace zelvik {

namespace {

// An optional sign and at least one digit; anything else is not a number.
bool IsNumber(QStringView text)
{
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        text = text.mid(1);
    }
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Signs and digits may be typed, in any state of completion; letters not.
bool IsNumberInProgress(QStringView text)
{
    return text.isEmpty() || text == u"+" || text == u"-" || IsNumber(text);
}

}  // namespace

SpinEdit::SpinEdit(QWidget* parent) : QSpinBox(parent)
{
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    setWrapping(false);
}

int SpinEdit::Value() const
{
    return Interpret(lineEdit()->text());
}

void SpinEdit::SetValue(int value)
{
    setValue(std::clamp(value, minimum(), maximum()));
}

int SpinEdit::Interpret(const QString& text) const
{
    const QStringView number = QStringView(text).trimmed();
    if (!IsNumber(number)) {
        return minimum();
    }
    bool ok = false;
    const qlonglong value = number.toLongLong(&ok);
    if (!ok) {
        // Too many digits for any integer: beyond either bound.
        return number.front() == u'-' ? minimum() : maximum();
    }
    return static_cast<int>(std::clamp<qlonglong>(value, minimum(), maximum()));
}

QValidator::State SpinEdit::validate(QString& text, int& /*pos*/) const
{
    const QStringView number = QStringView(text).trimmed();
    if (!IsNumberInProgress(number)) {
        return QValidator::Invalid;
    }
    // Out-of-range numbers may stand while typing; committing corrects them.
    if (!IsNumber(number)) {
        return QValidator::Intermediate;
    }
    bool ok = false;
    const qlonglong value = number.toLongLong(&ok);
    return ok && value >= minimum() && value <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

void SpinEdit::fixup(QString& input) const
{
    input = textFromValue(Interpret(input));
}

int SpinEdit::valueFromText(const QString& text) const
{
    return Interpret(text);
}

}  // namespace zelvik
