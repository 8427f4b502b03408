/*
 * Tests the splash window's size, frame, picture and position, and that a click on its picture
 * closes it. The look is checked on a grabbed image, while the position and click tests show the
 * window for real, once non-modally and once through exec().
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "Artwork.h"
#include "SplashWindow.h"

namespace zelvik {
namespace {

TEST(Splash, IsAFramelessWindowOf406By106)
{
    TfrmSplash splash;
    EXPECT_EQ(splash.size(), QSize(406, 106));
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(splash.windowType(), Qt::Dialog);
}

TEST(Splash, ShowsThePictureInAThreePixelRedFrame)
{
    TfrmSplash splash;
    const QImage shot = splash.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), QSize(406, 106));
    const QRgb red = qRgb(255, 0, 0);
    // The points touch all four sides. The right frame begins at column 406 - 3 = 403 and the
    // bottom one at row 106 - 3 = 103, so those samples check its full thickness.
    for (const QPoint& at : {QPoint(1, 1), QPoint(0, 0), QPoint(2, 50), QPoint(200, 2), QPoint(403, 50),
                             QPoint(405, 105), QPoint(200, 103)}) {
        EXPECT_EQ(shot.pixel(at), red) << at.x() << "," << at.y();
    }
    const QImage picture = SplashPicture().toImage().convertToFormat(QImage::Format_RGB32);
    // Inside the frame remain 406 - 6 = 400 by 106 - 6 = 100 pixels. Both images were converted to
    // the same format so that they can be compared directly.
    EXPECT_EQ(shot.copy(3, 3, 400, 100), picture);
}

// Shown from the about box it has an owner; it must still stand in the
// middle of the screen, not over its owner.
TEST(Splash, IsCentredOnTheScreenEvenWithAnOwner)
{
    QWidget owner;
    // The owner sits in the corner, so a splash centred over it would miss the middle of the
    // screen clearly.
    owner.setGeometry(0, 0, 120, 80);
    owner.show();
    TfrmSplash splash(&owner);
    splash.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // One pixel of tolerance allows for halves that are rounded when sizes are odd or even.
    EXPECT_LE(std::abs(splash.geometry().center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(splash.geometry().center().y() - area.center().y()), 1);
}

TEST(Splash, AClickOnThePictureClosesItWhenShownNonModally)
{
    TfrmSplash splash;
    splash.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    QTest::mouseClick(splash.imgSpl, Qt::LeftButton, {}, QPoint(200, 50));
    EXPECT_FALSE(splash.isVisible());
}

TEST(Splash, AClickOnThePictureEndsAModalShow)
{
    TfrmSplash splash;
    bool clicked = false;
    // exec() blocks, so the click is queued beforehand and runs inside its event loop. With the
    // splash as context, neither timer can fire once it is destroyed.
    QTimer::singleShot(0, &splash, [&] {
        clicked = true;
        QTest::mouseClick(splash.imgSpl, Qt::LeftButton, {}, QPoint(10, 90));
    });
    // A guard so that a failure ends the test instead of hanging it.
    QTimer::singleShot(5000, &splash, [&] { splash.done(-1); });
    const int result = splash.exec();
    EXPECT_TRUE(clicked);
    // The guard ends with -1, so any other result means that the click closed the window.
    EXPECT_NE(result, -1);
    EXPECT_FALSE(splash.isVisible());
}

}  // namespace
}  // namespace zelvik
