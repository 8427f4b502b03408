/*
 * Builds pixel-sized fonts and centres a window by its current size, which must therefore be set
 * beforehand.
 */
#include "FormStyle.h"

#include <QGuiApplication>
#include <QScreen>

namespace zelvik {

QFont ArialFont(int pixelSize, bool bold, bool italic, bool underline)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

void CentreOnScreen(QWidget* window)
{
    const QWidget* owner = window->parentWidget();
    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    // The area need not start at 0: at x = 1920 and 1000 wide, a 400-wide window goes to 2220.
    const QRect area = screen->availableGeometry();
    window->move(area.x() + (area.width() - window->width()) / 2, area.y() + (area.height() - window->height()) / 2);
}

}  // namespace zelvik
