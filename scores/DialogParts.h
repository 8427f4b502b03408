// Building blocks shared by the two hall-of-fame dialogs: the fixed-place
// labels and buttons, and the keys they answer.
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

#include "Bevel.h"
#include "DialogWindow.h"
#include "FormStyle.h"

class QKeyEvent;

namespace zelvik {

// The hint of both hidden "Worldwide Champions" buttons.
extern const QString WorldwideChampionsHint;

// A label that keeps its box and centres its text across it.
QLabel* MakeLabel(QWidget* parent, const QString& text, const QRect& place, const QFont& font, const QColor& color);
// The same, with the dialog's own font and text colour.
QLabel* MakeLabel(QWidget* parent, const QString& text, const QRect& place);

// A push button with a picture beside its caption.
QPushButton* MakeGlyphButton(QWidget* parent, const QString& caption, const QPixmap& glyph, const QRect& place);

// The record dialogs have no cancel button, so Escape is swallowed; F1 goes
// to onF1 only while the focus is on the dialog itself or on one of
// helpControls. True when the key was handled here.
bool HandleRecordDialogKey(QDialog* dialog, QKeyEvent* event, std::initializer_list<const QWidget*> helpControls,
                           const std::function<void(int key)>& onF1);

}  // namespace zelvik
