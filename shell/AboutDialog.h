// Placeholder until the about box lands.
#pragma once
#include <QDialog>
#include <QLabel>
namespace zelvik {
class TfrmAbout : public QDialog {
public:
    explicit TfrmAbout(QWidget* owner) : QDialog(owner), lVersion(new QLabel(this)) {}
    QLabel* lVersion;
};
}
