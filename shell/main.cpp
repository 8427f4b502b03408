#include <QSessionManager>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "DataFolder.h"
#include "ExecutablePath.h"
#include "GameOptions.h"
#include "HelpWindow.h"
#include "Layout.h"
#include "MainWindow.h"
#include "OptionsFile.h"
#include "PlatformChoice.h"
#include "ScreenPlacement.h"
#include "ShellOpen.h"
#include "ZelvikApplication.h"

namespace {

int Run(int argc, char** argv)
{
    if (!zelvik::RequestPreferredPlatform(argc, argv)) {
        return 1;
    }
    // The player's own data folder is named after the program file
    // ("zelvik"), so it is looked up before the title takes the name over.
    QCoreApplication::setApplicationName(QStringLiteral("zelvik"));
    const std::filesystem::path folder = zelvik::ChooseDataFolder(
        zelvik::ExecutableFolder(argc > 0 ? argv[0] : nullptr), {.UserFolder = zelvik::UserDataFolder});
    // Read once: the scale factor is fixed before the application exists,
    // and must leave room for the smallest window the settings lay out, at
    // the stored place; the start-up takes the same record (and reports a
    // file it cannot read, whose defaults are used here).
    zelvik::GameOptions stored;
    const bool readable = zelvik::ReadOptions(folder / "Zelvik.ini", stored);
    {
        const zelvik::WindowLayout smallest = zelvik::LayoutWindow(zelvik::SmallestBlockSize, stored.Pointer,
                                                                   stored.Left, stored.Top);
        zelvik::UseWholeScaleFactors(QSize(smallest.ClientWidth, smallest.ClientHeight),
                                     QPoint(stored.Left, stored.Top));
    }
    zelvik::ZelvikApplication app(argc, argv);
    // What the game asked of Qt is for this process alone: programs it opens
    // (the browser, the help viewer) get the player's own settings.
    zelvik::ForgetPlatformRequest();
    zelvik::RestoreScaleFactorSettings();
    QGuiApplication::setDesktopFileName(QString::fromLatin1(zelvik::DesktopId));

    // The application's title; a display name would be appended to every caption.
    QCoreApplication::setApplicationName(QStringLiteral("Zelvik '2000"));
    // Without a help file in the working folder, F1 shows the built-in help.
    zelvik::SetBuiltInHelp([folder] { zelvik::ShowHelpWindow(folder); });

    zelvik::TfrmZelvik frmZelvik(folder);
    bool started = true;
    try {
        started = frmZelvik.FormCreate(stored, readable);
    } catch (const std::exception& error) {
        // As in any other handler: report, then show the window all the same.
        zelvik::ZelvikApplication::ReportException(error);
    }
    // A start that fails ends, after its message, as a failure: a launcher,
    // a script or a desktop's crash report can tell.
    if (!started) {
        return 1;
    }

    // A desktop session that ends goes through the same close path.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &frmZelvik, [&frmZelvik](QSessionManager& manager) {
        if (!frmZelvik.close()) {
            manager.cancel();
        }
    });

    frmZelvik.show();
    return app.exec();
}

}  // namespace

int main(int argc, char** argv)
{
    // The event loop reports what its handlers throw (ZelvikApplication);
    // what is thrown before it starts or after it ends is said here rather
    // than ending the program without a word.
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zelvik: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "zelvik: an unknown error\n");
    }
    return 1;
}
