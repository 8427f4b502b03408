#include <QGuiApplication>
#include <gtest/gtest.h>

// The tests grab the screen through Qt, so they need a GUI application on
// the X display that xvfb-run provides.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
