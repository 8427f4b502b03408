/*
 * Tests a button widget through what it draws and what it signals. Shot() renders the button into
 * an image and Find() looks for the solid marker colours from Solid(), so a test can tell which
 * picture was drawn and exactly where it landed. Tests that need focus or shortcuts build a
 * ButtonWindow and wait until it is active before sending keys or clicks; the drawing tests mostly
 * grab a button that was never shown. The repaint test counts paint events, and the last test
 * records the calls made to a picture source.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <optional>
#include <vector>

#include "SpeedButton.h"

namespace zelvik {
namespace {

// A picture of one colour serves as a marker: finding that colour in a shot proves which picture
// was drawn, and its first pixel gives the picture's top-left corner.
QPixmap Solid(const QColor& colour, int size = 16)
{
    QPixmap pixmap(size, size);
    pixmap.fill(colour);
    return pixmap;
}

// grab() paints the widget even when it is not shown. RGB32 pixels read back as fully opaque, so
// they compare equal to QColor::rgb().
QImage Shot(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The top-left pixel of the first occurrence of `colour`, row by row.
std::optional<QPoint> Find(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour.rgb()) {
                return QPoint(x, y);
            }
        }
    }
    // No match is a result of its own, so a test can assert that a picture is absent.
    return std::nullopt;
}

// A window with one button, shown and active, so that shortcuts reach it.
struct ButtonWindow {
    // The window comes before the button because the button's initialiser needs it as parent; the
    // window then deletes the button, so nothing else may.
    QWidget window;
    SpeedButton* button = new SpeedButton(&window);

    explicit ButtonWindow(const QString& caption)
    {
        button->setText(caption);
        button->setPictures(Solid(Qt::red), Solid(Qt::blue));
        button->setGeometry(10, 10, 100, 24);
        window.resize(200, 100);
        // Showing and activating may finish later, in the window system, so tests that send
        // shortcuts must still wait for the window to become active.
        window.show();
        window.activateWindow();
    }
};

TEST(SpeedButton, NeverTakesTheFocus)
{
    ButtonWindow w(QStringLiteral("&Start"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    EXPECT_EQ(w.button->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(w.button, Qt::LeftButton);
    EXPECT_FALSE(w.button->hasFocus());
}

TEST(SpeedButton, EmitsClickedOnAClick)
{
    SpeedButton button;
    button.resize(40, 24);
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
}

TEST(SpeedButton, ShowsThePictureOfItsState)
{
    // Each round checks both colours: enabled must show red and no blue, disabled must show blue
    // and no red.
    for (bool enabled : {true, false}) {
        SpeedButton button;
        button.setPictures(Solid(Qt::red), Solid(Qt::blue));
        button.resize(40, 24);
        button.setEnabled(enabled);
        const QImage shot = Shot(button);
        EXPECT_EQ(Find(shot, Qt::red).has_value(), enabled) << enabled;
        EXPECT_EQ(Find(shot, Qt::blue).has_value(), !enabled) << enabled;
    }
}

TEST(SpeedButton, AltAndTheMnemonicLetterClicksIt)
{
    ButtonWindow w(QStringLiteral("&Start"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    QSignalSpy clicked(w.button, &QAbstractButton::clicked);
    QTest::keyClick(&w.window, Qt::Key_S, Qt::AltModifier);
    // The click may come during keyClick() or later from the event loop. The count is tested first
    // because wait() looks for a further signal and would use up its whole second if the click had
    // already arrived. The next line then rules out a double click.
    EXPECT_TRUE(clicked.count() == 1 || clicked.wait(1000));
    EXPECT_EQ(clicked.count(), 1);
}

TEST(SpeedButton, AMnemonicOfADisabledButtonDoesNothing)
{
    ButtonWindow w(QStringLiteral("&Pause"));
    w.button->setEnabled(false);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    QSignalSpy clicked(w.button, &QAbstractButton::clicked);
    QTest::keyClick(&w.window, Qt::Key_P, Qt::AltModifier);
    EXPECT_FALSE(clicked.wait(300));
}

// One state of the button and the palette roles expected at its two opposite corners. The role
// Button at both corners means that no frame is drawn.
struct FrameCase {
    const char* name;
    bool flat;
    bool enabled;
    bool hovered;
    bool down;
    QPalette::ColorRole topLeft;
    QPalette::ColorRole bottomRight;
};

// Classic looks: flat shows a frame only while hovered and enabled, raised
// shows one always, pressed shows it sunk.
TEST(SpeedButton, FrameFollowsFlatHoverAndPress)
{
    const FrameCase cases[] = {
        {"flat", true, true, false, false, QPalette::Button, QPalette::Button},
        {"flat hovered", true, true, true, false, QPalette::Light, QPalette::Dark},
        {"flat hovered disabled", true, false, true, false, QPalette::Button, QPalette::Button},
        {"flat pressed", true, true, true, true, QPalette::Dark, QPalette::Light},
        {"raised", false, true, false, false, QPalette::Light, QPalette::Shadow},
        {"raised disabled", false, false, false, false, QPalette::Light, QPalette::Shadow},
        {"raised pressed", false, true, false, true, QPalette::Shadow, QPalette::Light},
    };
    for (const FrameCase& c : cases) {
        SpeedButton button;
        button.resize(40, 24);
        button.setFlat(c.flat);
        button.setEnabled(c.enabled);
        if (c.hovered) {
            // The enter event is sent straight to the button, so hovering does not depend on where
            // the real pointer is.
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(&button, &enter);
        }
        // setDown() gives the pressed look without a mouse press and without emitting clicked.
        button.setDown(c.down);
        const QImage shot = Shot(button);
        const QPalette& pal = button.palette();
        EXPECT_EQ(shot.pixel(0, 0), pal.color(c.topLeft).rgb()) << c.name;
        // On a 40 by 24 button the last pixel is (39, 23), the outer corner of the frame. The
        // point (20, 2) checked next lies just inside the top edge and must keep the plain face
        // colour in every state.
        EXPECT_EQ(shot.pixel(39, 23), pal.color(c.bottomRight).rgb()) << c.name;
        EXPECT_EQ(shot.pixel(20, 2), pal.color(QPalette::Button).rgb()) << c.name;
    }
}

TEST(SpeedButton, PressingShiftsTheContentOnePixelRightAndDown)
{
    for (bool flat : {true, false}) {
        SpeedButton button;
        button.setFlat(flat);
        button.setPictures(Solid(Qt::red, 8), QPixmap());
        button.resize(40, 24);
        const std::optional<QPoint> up = Find(Shot(button), Qt::red);
        button.setDown(true);
        const std::optional<QPoint> down = Find(Shot(button), Qt::red);
        // Both positions must exist before they are dereferenced below, so this stops the test
        // instead of only noting a failure.
        ASSERT_TRUE(up && down) << flat;
        EXPECT_EQ(*down - *up, QPoint(1, 1)) << flat;
    }
}

TEST(SpeedButton, CentresThePictureAloneOrBesideTheCaption)
{
    SpeedButton button;
    button.setPictures(Solid(Qt::red, 8), QPixmap());
    button.resize(40, 24);
    // Alone, the 8 pixel picture is centred both ways: (40 - 8) / 2 = 16 and (24 - 8) / 2 = 8.
    EXPECT_EQ(Find(Shot(button), Qt::red), QPoint(16, 8));

    button.setText(QStringLiteral("&Go"));
    button.resize(120, 24);
    // TextShowMnemonic leaves the ampersand out of the measured width, since it is drawn as an
    // underline and not as a character.
    const int captionWidth = button.fontMetrics().size(Qt::TextShowMnemonic, button.text()).width();
    // Picture, a 4 pixel gap and caption are centred as one block. With a caption 20 pixels wide,
    // left would be (120 - 32) / 2 = 44; an odd remainder rounds down.
    const int left = (120 - (8 + 4 + captionWidth)) / 2;
    EXPECT_EQ(Find(Shot(button), Qt::red), QPoint(left, 8));
}

TEST(SpeedButton, CaptionIsArialElevenPixelsHigh)
{
    SpeedButton button;
    // family() returns the requested name, not the font found for it, so this holds even where
    // Arial is not installed. pixelSize() would be -1 if the size had been set in points.
    EXPECT_EQ(button.font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(button.font().pixelSize(), 11);
}

// Counts paint events of the watched widget.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        // Returning false lets the event go on to the button, so counting does not stop the
        // painting.
        return false;
    }
};

TEST(SpeedButton, SettingTheSameFlatLookDoesNotRepaint)
{
    QWidget window;
    auto* button = new SpeedButton(&window);
    button->setGeometry(0, 0, 40, 24);
    button->setFlat(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The first paints after showing must be done before the counter is installed, or they would
    // be counted as repaints.
    QApplication::processEvents();
    PaintCounter counter;
    button->installEventFilter(&counter);

    button->setFlat(true);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);

    button->setFlat(false);
    // A repaint may be delivered later, so this polls in 10 ms steps for about a second and stops
    // at the first paint.
    for (int waited = 0; counter.paints == 0 && waited < 1000; waited += 10) {
        QTest::qWait(10);
    }
    EXPECT_GT(counter.paints, 0);
    EXPECT_FALSE(button->isFlat());
}

// A picture source draws each look once, and only when it is first needed:
// an enabled button never draws its disabled look until it is disabled.
TEST(SpeedButton, PictureSourceDrawsEachLookWhenFirstNeeded)
{
    // Holds one entry per call of the source, in order. It is declared before the button so that
    // it outlives the callback that refers to it.
    std::vector<bool> drawn;
    SpeedButton button;
    button.setText(QStringLiteral("&Start"));
    button.setGeometry(0, 0, 100, 24);
    button.setPictureSource([&drawn](bool enabled) {
        drawn.push_back(enabled);
        return Solid(enabled ? Qt::red : Qt::blue);
    });
    EXPECT_TRUE(drawn.empty());

    EXPECT_TRUE(Find(Shot(button), Qt::red).has_value());
    // A second shot in the same state must reuse the picture, so the list still holds a single
    // entry.
    Shot(button);
    EXPECT_EQ(drawn, std::vector<bool>{true});

    button.setEnabled(false);
    EXPECT_TRUE(Find(Shot(button), Qt::blue).has_value());
    button.setEnabled(true);
    Shot(button);
    // Going back to enabled adds no third entry: the red picture was kept while the disabled one
    // was in use.
    EXPECT_EQ(drawn, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace zelvik
