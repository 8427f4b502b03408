/*
 * Checks the hall-of-fame dialog in two ways: cell texts and rectangles are asked of the grid,
 * while colours, weight and clipping are measured in pixels. For the latter a test fills rows,
 * renders the grid into an image and lets InkIn count the text pixels of a cell or strip. Amounts
 * of ink are compared and not exact glyphs, which depend on the fonts at hand. The remaining tests
 * send keys and read the dialog's state and the help requests gathered by the fixture.
 */
#include "ScoresDialog.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <array>
#include <ostream>
#include <string>

#include "DialogFixture.h"
#include "ScoreGrid.h"

namespace zelvik::test {
namespace {

// The entries of a freshly made file look like this: 8000 down to 800,
// levels 10 down to 1.
HallOfFameEntry DefaultLike(int row)
{
    // Rows count from 0 but names from 1: row 2 gives Player3, 6400 and level 8. The quote is the
    // same in every row, so that the ink of two rows can be compared.
    return HallOfFameEntry{"Player" + std::to_string(row + 1), "same quote", 8000 - 800 * row,
                           static_cast<std::uint8_t>(10 - row)};
}

void FillDefaultLike(TfrmScores& dialog)
{
    for (int row = 0; row < 10; ++row) {
        dialog.SetRow(row, DefaultLike(row));
    }
}

QImage Render(QWidget* widget)
{
    QImage image(widget->size(), QImage::Format_RGB32);
    // Magenta is neither navy nor grey, so a pixel the widget leaves unpainted makes InkIn report
    // a failure.
    image.fill(Qt::magenta);
    widget->render(&image);
    return image;
}

// Text pixels by their hue: navy ink keeps blue above equal red and green,
// black ink on white gives greys.
struct Ink {
    int Navy = 0;
    int Grey = 0;
    int Total() const { return Navy + Grey; }
    int Left = -1;  // leftmost inked column, -1 for none
};

// Anything that differs from the palette's base colour counts as ink. Columns form the outer loop,
// so the first ink met is the leftmost and Left is set only once.
Ink InkIn(const QImage& image, const QRect& area)
{
    const QRgb background = QApplication::palette().color(QPalette::Base).rgb();
    Ink ink;
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel == background) {
                continue;
            }
            // Smoothed edges keep their hue: navy (0, 0, 128) mixed half and half with white is
            // about (128, 128, 192), still more blue than red and red equal to green. Coloured
            // edges from subpixel smoothing would end in the failure branch.
            if (qBlue(pixel) > qRed(pixel) && qRed(pixel) == qGreen(pixel)) {
                ++ink.Navy;
            } else if (qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel)) {
                ++ink.Grey;
            } else {
                ADD_FAILURE() << "unexpected colour " << std::hex << pixel << " at " << std::dec << x << "," << y;
            }
            if (ink.Left < 0) {
                ink.Left = x;
            }
        }
    }
    return ink;
}

using ScoresDialogTest = DialogTest;

TEST_F(ScoresDialogTest, RowsReadNumberNameQuoteScoreAndLevel)
{
    struct Case {
        int Row;
        HallOfFameEntry Entry;
        std::array<const char*, 4> Cells;
    };
    // Rows count from 0 and are shown from 1, padded to two places, so row 3 reads " 4." and row 9
    // "10.". An empty name still shows its number, and 255 is the highest level a byte holds.
    const Case cases[] = {
        {0, {"Ann", "I'm the king", 8000, 10}, {" 1.  Ann", "I'm the king", "8000", "10."}},
        {3, {"", "", 5600, 7}, {" 4.  ", "", "5600", "7."}},
        {9, {"Zed", "z", 800, 1}, {"10.  Zed", "z", "800", "1."}},
        {5,
         {"J\xc3\xb6rg", "\xc3\xa0 bient\xc3\xb4t", 123456, 255},
         {" 6.  J\xc3\xb6rg", "\xc3\xa0 bient\xc3\xb4t", "123456", "255."}},
    };
    TfrmScores dialog(nullptr, {});
    for (const Case& c : cases) {
        dialog.SetRow(c.Row, c.Entry);
        for (int col = 0; col < 4; ++col) {
            EXPECT_EQ(dialog.grd->Cell(col, c.Row), QString::fromUtf8(c.Cells[static_cast<std::size_t>(col)]))
                << "row " << c.Row << ", column " << col;
        }
    }
}

TEST_F(ScoresDialogTest, GridIsFourFixedColumnsOfTenRowsFromTheTopLeft)
{
    TfrmScores dialog(nullptr, {});
    // Ten rows of 16 pixels take 160 of the 165, which leaves a strip of five below. The last
    // column ends at 366 + 64 = 430, beyond the grid's own width of 413.
    EXPECT_EQ(dialog.grd->geometry(), QRect(8, 72, 413, 165));
    EXPECT_EQ(dialog.grd->CellRect(0, 0), QRect(0, 0, 101, 16));
    EXPECT_EQ(dialog.grd->CellRect(1, 0), QRect(101, 0, 204, 16));
    EXPECT_EQ(dialog.grd->CellRect(2, 4), QRect(305, 64, 61, 16));
    EXPECT_EQ(dialog.grd->CellRect(3, 9), QRect(366, 144, 64, 16));
}

TEST_F(ScoresDialogTest, BestThreeRowsAreNavyBoldTheOthersBlack)
{
    TfrmScores dialog(nullptr, {});
    FillDefaultLike(dialog);
    const QImage image = Render(dialog.grd);

    for (int row = 0; row < 10; ++row) {
        SCOPED_TRACE(::testing::Message() << "row " << row);
        // The strip spans the whole row, so a single cell in the wrong colour is enough to fail
        // it.
        const Ink ink = InkIn(image, QRect(0, row * 16, 413, 16));
        EXPECT_GT(ink.Total(), 0);
        if (row < 3) {
            EXPECT_EQ(ink.Grey, 0);
        } else {
            EXPECT_EQ(ink.Navy, 0);
        }
    }
    // The same quote takes more ink in bold.
    const Ink third = InkIn(image, dialog.grd->CellRect(1, 2));
    // Rows 2 and 3 are the last bold and the first plain one, with the same quote. Bold must give
    // over a tenth more ink, so a stray pixel does not decide it.
    const Ink fourth = InkIn(image, dialog.grd->CellRect(1, 3));
    EXPECT_GT(third.Total(), fourth.Total() * 11 / 10);
    // Nothing is drawn below the last row.
    EXPECT_EQ(InkIn(image, QRect(0, 160, 413, 5)).Total(), 0);
}

TEST_F(ScoresDialogTest, TextStartsAtTheCellsLeftEdge)
{
    TfrmScores dialog(nullptr, {});
    FillDefaultLike(dialog);
    const QImage image = Render(dialog.grd);

    for (int row : {0, 5}) {
        const QRect score = dialog.grd->CellRect(2, row);
        const QRect quote = dialog.grd->CellRect(1, row);
        // Row 0 is bold and row 5 plain. One empty column is allowed before the first ink: a score
        // may start at x 305 or 306.
        EXPECT_LE(InkIn(image, score).Left, score.left() + 1) << "row " << row;
        EXPECT_LE(InkIn(image, quote).Left, quote.left() + 1) << "row " << row;
    }
}

TEST_F(ScoresDialogTest, LongNameIsCoveredByTheNextCell)
{
    TfrmScores dialog(nullptr, {});
    FillDefaultLike(dialog);
    // The quote is empty, so any ink found in its cell must have run over from the name.
    dialog.SetRow(0, {"WWWWWWWWWWWWWWWWWWWW", "", 8000, 10});
    const QImage image = Render(dialog.grd);

    const QRect name = dialog.grd->CellRect(0, 0);
    const QRect quote = dialog.grd->CellRect(1, 0);
    // The last five columns of the name cell must hold ink; otherwise the name would be too short
    // to show whether it is cut off.
    EXPECT_GT(InkIn(image, QRect(name.right() - 4, name.top(), 5, name.height())).Total(), 0);
    EXPECT_EQ(InkIn(image, quote).Total(), 0);
}

struct MarkupCase {
    const char* name;
    int col;
    HallOfFameEntry marked;
    HallOfFameEntry bare;  // the same without its tags
};

void PrintTo(const MarkupCase& c, std::ostream* out)
{
    *out << c.name;
}

// Joins the parameter to the existing fixture, as DialogTest is already a gtest Test.
class ScoresMarkupTest : public DialogTest, public ::testing::WithParamInterface<MarkupCase> {};

// Names and quotes come from the file as the players typed them; markup in
// them is shown as the characters it is made of, never obeyed.
TEST_P(ScoresMarkupTest, ShowsAsTyped)
{
    TfrmScores marked(nullptr, {});
    // Row 5 lies outside the best three, so both texts are drawn in plain type.
    marked.SetRow(5, GetParam().marked);
    TfrmScores bare(nullptr, {});
    bare.SetRow(5, GetParam().bare);
    const QRect cell = marked.grd->CellRect(GetParam().col, 5);

    // The tags take room of their own: far more ink than the bare word,
    // which an underline or bold type would not come near.
    const Ink withTags = InkIn(Render(marked.grd), cell);
    const Ink without = InkIn(Render(bare.grd), cell);
    // Asks for over half as much ink again. In the name cell both sides also carry the row's "
    // 6.", which makes the tags' share smaller than ten characters against three suggests.
    EXPECT_GT(withTags.Total(), without.Total() * 3 / 2) << withTags.Total() << " vs " << without.Total();
}

// The column picks the cell that holds the markup, and the other text stays empty.
INSTANTIATE_TEST_SUITE_P(
    Cells, ScoresMarkupTest,
    ::testing::Values(MarkupCase{"UnderlinedName", 0, {"<u>Eve</u>", "", 8000, 10}, {"Eve", "", 8000, 10}},
                      MarkupCase{"BoldQuote", 1, {"", "<b>Wow</b>", 8000, 10}, {"", "Wow", 8000, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScoresDialogTest, OpensOnOkWithTheWorldButtonHidden)
{
    TfrmScores dialog(nullptr, {});
    dialog.show();
    EXPECT_EQ(dialog.focusWidget(), dialog.btnCancel);
    EXPECT_FALSE(dialog.btnHiWorld->isVisible());
    EXPECT_FALSE(dialog.btnHiWorld->toolTip().isEmpty());
}

TEST_F(ScoresDialogTest, EnterClosesEscapeDoesNot)
{
    TfrmScores dialog(nullptr, {});
    dialog.show();
    for (QWidget* target :
         {static_cast<QWidget*>(&dialog), static_cast<QWidget*>(dialog.grd), static_cast<QWidget*>(dialog.btnCancel)}) {
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible()) << target->metaObject()->className();
    }

    // The same dialog serves again, as Escape has left it open. Return is sent to the grid and not
    // to a button, and the result is Accepted although the button is called btnCancel.
    dialog.grd->setFocus();
    QTest::keyClick(dialog.grd, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ScoresDialogTest, F1OpensTheHelpFile)
{
    TfrmScores dialog(nullptr, {});
    dialog.show();
    for (QWidget* target :
         {static_cast<QWidget*>(&dialog), static_cast<QWidget*>(dialog.grd), static_cast<QWidget*>(dialog.btnCancel)}) {
        SCOPED_TRACE(target->metaObject()->className());
        // Emptied for each target, so exactly one request must come from this press.
        Opened.clear();
        target->setFocus();
        QTest::keyClick(target, Qt::Key_F1);
        ASSERT_EQ(Opened.size(), 1u);
        EXPECT_EQ(Opened[0].fileName(), QStringLiteral("Zelvik.hlp"));
        EXPECT_TRUE(dialog.isVisible());
    }
}

}  // namespace
}  // namespace zelvik::test
