/*
 * Turns a colour that may stand for a system colour into plain red, green and blue, looked up in
 * the application's palette at each call so that a changed palette takes effect.
 */
#include "SystemColors.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace zelvik {

namespace {
QPalette::ColorRole RoleOf(ColorRef color)
{
    // Only the low byte picks the role; ResolveColor has already sorted out plain colours.
    switch (static_cast<SystemColor>(color & 0xFF)) {
    case SystemColor::ButtonShadow:
        return QPalette::Dark;
    case SystemColor::ButtonHighlight:
        return QPalette::Light;
    case SystemColor::Window:
        return QPalette::Base;
    case SystemColor::ButtonFace:
    default:
        return QPalette::Button;
    }
}
}  // namespace

ColorRef ResolveColor(ColorRef color)
{
    if (!IsSystemColor(color)) {
        return color;
    }
    const QColor resolved = QGuiApplication::palette().color(RoleOf(color));
    return Rgb(resolved.red(), resolved.green(), resolved.blue());
}

QColor ResolveQColor(ColorRef color)
{
    const ColorRef plain = ResolveColor(color);
    return QColor(RedOf(plain), GreenOf(plain), BlueOf(plain));
}

}  // namespace zelvik
