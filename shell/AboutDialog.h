// The help box: the keys, the bonus points, the version, the credits and a
// picture that leads to the home page. The caller sets lVersion and runs
// exec().
#pragma once

#include <QDialog>
#include <QLabel>
#include <array>

class QPushButton;

namespace zelvik {

class TfrmAbout : public QDialog {
    Q_OBJECT

public:
    explicit TfrmAbout(QWidget* owner);

    QLabel* lVersion;
    QLabel *Image1, *Image2;
    QPushButton* btnCancel;

    // One row of the key and bonus lists: the text with its dotted leader and
    // what it means.
    struct Line {
        QLabel* Left;
        QLabel* Right;
    };
    std::array<Line, 8> KeyLines;
    // The "[F1]" line; a click on it opens the help as F1 does.
    const Line& HelpLine() const { return KeyLines[4]; }
    std::array<Line, 3> BonusLines;

    // F1 (a virtual-key code) opens the help file.
    void btnCancelKeyDown(int key);
    // Opens the home page.
    void Image2Click();
    // Shows the splash window until its picture is clicked.
    void Image1DblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace zelvik
