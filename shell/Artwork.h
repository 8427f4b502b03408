// The game's own pictures, all drawn in code: icon, splash, button glyphs
// and the decorations of the dialogs. Every pixmap has device pixel ratio 1.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace zelvik {

// The program icon in 16, 32 and 48 pixels.
QIcon AppIcon();

// The program icon drawn at any size (best at multiples of 4).
QPixmap AppIconPixmap(int size);

// 400 x 100: the title over falling figures.
QPixmap SplashPicture();

enum class ButtonPicture { Start, Pause, Options, Scores, Help, Close, Left, Turn, Right, Down };

// 16 x 16 for the six command buttons, 14 x 14 for the four direction
// buttons; the disabled look is the embossed grey version of the same shape.
QPixmap ButtonPictureFor(ButtonPicture which, bool enabled);

// 100 x 155, for the new-record dialog.
QPixmap HiScorePicture();

// 40 x 40, for the hall of fame and the about box.
QPixmap SmallLogo();

// 88 x 32, the "visit the home page" badge of the about box.
QPixmap WebBadge();

enum class DialogGlyph { Ok, Cancel, Save, Close, World };

// 16 x 16 glyphs for dialog buttons.
QPixmap DialogGlyphFor(DialogGlyph which);

}  // namespace zelvik
