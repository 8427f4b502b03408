// Asks the desktop to open a document or a web page. Nothing here reports a
// failure: a missing file or browser leaves everything as it was.
#pragma once

#include <QUrl>
#include <functional>

namespace zelvik {

inline constexpr char HelpFileName[] = "Zelvik.hlp";

// Opens "Zelvik.hlp" from the process's current folder, if it is there;
// otherwise shows the game's built-in help, if one is set.
void OpenHelpFile();

// What OpenHelpFile shows when there is no help file. Empty: nothing.
using BuiltInHelp = std::function<void()>;
void SetBuiltInHelp(BuiltInHelp show);

// Opens an http or https address; any other address is ignored.
void OpenWebPage(const QUrl& url);

// While a hook is set it receives the address instead of the desktop.
// An empty hook restores the desktop.
using ShellOpenHook = std::function<void(const QUrl& url)>;
void SetShellOpenHook(ShellOpenHook hook);

}  // namespace zelvik
