/*
 * Shows ten ranked entries in a grid above a button that closes the window. The constructor builds
 * the grid and gives it a callback that leads to grdDrawCell. SetRow only stores formatted strings
 * in the grid, whose next repaint calls back here to draw them, so rows can be filled before or
 * after the dialog is shown. Keys that reach the dialog go through HandleRecordDialogKey, and what
 * it declines goes to QDialog.
 */
#include "ScoresDialog.h"

#include <QColor>
#include <QFont>
#include <QKeyEvent>
#include <QPainter>

#include "DialogParts.h"
#include "Hints.h"
#include "KeyCodes.h"
#include "ScoreGrid.h"
#include "ShellOpen.h"
#include "SystemColors.h"

namespace zelvik {

namespace {

// How the grid writes a row: the three best in navy bold, the others in black.
struct ScoreCellLook {
    QFont Font;
    QColor Color;
};

// Rows count from 0. The family and weight are replaced, while the size and the rest come from the
// grid's own font.
ScoreCellLook ScoreCellLookFor(const QFont& gridFont, int row)
{
    QFont font = gridFont;
    font.setFamily(QStringLiteral("Arial"));
    const bool podium = row < 3;
    font.setBold(podium);
    return ScoreCellLook{font, podium ? QColor(0, 0, 128) : QColor(0, 0, 0)};
}

}  // namespace

TfrmScores::TfrmScores(QWidget* owner, const ScoresArt& art) : QDialog(owner)
{
    SetUpGameDialog(this, QStringLiteral("We proudly present..."), QSize(433, 284));

    Bevel1 = new Bevel(this, Bevel::Shape::SunkenFrame, QRect(3, 3, 426, 246));
    Label5 = MakeLabel(this, QStringLiteral("Zelvik '2000 Hall Of Fame"), QRect(8, 23, 417, 23),
                       ArialFont(19, true, true, true), QColor(0, 128, 0));
    Bevel3 = new Bevel(this, Bevel::Shape::RaisedFrame, QRect(10, 9, 47, 48));
    Image1 = new QLabel(this);
    Image1->setGeometry(14, 13, 40, 40);
    // Stretches the picture to the 40 x 40 label, whatever its own size.
    Image1->setScaledContents(true);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(art.Picture);
    Bevel2 = new Bevel(this, Bevel::Shape::EtchedTopLine, QRect(8, 64, 413, 3));

    // Ten rows of 16 take 160 of the 165 pixels, and the grid's background shows below them. The
    // last column starts at 101 + 204 + 61 = 366, so 47 of its 64 pixels lie inside the width of
    // 413.
    grd = new ScoreGrid(this, {101, 204, 61, 64}, 10, 16);
    grd->setGeometry(8, 72, 413, 165);
    grd->SetDrawCell(
        [this](QPainter& painter, int col, int row, const QRect& rect) { grdDrawCell(painter, col, row, rect); });

    btnHiWorld = MakeGlyphButton(this, QStringLiteral("&Worldwide Champions"), art.WorldGlyph,
                                 QRect(104, 255, 140, 24));
    btnHiWorld->setToolTip(HintToToolTip(WorldwideChampionsHint));
    btnHiWorld->hide();
    btnCancel = MakeGlyphButton(this, QStringLiteral("&OK"), art.OkGlyph, QRect(184, 255, 65, 24));
    btnCancel->setToolTip(HintToToolTip(QStringLiteral("close the Hall Of Fame")));
    btnCancel->setDefault(true);

    connect(btnCancel, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnHiWorld, &QPushButton::clicked, this, [this] { btnHiWorldClick(); });

    setTabOrder(grd, btnCancel);
    setTabOrder(btnCancel, btnHiWorld);
    // The focus starts on the button, although the grid comes first in the tab order.
    btnCancel->setFocus();
}

// row counts from 0 and must stay below 10, or SetCell throws std::out_of_range.
void TfrmScores::SetRow(int row, const HallOfFameEntry& entry)
{
    // The rank is padded to two characters, so row 0 starts with a space and \"1.\", and row 9
    // with \"10.\". fromStdString reads UTF-8, which the entry's texts therefore have to be.
    grd->SetCell(0, row,
                 QString::asprintf("%2d", row + 1) + QStringLiteral(".  ") + QString::fromStdString(entry.Name));
    grd->SetCell(1, row, QString::fromStdString(entry.Quote));
    grd->SetCell(2, row, QString::number(entry.Score));
    grd->SetCell(3, row, QString::number(entry.Level) + QLatin1Char('.'));
}

// Runs inside the grid's paintEvent between save and restore, so the font and pen set here do not
// carry over to the next cell, and a long text is clipped at the cell's edge.
void TfrmScores::grdDrawCell(QPainter& painter, int col, int row, const QRect& rect)
{
    // Looked up on every call instead of being kept, and painted over the base colour the grid has
    // already laid down.
    const ColorRef background = ResolveColor(SystemColorRef(SystemColor::Window));
    painter.fillRect(rect, QColor(RedOf(background), GreenOf(background), BlueOf(background)));
    const ScoreCellLook look = ScoreCellLookFor(grd->font(), row);
    painter.setFont(look.Font);
    painter.setPen(look.Color);
    // TextSingleLine treats line breaks as spaces, so a quote cannot run on into a second line.
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, grd->Cell(col, row));
}

void TfrmScores::btnCancelKeyDown(int key)
{
    if (key == VkF1) {
        OpenHelpFile();
    }
}

void TfrmScores::btnHiWorldClick() {}

void TfrmScores::keyPressEvent(QKeyEvent* event)
{
    // The grid is listed too, so F1 opens the help from either control in the visible tab order.
    if (!HandleRecordDialogKey(this, event, {grd, btnCancel}, [this](int key) { btnCancelKeyDown(key); })) {
        QDialog::keyPressEvent(event);
    }
}

}  // namespace zelvik
