#include "ShellOpen.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <utility>

namespace zelvik {

namespace {

ShellOpenHook& OpenHook()
{
    static ShellOpenHook hook;
    return hook;
}

BuiltInHelp& BuiltIn()
{
    static BuiltInHelp show;
    return show;
}

void Open(const QUrl& url)
{
    if (const ShellOpenHook& hook = OpenHook()) {
        hook(url);
        return;
    }
    // The result is of no use: a desktop without a viewer simply shows nothing.
    (void)QDesktopServices::openUrl(url);
}

}  // namespace

void OpenHelpFile()
{
    // By bare name, in every window of this game: whatever folder the process
    // was started in is where the help file is looked for.
    const QFileInfo file(QDir::current().filePath(QString::fromLatin1(HelpFileName)));
    if (file.isFile()) {
        Open(QUrl::fromLocalFile(file.absoluteFilePath()));
    } else if (const BuiltInHelp& show = BuiltIn()) {
        show();
    }
}

void SetBuiltInHelp(BuiltInHelp show)
{
    BuiltIn() = std::move(show);
}

void OpenWebPage(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        return;
    }
    Open(url);
}

void SetShellOpenHook(ShellOpenHook hook)
{
    OpenHook() = std::move(hook);
}

}  // namespace zelvik
