// Placeholder until the hall-of-fame dialog lands.
#pragma once
#include <QDialog>
#include <QPixmap>
#include "GameWindow.h"
namespace zelvik {
struct ScoresArt { QPixmap Picture; QPixmap OkGlyph; QPixmap WorldGlyph; };
class TfrmScores : public QDialog {
public:
    TfrmScores(QWidget* owner, const ScoresArt&) : QDialog(owner) {}
    void SetRow(int, const HallOfFameEntry&) {}
};
}
