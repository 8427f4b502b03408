// The new-record dialog: congratulates the player, takes a name and a quote
// for the hall of fame and can save a picture of itself. It stores nothing;
// the caller reads edName and edQuote once it has closed.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QString>

class QKeyEvent;

namespace zelvik {

class Bevel;

// Artwork chosen by the caller: the 100 x 155 picture and the button glyphs.
struct HiScoreArt {
    QPixmap Picture;
    QPixmap SaveGlyph;
    QPixmap CloseGlyph;
    QPixmap WorldGlyph;
};

class TfrmHiScore : public QDialog {
public:
    // screenshotPath is where sbtSaveClick writes the picture of the dialog.
    TfrmHiScore(QWidget* owner, const HiScoreArt& art, const QString& screenshotPath);

    Bevel* Bevel1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label5;
    Bevel* Bevel2;
    QLabel* lblScore;
    Bevel* Bevel3;
    QLabel* Image1;
    QLabel* Label3;
    QLineEdit* edName;
    QLabel* Label4;
    QLineEdit* edQuote;
    QPushButton* sbtWorld;
    QPushButton* sbtSave;
    QPushButton* btnOK;

    // key is a virtual-key code; only F1 does something: it opens the help file.
    void btnOKKeyDown(int key);
    // Saves the dialog as it looks now as a 16-colour bitmap at the
    // screenshot path and says so. A failed save throws BitmapSaveError
    // and shows nothing.
    void sbtSaveClick();
    // The button leads nowhere; it stays hidden and does nothing.
    void sbtWorldClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString screenshotPath_;
};

}  // namespace zelvik
