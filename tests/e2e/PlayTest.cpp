// A player starts the game in an empty folder, drops the first figure with
// the buttons, and closes the game.
#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>

#include "E2eSession.h"
#include "WellPixels.h"

namespace {

using e2e::Block;
using e2e::StartX;
using e2e::StartY;
// Client coordinates of the default layout (block size 16).
constexpr int DownX = 206, DownY = 228;
constexpr int CloseX = 209, CloseY = 141;
const QRgb Navy = qRgb(0, 0, 128);

QPoint CellOrigin(int row, int column)
{
    return {5 + (column - 1) * Block, 6 + (row - 1) * Block};
}

bool CellIsEmpty(const QImage& image, int row, int column)
{
    const QPoint p = CellOrigin(row, column);
    return image.pixel(p.x() + Block / 2, p.y() + Block / 2) == Navy && image.pixel(p) == Navy;
}

int Light(int c)
{
    return std::min(3 * c, 255);
}
int Dark(int c)
{
    return (7 * c + 4) / 10;
}

}  // namespace

TEST(Play, StartDropAndCloseInAnEmptyFolder)
{
    e2e::Session session;
    ASSERT_TRUE(session.Start());

    // The window is mapped before its first paint reaches the screen (on a
    // busy machine, visibly later): the empty well is awaited.
    QImage image;
    QString filled;
    const auto wellEmpty = [&] {
        image = session.Grab();
        for (int row = 1; row <= 23; ++row) {
            for (int column = 1; column <= 10; ++column) {
                if (!CellIsEmpty(image, row, column)) {
                    filled = QStringLiteral("%1,%2").arg(row).arg(column);
                    return false;
                }
            }
        }
        return true;
    };
    ASSERT_TRUE(e2e::WaitUntil(wellEmpty, 5000))
        << "awaited the empty well, cell " << filled.toStdString() << " (row,column) still showed something else";
    ASSERT_EQ(image.width(), 246);
    ASSERT_EQ(image.height(), 385);

    ASSERT_TRUE(session.Click(StartX, StartY));
    // The first figure comes with the first tick, in the top two rows.
    ASSERT_TRUE(e2e::WaitUntil(
        [&] {
            image = session.Grab();
            for (int column = 1; column <= 10; ++column) {
                if (!CellIsEmpty(image, 1, column) || !CellIsEmpty(image, 2, column)) {
                    return true;
                }
            }
            return false;
        },
        5000));

    ASSERT_TRUE(session.Click(DownX, DownY));
    // The dropped figure lies on the floor: some cell of row 23 holds a raised block.
    int landed = 0;
    ASSERT_TRUE(e2e::WaitUntil(
        [&] {
            image = session.Grab();
            for (int column = 1; column <= 10; ++column) {
                if (!CellIsEmpty(image, 23, column)) {
                    landed = column;
                    return true;
                }
            }
            return false;
        },
        3000));
    const QPoint p = CellOrigin(23, landed);
    const QColor core = image.pixelColor(p.x() + 8, p.y() + 8);
    const QColor light = image.pixelColor(p);
    const QColor dark = image.pixelColor(p.x() + Block - 1, p.y() + Block - 1);
    EXPECT_EQ(light, QColor(Light(core.red()), Light(core.green()), Light(core.blue())));
    EXPECT_EQ(dark, QColor(Dark(core.red()), Dark(core.green()), Dark(core.blue())));
    EXPECT_EQ(image.pixelColor(p.x() + 1, p.y() + 1), light);
    EXPECT_EQ(image.pixelColor(p.x() + Block - 2, p.y() + Block - 2), dark);
    // Empty cells elsewhere stay navy.
    EXPECT_TRUE(CellIsEmpty(image, 12, 1));

    // The game is running, so closing asks first; Enter answers Yes.
    ASSERT_TRUE(session.Click(CloseX, CloseY));
    ASSERT_FALSE(session.FindWindow(QStringLiteral("Confirm")).isEmpty());
    ASSERT_TRUE(session.Answer(QStringLiteral("Confirm"), QStringLiteral("Return")));
    ASSERT_TRUE(session.WaitForExit(10000));

    EXPECT_EQ(QFileInfo(session.Folder() + QStringLiteral("/Zelvik.dat")).size(), 1144);
    QFile ini(session.Folder() + QStringLiteral("/Zelvik.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(ini.readAll());
    for (const char* key : {"Left=", "Top=", "Preview=1", "Level=1", "SysTray=0", "BGColor=8388608", "Pointer=1",
                            "BlinkRow=0", "BlockSize=16"}) {
        EXPECT_TRUE(text.contains(QLatin1String(key))) << key << " in\n" << text.toStdString();
    }
}
