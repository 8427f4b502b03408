/*
 * Builds a frameless dialog of fixed size, a red panel with the picture laid 3 pixels inside it so
 * that a red border shows, and closes it as accepted on a left click, which an event filter on the
 * picture catches.
 */
#include "SplashWindow.h"

#include <QLabel>
#include <QMouseEvent>

#include "Artwork.h"
#include "FormStyle.h"

namespace zelvik {

TfrmSplash::TfrmSplash(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setFixedSize(406, 106);

    auto* panel = new QWidget(this);
    panel->setGeometry(0, 0, 406, 106);
    QPalette red = panel->palette();
    red.setColor(QPalette::Window, QColor(255, 0, 0));
    panel->setPalette(red);
    panel->setAutoFillBackground(true);

    imgSpl = new QLabel(panel);
    imgSpl->setGeometry(3, 3, 400, 100);
    imgSpl->setPixmap(SplashPicture());
    imgSpl->installEventFilter(this);

    CentreOnScreen(this);
}

void TfrmSplash::imgSplClick()
{
    accept();
}

bool TfrmSplash::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == imgSpl && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The release must fall inside the label: a button pressed on the picture but let go
        // outside it does not close the window.
        if (mouse->button() == Qt::LeftButton && imgSpl->rect().contains(mouse->position().toPoint())) {
            imgSplClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace zelvik
