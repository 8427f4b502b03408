#include "SpinEdit.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace zelvik {
namespace {

// A number field in a dialog whose default button saves, as in the options
// dialog: Enter in the field both commits the text and confirms.
struct FieldInDialog {
    QDialog dialog;
    SpinEdit* field = new SpinEdit(&dialog);
    QPushButton* save = new QPushButton(QStringLiteral("&Save"), &dialog);

    FieldInDialog(int minimum, int maximum, int value)
    {
        field->setRange(minimum, maximum);
        field->SetValue(value);
        save->move(0, 40);
        save->setDefault(true);
        QObject::connect(save, &QPushButton::clicked, &dialog, &QDialog::accept);
        dialog.show();
        field->setFocus();
    }

    // Replaces the whole text by typing, as a player would.
    void Type(const char* text)
    {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, QString::fromLatin1(text));
    }
};

TEST(SpinEdit, TypedTextIsBroughtIntoRangeWhenEnterConfirms)
{
    struct Case {
        int Minimum, Maximum, Start;
        const char* Typed;
        int Expected;
    };
    const Case cases[] = {
        {1, 10, 5, "7", 7},
        {1, 10, 5, "10", 10},
        {1, 10, 5, "99", 10},
        {1, 10, 5, "0", 1},
        {15, 64, 20, "5", 15},
        {15, 64, 20, "64", 64},
        {15, 64, 20, "65", 64},
        {15, 64, 20, "150", 64},
        {1, 10, 5, "", 1},
        {1, 10, 5, "-", 1},
        {1, 10, 5, "-4", 1},
        // Letters cannot be typed; what is left is no number: the lower bound.
        {1, 10, 5, "abc", 1},
        {15, 64, 40, "x", 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Minimum << ".." << c.Maximum << " typed \"" << c.Typed << "\"");
        FieldInDialog f(c.Minimum, c.Maximum, c.Start);
        f.Type(c.Typed);
        // Before anything commits the text, Value() already reads it right.
        EXPECT_EQ(f.field->Value(), c.Expected);

        QTest::keyClick(f.field, Qt::Key_Return);
        EXPECT_EQ(f.dialog.result(), QDialog::Accepted);
        EXPECT_EQ(f.field->Value(), c.Expected);
        EXPECT_EQ(f.field->value(), c.Expected);
        EXPECT_EQ(f.field->text(), QString::number(c.Expected));
    }
}

TEST(SpinEdit, LeavingTheFieldAlsoCorrectsTheText)
{
    FieldInDialog f(1, 10, 5);
    f.Type("99");
    // What a click on another control delivers to the field.
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(f.field, &out);
    EXPECT_EQ(f.field->value(), 10);
    EXPECT_EQ(f.field->text(), QStringLiteral("10"));
}

TEST(SpinEdit, ValueOutsideTheRangeShowsTheNearestBound)
{
    struct Case {
        int Minimum, Maximum, Given, Shown;
    };
    const Case cases[] = {{1, 10, 0, 1},  {1, 10, 11, 10},  {1, 10, 255, 10},
                          {1, 10, -3, 1}, {15, 64, 16, 16}, {15, 64, 300, 64}};
    for (const Case& c : cases) {
        SpinEdit field;
        field.setRange(c.Minimum, c.Maximum);
        field.SetValue(c.Given);
        EXPECT_EQ(field.text(), QString::number(c.Shown)) << c.Given;
        EXPECT_EQ(field.Value(), c.Shown) << c.Given;
    }
}

TEST(SpinEdit, ArrowsStopAtTheBounds)
{
    FieldInDialog f(1, 10, 9);
    QTest::keyClick(f.field, Qt::Key_Up);
    QTest::keyClick(f.field, Qt::Key_Up);
    QTest::keyClick(f.field, Qt::Key_PageUp);
    EXPECT_EQ(f.field->Value(), 10);
    f.field->SetValue(2);
    QTest::keyClick(f.field, Qt::Key_Down);
    QTest::keyClick(f.field, Qt::Key_Down);
    QTest::keyClick(f.field, Qt::Key_PageDown);
    EXPECT_EQ(f.field->Value(), 1);
}

// Text can reach the field other ways than typing; Value() and the commit
// must read any of it by the same rules.
TEST(SpinEdit, AnyTextIsReadByTheRangeRules)
{
    struct Case {
        const char* Text;
        int Expected;
    };
    const Case cases[] = {
        {"abc", 15},
        {"12abc", 15},
        {"", 15},
        {" 33 ", 33},
        {"+40", 40},
        {"1.5", 15},
        {"0x20", 15},
        {"-0", 15},
        {"99999999999999999999", 64},
        {"-99999999999999999999", 15},
    };
    for (const Case& c : cases) {
        SpinEdit field;
        field.setRange(15, 64);
        field.SetValue(30);
        field.findChild<QLineEdit*>()->setText(QString::fromLatin1(c.Text));
        EXPECT_EQ(field.Value(), c.Expected) << '"' << c.Text << '"';
    }
}

}  // namespace
}  // namespace zelvik
