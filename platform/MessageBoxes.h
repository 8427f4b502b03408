// Every message the game shows goes through ShowMessageBox, so that the
// captions and buttons are the same everywhere and tests can answer boxes
// without showing them.
#pragma once

#include <QString>
#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

namespace zelvik {

enum class MessageBoxKind { Error, Information, Confirm, Plain };

// "Error", "Information", "Confirm"; a plain box carries the application's name.
QString MessageBoxCaption(MessageBoxKind kind);

// Shows a modal box and waits for it. Confirm offers "&Yes" (the default)
// and "&No" and returns true for Yes; the other kinds have one "OK" button
// and return true.
bool ShowMessageBox(QWidget* parent, MessageBoxKind kind, const QString& text);

// The box ShowMessageBox runs, built but not shown.
std::unique_ptr<QMessageBox> CreateMessageBox(QWidget* parent, MessageBoxKind kind, const QString& text);

// While a hook is set, ShowMessageBox shows nothing and returns the hook's
// answer. An empty hook brings the real boxes back.
using MessageBoxHook = std::function<bool(MessageBoxKind kind, const QString& caption, const QString& text)>;
void SetMessageBoxHook(MessageBoxHook hook);

}  // namespace zelvik
