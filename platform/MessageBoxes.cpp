/*
 * Builds and runs modal message boxes whose icon, caption and buttons follow from the kind alone.
 * ShowMessageBox gives a set hook the first say; otherwise it runs the box from CreateMessageBox
 * and turns the clicked button into a bool. The hook lives in one static shared by the whole
 * process, so it stays in force until it is replaced.
 */
#include "MessageBoxes.h"

#include "DialogWindow.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <utility>

namespace zelvik {

namespace {

MessageBoxHook& BoxHook()
{
    static MessageBoxHook hook;
    return hook;
}

QMessageBox::Icon IconOf(MessageBoxKind kind)
{
    switch (kind) {
    case MessageBoxKind::Error:
        return QMessageBox::Critical;
    case MessageBoxKind::Information:
        return QMessageBox::Information;
    case MessageBoxKind::Confirm:
        return QMessageBox::Question;
    case MessageBoxKind::Plain:
        break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

QString MessageBoxCaption(MessageBoxKind kind)
{
    switch (kind) {
    case MessageBoxKind::Error:
        return QStringLiteral("Error");
    case MessageBoxKind::Information:
        return QStringLiteral("Information");
    case MessageBoxKind::Confirm:
        return QStringLiteral("Confirm");
    case MessageBoxKind::Plain:
        break;
    }
    return QCoreApplication::applicationName();
}

std::unique_ptr<QMessageBox> CreateMessageBox(QWidget* parent, MessageBoxKind kind, const QString& text)
{
    // NoButton leaves the box empty, so it has just the buttons added below.
    auto box = std::make_unique<QMessageBox>(IconOf(kind), MessageBoxCaption(kind), text, QMessageBox::NoButton,
                                             parent);
    MakeGameDialog(box.get(), TitleButtons::Close);
    // Our own button texts: the standard buttons would be translated and
    // would lose the accelerators the game's boxes have.
    if (kind == MessageBoxKind::Confirm) {
        QPushButton* yes = box->addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
        QPushButton* no = box->addButton(QStringLiteral("&No"), QMessageBox::NoRole);
        box->setDefaultButton(yes);
        // Escape or closing the box counts as No, so a dismissed question never reads as consent.
        box->setEscapeButton(no);
    } else {
        QPushButton* ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box->setDefaultButton(ok);
        box->setEscapeButton(ok);
    }
    return box;
}

bool ShowMessageBox(QWidget* parent, MessageBoxKind kind, const QString& text)
{
    if (const MessageBoxHook& hook = BoxHook()) {
        return hook(kind, MessageBoxCaption(kind), text);
    }
    std::unique_ptr<QMessageBox> owned = CreateMessageBox(parent, kind, text);
    // The parent owns the box too and may delete it during exec(); this pointer then turns null,
    // whereas the unique_ptr would still hold the old address.
    const QPointer<QMessageBox> box = owned.get();
    owned->exec();
    if (box == nullptr) {
        // The parent went away while the box was open and took it along.
        (void)owned.release();
        // With no button left to ask, a Confirm counts as No and the other kinds return true as
        // usual.
        return kind != MessageBoxKind::Confirm;
    }
    if (kind != MessageBoxKind::Confirm) {
        return true;
    }
    // The role is compared because exec() returns no standard button code for buttons added with
    // custom texts.
    return box->buttonRole(box->clickedButton()) == QMessageBox::YesRole;
}

void SetMessageBoxHook(MessageBoxHook hook)
{
    BoxHook() = std::move(hook);
}

}  // namespace zelvik
