#include "DialogWindow.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <cstdlib>
#include <optional>

#include "FormStyle.h"
#include "PlatformChoice.h"
#include "WindowFrame.h"
#include "X11Desktop.h"

namespace zelvik {

namespace {

// The frame the desktop drew around the last dialog: the next one is
// centred by it before it is shown.
std::optional<QMargins>& LearnedFrame()
{
    static std::optional<QMargins> frame;
    return frame;
}

// The corner of the frame that puts the framed dialog in the middle of the
// work area of its owner's screen.
std::optional<QPoint> CentredCorner(const QWidget* dialog, const QMargins& frame)
{
    const QWidget* owner = dialog->parentWidget();
    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return std::nullopt;
    }
    const QRect area = screen->availableGeometry();
    const QSize framed = dialog->size().grownBy(frame);
    return QPoint(area.x() + (area.width() - framed.width()) / 2, area.y() + (area.height() - framed.height()) / 2);
}

class GameDialogStyle : public QObject {
public:
    GameDialogStyle(QDialog* dialog, TitleButtons buttons) : QObject(dialog), dialog_(dialog), buttons_(buttons)
    {
        look_.setInterval(40);
        connect(&look_, &QTimer::timeout, this, [this] { LookForFrame(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == dialog_ && event->type() == QEvent::Show && !event->spontaneous()) {
            // Set once the native window exists and before it is mapped.
            AskForTitleButtons(dialog_->winId(), buttons_ == TitleButtons::Close);
            // The frame the last dialog was drawn with, or the one the
            // game's window was; before any was drawn, the one the desktop
            // says it will draw, or none, with the frame's corner asked for.
            const std::optional<QMargins> frame = LearnedFrame() ? LearnedFrame() : LastDrawnFrame();
            const std::optional<QMargins> expected = frame ? frame : NewWindowFrameExtents();
            // Without one the client area is placed there, and the frame's
            // corner is known only once the frame is reported.
            if (const std::optional<QPoint> corner = CentredCorner(dialog_, expected.value_or(QMargins()))) {
                MoveFrameTo(dialog_, *corner, expected.value_or(QMargins()));
                askedCorner_ = expected ? corner : std::nullopt;
            }
            since_.start();
            look_.start();
        } else if (watched == dialog_ && event->type() == QEvent::WindowStateChange && dialog_->isMinimized()) {
            // A desktop that offers minimize all the same: the box comes
            // back at once, since the game waits on it and could not be
            // reached while it is away.
            QTimer::singleShot(0, dialog_, [dialog = dialog_] {
                if (dialog->isVisible() && dialog->isMinimized()) {
                    dialog->setWindowState(dialog->windowState() & ~Qt::WindowMinimized);
                    dialog->raise();
                    dialog->activateWindow();
                }
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Once the desktop has drawn the frame: centred by it, if the one
    // assumed was another.
    void LookForFrame()
    {
        if (!dialog_->isVisible() || since_.hasExpired(3000)) {
            look_.stop();
            return;
        }
        const std::optional<QMargins> frame = DrawnFrame(dialog_, askedCorner_);
        if (!frame) {
            return;
        }
        look_.stop();
        LearnedFrame() = frame;
        if (!WindowPlacesKnown()) {
            return;
        }
        const std::optional<QPoint> corner = CentredCorner(dialog_, *frame);
        const QPoint standing = FrameCorner(dialog_, *frame);
        if (corner && (std::abs(corner->x() - standing.x()) > 1 || std::abs(corner->y() - standing.y()) > 1)) {
            MoveFrameTo(dialog_, *corner, *frame);
            askedCorner_ = corner;
        }
    }

    QDialog* dialog_;
    TitleButtons buttons_;
    QTimer look_;
    QElapsedTimer since_;
    std::optional<QPoint> askedCorner_;
};

}  // namespace

void MakeGameDialog(QDialog* dialog, TitleButtons buttons)
{
    // A dialog of its parent: the desktop keeps it above the game's window
    // and frames it as a dialog, with the caption in its title bar.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (buttons == TitleButtons::Close) {
        flags |= Qt::WindowCloseButtonHint;
    }
    dialog->setWindowFlags(flags);
    dialog->installEventFilter(new GameDialogStyle(dialog, buttons));
}

void SetUpGameDialog(QDialog* dialog, const QString& caption, const QSize& clientSize)
{
    MakeGameDialog(dialog, TitleButtons::None);
    dialog->setModal(true);
    dialog->setWindowTitle(caption);
    dialog->setFont(ArialFont(11));
    dialog->setFixedSize(clientSize);
}

}  // namespace zelvik
