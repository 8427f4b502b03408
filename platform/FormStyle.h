// What the game's windows have in common: fonts by name and pixel height, a
// place in the middle of the screen, and the dialog set up as a tool window
// with only a title.
#pragma once

#include <QDialog>
#include <QFont>
#include <QSize>
#include <QString>

namespace zelvik {

// Arial at a character height in pixels (fontconfig substitutes a
// metric-compatible face where Arial itself is missing).
QFont ArialFont(int pixelSize, bool bold = false, bool italic = false, bool underline = false);

// Moves a top-level window to the middle of its screen's work area. Done
// before it is shown, this also keeps a dialog from being centred over its
// owner instead.
void CentreOnScreen(QWidget* window);

// Asks the window manager for a title bar without minimize and maximize:
// a modal box minimized on its own would take the whole game with it.
void OfferOnlyClose(QWidget* window);

// Fixed client size, tool-window frame with only a title, modal, Arial
// 11 pixels, centred on the screen.
void SetUpToolDialog(QDialog* dialog, const QString& caption, const QSize& clientSize);

}  // namespace zelvik
