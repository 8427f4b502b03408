// The yardstick for whole-process figures: an empty Qt Widgets window of the
// game's default client size (246 x 385), built from the same packages, doing
// nothing but showing itself. Given "--label" it also shows one word in the
// game's title font (Arial bold, 12 pixels), which shows what drawing any
// text at all costs a Qt program.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv)
{
    const bool label = argc > 1 && std::strcmp(argv[1], "--label") == 0;
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(label ? QStringLiteral("Bare window with a label") : QStringLiteral("Bare window"));
    window.setFixedSize(246, 385);
    window.move(1, 1);
    if (label) {
        auto* text = new QLabel(QStringLiteral("Level"), &window);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(12);
        font.setBold(true);
        text->setFont(font);
        text->move(182, 276);
    }
    window.show();
    return app.exec();
}
