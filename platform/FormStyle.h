// What the game's windows have in common: fonts by name and pixel height,
// and a place in the middle of the screen.
#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

namespace zelvik {

// Arial at a character height in pixels (fontconfig substitutes a
// metric-compatible face where Arial itself is missing).
QFont ArialFont(int pixelSize, bool bold = false, bool italic = false, bool underline = false);

// Moves a top-level window without a frame (the splash) to the middle of
// its screen's work area.
void CentreOnScreen(QWidget* window);

}  // namespace zelvik
