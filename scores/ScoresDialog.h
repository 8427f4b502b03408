// The hall-of-fame dialog: shows the ten entries it is given, best first,
// and changes nothing.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "GameWindow.h"

class QKeyEvent;
class QPainter;

namespace zelvik {

class Bevel;
class ScoreGrid;

// Artwork chosen by the caller: the small picture, stretched to 40 x 40, and the glyphs.
struct ScoresArt {
    QPixmap Picture;
    QPixmap OkGlyph;
    QPixmap WorldGlyph;
};

class TfrmScores : public QDialog {
public:
    TfrmScores(QWidget* owner, const ScoresArt& art);

    // Fills grid row 0..9 with the entry of rank row + 1.
    void SetRow(int row, const HallOfFameEntry& entry);

    // Draws one cell of grd: its text from the top-left corner, on the
    // window background, whether the row is selected or not.
    void grdDrawCell(QPainter& painter, int col, int row, const QRect& rect);
    // key is a virtual-key code; only F1 does something: it opens the help file.
    void btnCancelKeyDown(int key);
    // The button leads nowhere; it stays hidden and does nothing.
    void btnHiWorldClick();

    Bevel* Bevel1;
    Bevel* Bevel3;
    QLabel* Label5;
    QLabel* Image1;
    Bevel* Bevel2;
    ScoreGrid* grd;
    QPushButton* btnHiWorld;
    QPushButton* btnCancel;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace zelvik
