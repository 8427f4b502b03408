// Placeholder until the new-record dialog lands.
#pragma once
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
namespace zelvik {
struct HiScoreArt { QPixmap Picture; QPixmap SaveGlyph; QPixmap CloseGlyph; QPixmap WorldGlyph; };
class TfrmHiScore : public QDialog {
public:
    TfrmHiScore(QWidget* owner, const HiScoreArt&, const QString&) : QDialog(owner),
        lblScore(new QLabel(this)), edName(new QLineEdit(this)), edQuote(new QLineEdit(this)) {}
    QLabel* lblScore; QLineEdit* edName; QLineEdit* edQuote;
};
}
