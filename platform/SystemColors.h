// System colours by number, resolved through the application's palette.
#pragma once

#include <QColor>

#include "ColorRef.h"

namespace zelvik {

// A plain colour comes back unchanged; a system colour becomes the
// current red, green and blue of that colour (button face for an unknown number).
ColorRef ResolveColor(ColorRef color);

// The same, as a QColor for painting with Qt.
QColor ResolveQColor(ColorRef color);

}  // namespace zelvik
