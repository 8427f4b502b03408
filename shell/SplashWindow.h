// The borderless title window shown at start-up and from the about box.
#pragma once

#include <QDialog>

class QLabel;

namespace zelvik {

class TfrmSplash : public QDialog {
    Q_OBJECT

public:
    explicit TfrmSplash(QWidget* parent = nullptr);

    QLabel* imgSpl = nullptr;

    // Closes the window; works shown modally or not.
    void imgSplClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace zelvik
