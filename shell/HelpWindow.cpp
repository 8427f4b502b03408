/*
 * Builds a help window around a text browser and reuses it while it exists. ShowHelpWindow and
 * OpenHelpWindow share one guarded pointer, which turns null by itself when the window is
 * destroyed. The page is filled in once, at construction, so a later call with another folder
 * leaves an existing window's text as it was.
 */
#include "HelpWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "Artwork.h"

namespace zelvik {

namespace {

QPointer<HelpWindow>& Current()
{
    static QPointer<HelpWindow> window;
    return window;
}

}  // namespace

QString HelpHtml(const std::filesystem::path& dataFolder)
{
    QFile file(QStringLiteral(":/help/index.html"));
    if (!file.open(QIODevice::ReadOnly)) {
        // An unreadable resource gives a blank page, not an error.
        return {};
    }
    QString html = QString::fromUtf8(file.readAll());
    const QString folder = QDir::toNativeSeparators(QString::fromStdU16String(dataFolder.u16string()));
    // Escaped because the path lands in markup: the ampersand in a folder named R&D must show as
    // text.
    return html.replace(QStringLiteral("@DATA_FOLDER@"), folder.toHtmlEscaped());
}

HelpWindow::HelpWindow(const std::filesystem::path& dataFolder, QWidget* owner)
    : QWidget(owner, Qt::Window), browser_(new QTextBrowser(this))
{
    setWindowTitle(QStringLiteral("Zelvik '2000 Help"));
    // Closing destroys the window, so the next ShowHelpWindow builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    // The game ends when its main window closes, whether help is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Opened from the main window it has no owner to take the icon from.
    setWindowIcon(AppIcon());
    // Closed from the keyboard as a desktop's help viewer is.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    browser_->setOpenExternalLinks(true);
    browser_->setHtml(HelpHtml(dataFolder));
    resize(560, 620);
}

void ShowHelpWindow(const std::filesystem::path& dataFolder)
{
    QPointer<HelpWindow>& window = Current();
    QWidget* owner = QApplication::activeModalWidget();
    // Help opened without an owner and asked for again from a modal dialog is rebuilt as that
    // dialog's child; the delete nulls the pointer, so the next test creates it.
    if (window && window->parentWidget() != owner) {
        delete window.data();
    }
    if (!window) {
        window = new HelpWindow(dataFolder, owner);
        if (owner == nullptr) {
            // Without a parent to destroy it, a window still open is deleted when the application
            // quits.
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, window.data(), &QObject::deleteLater);
        }
    }
    window->show();
    window->raise();
    window->activateWindow();
}

HelpWindow* OpenHelpWindow()
{
    return Current().data();
}

}  // namespace zelvik
