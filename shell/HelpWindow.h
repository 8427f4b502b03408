// The game's own help: a window with the rules, keys, points, options and
// files, compiled into the program so that it needs no viewer.
#pragma once

#include <QString>
#include <QWidget>
#include <filesystem>

class QTextBrowser;

namespace zelvik {

class HelpWindow : public QWidget {
    Q_OBJECT

public:
    // `dataFolder` is named in the help as the folder of the game's files.
    HelpWindow(const std::filesystem::path& dataFolder, QWidget* owner);

    QTextBrowser* Browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};

// The help's text as HTML, with the data folder filled in.
QString HelpHtml(const std::filesystem::path& dataFolder);

// Shows the one help window, raised and active. While a modal dialog is
// open the window belongs to it, so that it is not blocked by it.
void ShowHelpWindow(const std::filesystem::path& dataFolder);

// The help window while it is open, else null.
HelpWindow* OpenHelpWindow();

}  // namespace zelvik
