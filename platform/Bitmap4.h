// Writing an image as a 16-colour Windows bitmap, which Qt cannot do itself.
// QImage reads such files back.
#pragma once

#include <QImage>
#include <QRgb>
#include <QString>
#include <array>
#include <stdexcept>

namespace zelvik {

class BitmapSaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The standard 16-colour Windows palette, in its own order.
const std::array<QRgb, 16>& StandardPalette16();

// The index of the palette colour nearest to color (least squared distance
// in red, green and blue; the first one wins a tie).
int NearestPaletteIndex(QRgb color);

// Saves the image reduced to StandardPalette16() as an uncompressed 4-bit
// bottom-up bitmap, replacing any file at path. The file is written beside
// the target under another name and renamed over it, so a failure leaves
// the old file (or none) and no partial one. Throws BitmapSaveError.
void SaveBitmap4(const QImage& image, const QString& path);

}  // namespace zelvik
