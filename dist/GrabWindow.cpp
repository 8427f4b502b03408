// Tool for scripts/screenshot.sh: saves one X window's picture as a PNG.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

// Grabs the window with the given id through the primary screen and saves the picture as a PNG. A
// wrong argument count ends with status 2, and a bad id, a missing screen or a failed grab or save
// with status 1.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WINDOW_ID FILE.png\n", argv[0]);
        return 2;
    }
    bool ok = false;
    // Base 0 accepts both decimal ids and hexadecimal ones written with 0x.
    const WId window = QString::fromLocal8Bit(argv[1]).toULongLong(&ok, 0);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!ok || screen == nullptr) {
        std::fprintf(stderr, "no window or no screen\n");
        return 1;
    }
    const QPixmap picture = screen->grabWindow(window);
    if (picture.isNull() || !picture.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "cannot grab or save the window\n");
        return 1;
    }
    return 0;
}
