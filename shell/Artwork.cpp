#include "Artwork.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstring>
#include <iterator>

#include "ArtworkKit.h"
#include "FormStyle.h"

namespace zelvik {

using namespace art;

namespace {

// The title in square dots of 5 x 7 letters, each dot a small block, in a
// warm gradient from top to bottom over a dark drop shadow. Drawn without
// any font, so the splash shows before the font system has been loaded.
struct DotLetter {
    char Letter;
    const char* Rows[7];
};

constexpr DotLetter DotLetters[] = {
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'\'', {"#", "#", ".", ".", ".", ".", "."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {' ', {"..", "..", "..", "..", "..", "..", ".."}},
};

const DotLetter& DotLetterFor(char letter)
{
    for (const DotLetter& dots : DotLetters) {
        if (dots.Letter == letter) {
            return dots;
        }
    }
    return DotLetters[std::size(DotLetters) - 1];
}

void Title(QPainter& p, const char* text, int dot, QPoint centre, int shadow)
{
    int width = -dot;
    for (const char* c = text; *c != '\0'; ++c) {
        width += (static_cast<int>(std::strlen(DotLetterFor(*c).Rows[0])) + 1) * dot;
    }
    const QColor rowColours[7] = {{255, 255, 200}, {255, 245, 120}, {255, 230, 40}, {255, 200, 30},
                                  {250, 170, 20},  {245, 145, 10},  {240, 120, 0}};
    for (int pass = 0; pass < 2; ++pass) {
        int left = centre.x() - width / 2 + (pass == 0 ? shadow : 0);
        const int top = centre.y() - 7 * dot / 2 + (pass == 0 ? shadow : 0);
        for (const char* c = text; *c != '\0'; ++c) {
            const DotLetter& dots = DotLetterFor(*c);
            const int columns = static_cast<int>(std::strlen(dots.Rows[0]));
            for (int row = 0; row < 7; ++row) {
                for (int column = 0; column < columns; ++column) {
                    if (dots.Rows[row][column] != '#') {
                        continue;
                    }
                    const QRect cell(left + column * dot, top + row * dot, dot, dot);
                    if (pass == 0) {
                        p.fillRect(cell, QColor(0, 0, 32));
                    } else {
                        Block(p, cell, rowColours[row]);
                    }
                }
            }
            left += (columns + 1) * dot;
        }
    }
}

const QColor* ColourOf(char letter)
{
    switch (letter) {
    case 'S':
        return &Silver;
    case 'R':
        return &Red;
    case 'G':
        return &Green;
    case 'B':
        return &Blue;
    case 'Y':
        return &Yellow;
    case 'C':
        return &Cyan;
    case 'M':
        return &Magenta;
    default:
        return nullptr;
    }
}

// A few sparkles: a plus of four pixels around a white centre.
void Sparkle(QPainter& p, int x, int y, const QColor& colour)
{
    p.fillRect(QRect(x - 1, y, 3, 1), colour);
    p.fillRect(QRect(x, y - 1, 1, 3), colour);
    p.fillRect(QRect(x, y, 1, 1), Qt::white);
}

QPixmap IconOfSize(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Navy);
    QPainter p(&pixmap);
    const int c = size / 4;
    Figure(p, {0, 0}, c, {{0, 0}, {1, 0}, {2, 0}, {1, 1}}, Yellow);
    Figure(p, {0, 0}, c, {{3, 1}, {3, 2}, {3, 3}, {2, 3}}, Red);
    Figure(p, {0, 0}, c, {{0, 2}, {0, 3}, {1, 3}}, Cyan);
    return pixmap;
}

QPixmap DrawSplash()
{
    QPixmap pixmap(400, 100);
    pixmap.fill(Navy);
    QPainter p(&pixmap);
    // A faint well grid behind everything.
    const QColor grid(0, 0, 150);
    for (int x = 9; x < 400; x += 10) {
        p.fillRect(QRect(x, 0, 1, 100), grid);
    }
    for (int y = 9; y < 100; y += 10) {
        p.fillRect(QRect(0, y, 400, 1), grid);
    }
    const int c = 10;
    // Landed rows along the bottom, with a hole or two as in a real game.
    const char* const rows[] = {"RR....YYY.........C..............MMM..BB", "RRRGGGYBBBCCYYMMMSSR.GGGYYBBCCCMMRRGGGYY"};
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 40; ++col) {
            const QColor* colour = ColourOf(rows[row][col]);
            if (colour != nullptr) {
                Block(p, QRect(col * c, 80 + row * c, c, c), *colour);
            }
        }
    }
    // Figures on their way down on either side of the title.
    Figure(p, {10, -10}, c, {{0, 0}, {0, 1}, {0, 2}, {1, 2}}, Red);     // L
    Figure(p, {40, 20}, c, {{0, 0}, {1, 0}, {2, 0}, {1, 1}}, Green);    // T
    Figure(p, {20, 50}, c, {{1, 0}, {2, 0}, {0, 1}, {1, 1}}, Magenta);  // S
    Figure(p, {320, 0}, c, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, Yellow);   // O
    Figure(p, {350, -10}, c, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, Cyan);   // I
    Figure(p, {350, 50}, c, {{0, 0}, {1, 0}, {1, 1}, {2, 1}}, Silver);  // Z

    Title(p, "ZELVIK '2000", 4, {200, 40}, 3);
    Sparkle(p, 96, 14, Yellow);
    Sparkle(p, 300, 64, Cyan);
    Sparkle(p, 308, 12, Silver);
    return pixmap;
}

// The cup stands on the top step of the pedestal.
constexpr int CupDrop = 10;

QPixmap DrawHiScore()
{
    QImage image(100, 155, QImage::Format_ARGB32);
    {
        QPainter p(&image);
        QLinearGradient sky(0, 0, 0, 155);
        sky.setColorAt(0.0, QColor(0, 0, 64));
        sky.setColorAt(1.0, Navy);
        p.fillRect(image.rect(), sky);
    }
    // The cup: bowl, two handles, stem and foot, as one shaded gold shape.
    const QImage cup = Mask(100, 155, [](QPainter& p) {
        p.translate(0, CupDrop);
        p.drawChord(QRect(24, -14, 52, 76), 180 * 16, 180 * 16);
        p.drawRect(QRect(24, 22, 52, 4));
        p.drawRect(QRect(46, 60, 8, 22));
        p.drawRect(QRect(40, 80, 20, 5));
        p.drawRect(QRect(32, 104, 36, 11));
        p.drawPolygon(QPolygon({QPoint(40, 84), QPoint(59, 84), QPoint(64, 104), QPoint(35, 104)}));
    });
    const QImage handles = Mask(100, 155, [](QPainter& p) {
        p.translate(0, CupDrop);
        QPainterPath ring;
        ring.addEllipse(QRect(12, 26, 24, 26));
        ring.addEllipse(QRect(17, 31, 14, 16));
        ring.addEllipse(QRect(64, 26, 24, 26));
        ring.addEllipse(QRect(69, 31, 14, 16));
        p.drawPath(ring);
    });
    Shade(image, handles, Gold);
    Shade(image, cup, Gold);
    // A shine down the left of the bowl, only where the plain gold shows.
    for (int y = 26 + CupDrop; y < 58 + CupDrop; ++y) {
        for (int x = 31; x < 35; ++x) {
            if (image.pixel(x, y) == Gold.rgba()) {
                image.setPixel(x, y, (x == 31 || x == 34) ? QColor(248, 216, 96).rgba() : QColor(255, 244, 176).rgba());
            }
        }
    }
    // A plaque on the foot and a star on the bowl.
    const QImage plaque = Mask(100, 155, [](QPainter& p) { p.drawRect(QRect(38, 106 + CupDrop, 24, 7)); });
    Shade(image, plaque, Silver);
    const QImage star = Mask(100, 155, [](QPainter& p) {
        p.translate(0, CupDrop);
        QPolygon s;
        for (int i = 0; i < 10; ++i) {
            const double r = (i % 2 == 0) ? 12.0 : 5.0;
            const double a = -3.14159265 / 2 + i * 3.14159265 / 5;
            s << QPoint(50 + static_cast<int>(std::lround(r * std::cos(a))),
                        40 + static_cast<int>(std::lround(r * std::sin(a))));
        }
        p.drawPolygon(s);
    });
    Shade(image, star, Red);

    QPainter p(&image);
    // The pedestal: six figures fitted into a stepped stack.
    const int c = 10;
    const QPoint o(0, 125);
    Figure(p, o, c, {{1, 1}, {0, 2}, {1, 2}, {2, 2}}, Red);
    Figure(p, o, c, {{2, 0}, {3, 0}, {2, 1}, {3, 1}}, Yellow);
    Figure(p, o, c, {{4, 1}, {5, 1}, {3, 2}, {4, 2}}, Green);
    Figure(p, o, c, {{4, 0}, {5, 0}, {6, 0}, {7, 0}}, Cyan);
    Figure(p, o, c, {{6, 1}, {7, 1}, {5, 2}, {6, 2}}, Blue);
    Figure(p, o, c, {{8, 1}, {7, 2}, {8, 2}, {9, 2}}, Magenta);
    Sparkle(p, 10, 12, Yellow);
    Sparkle(p, 88, 20, Silver);
    Sparkle(p, 8, 70, Cyan);
    Sparkle(p, 91, 84, Yellow);
    Sparkle(p, 80, 6, Silver);
    p.end();
    return QPixmap::fromImage(image);
}

QPixmap DrawSmallLogo()
{
    QPixmap pixmap(40, 40);
    pixmap.fill(Navy);
    QPainter p(&pixmap);
    // A "Z" of blocks.
    const int c = 8;
    for (int col = 0; col < 5; ++col) {
        Block(p, QRect(col * c, 0, c, c), Yellow);
        Block(p, QRect(col * c, 4 * c, c, c), Cyan);
    }
    for (int row = 1; row < 4; ++row) {
        Block(p, QRect((4 - row) * c, row * c, c, c), Red);
    }
    return pixmap;
}

QPixmap DrawWebBadge()
{
    QPixmap pixmap(88, 32);
    pixmap.fill(Navy);
    QPainter p(&pixmap);
    // A raised silver rim, then the navy field.
    p.fillRect(QRect(0, 0, 88, 1), Qt::white);
    p.fillRect(QRect(0, 0, 1, 31), Qt::white);
    p.fillRect(QRect(0, 31, 87, 1), QColor(64, 64, 64));
    p.fillRect(QRect(87, 1, 1, 31), QColor(64, 64, 64));
    p.fillRect(QRect(1, 1, 86, 1), Silver);
    p.fillRect(QRect(1, 1, 1, 30), Silver);
    p.fillRect(QRect(1, 30, 86, 1), QColor(128, 128, 128));
    p.fillRect(QRect(86, 2, 1, 29), QColor(128, 128, 128));

    // Too small for the outlined title: plain yellow over a hard shadow.
    p.setFont(ArialFont(13, true));
    const QRect line(2, 2, 84, 16);
    p.setPen(Qt::black);
    p.drawText(line.translated(1, 1), Qt::AlignCenter, QStringLiteral("Zelvik '2000"));
    p.setPen(QColor(255, 230, 40));
    p.drawText(line, Qt::AlignCenter, QStringLiteral("Zelvik '2000"));
    Figure(p, {5, 19}, 4, {{0, 0}, {1, 0}, {2, 0}, {1, 1}}, Red);
    Figure(p, {71, 19}, 4, {{1, 0}, {2, 0}, {0, 1}, {1, 1}}, Green);
    p.setFont(ArialFont(10));
    p.setPen(Qt::white);
    p.drawText(QRect(18, 18, 52, 11), Qt::AlignCenter, QStringLiteral("on the web"));
    return pixmap;
}

}  // namespace

QIcon AppIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48}) {
        icon.addPixmap(Cached(QStringLiteral("zelvik-icon-%1").arg(size), [size] { return IconOfSize(size); }));
    }
    return icon;
}

QPixmap AppIconPixmap(int size)
{
    return IconOfSize(size);
}

// Drawn anew rather than cached: the splash shows once, and a cached copy
// would stay in memory for the whole game.
QPixmap SplashPicture()
{
    return DrawSplash();
}

QPixmap HiScorePicture()
{
    return Cached(QStringLiteral("zelvik-hiscore"), DrawHiScore);
}

QPixmap SmallLogo()
{
    return Cached(QStringLiteral("zelvik-logo"), DrawSmallLogo);
}

QPixmap WebBadge()
{
    return Cached(QStringLiteral("zelvik-badge"), DrawWebBadge);
}

}  // namespace zelvik
