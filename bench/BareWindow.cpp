// The yardstick for whole-process figures: an empty Qt Widgets window of the
// game's default client size (246 x 385), built from the same packages, doing
// nothing but showing itself.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setFixedSize(246, 385);
    window.move(1, 1);
    window.show();
    return app.exec();
}
