#include "SplashWindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

#include "Artwork.h"

namespace zelvik {

TfrmSplash::TfrmSplash(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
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

    // Moving now marks the position as chosen, so that showing the dialog
    // does not centre it over its owner instead.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

void TfrmSplash::imgSplClick()
{
    accept();
}

bool TfrmSplash::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == imgSpl && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && imgSpl->rect().contains(mouse->position().toPoint())) {
            imgSplClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace zelvik
