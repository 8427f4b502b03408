#include "FormStyle.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

namespace zelvik {

QFont ArialFont(int pixelSize, bool bold, bool italic, bool underline)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

void CentreOnScreen(QWidget* window)
{
    const QWidget* owner = window->parentWidget();
    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    window->move(area.x() + (area.width() - window->width()) / 2, area.y() + (area.height() - window->height()) / 2);
}

namespace {

// Window managers that draw their own buttons whatever a window asks for
// (minimize and maximize on a tool window) leave them off a window whose
// type is a toolbar; the type is set once the window exists, before it is
// mapped. Other platforms ignore the attribute.
class ToolWindowType : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            static_cast<QWidget*>(watched)->setAttribute(Qt::WA_X11NetWmWindowTypeToolBar);
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void OfferOnlyClose(QWidget* window)
{
    window->installEventFilter(new ToolWindowType(window));
}

void SetUpToolDialog(QDialog* dialog, const QString& caption, const QSize& clientSize)
{
    // Only a title: no minimize, maximize or close button.
    dialog->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    OfferOnlyClose(dialog);
    dialog->setModal(true);
    dialog->setWindowTitle(caption);
    dialog->setFont(ArialFont(11));
    dialog->setFixedSize(clientSize);
    CentreOnScreen(dialog);
}

}  // namespace zelvik
