#include <QSessionManager>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "DataFolder.h"
#include "HelpWindow.h"
#include "MainWindow.h"
#include "PlatformChoice.h"
#include "ScreenPlacement.h"
#include "ShellOpen.h"
#include "ZelvikApplication.h"

namespace {

int Run(int argc, char** argv)
{
    zelvik::RequestPreferredPlatform(argc, argv);
    zelvik::UseWholeScaleFactors();
    zelvik::ZelvikApplication app(argc, argv);
    zelvik::ForgetPlatformRequest();
    QGuiApplication::setDesktopFileName(QString::fromLatin1(zelvik::DesktopId));

    // The player's own data folder is named after the program file
    // ("zelvik"), so it is looked up before the title takes the name over.
    QCoreApplication::setApplicationName(QStringLiteral("zelvik"));
    const std::filesystem::path executableFolder = QCoreApplication::applicationDirPath().toStdU16String();
    const std::filesystem::path folder =
        zelvik::ChooseDataFolder(executableFolder, {.UserFolder = zelvik::UserDataFolder});

    // The application's title; a display name would be appended to every caption.
    QCoreApplication::setApplicationName(QStringLiteral("Zelvik '2000"));
    // Without a help file in the working folder, F1 shows the built-in help.
    zelvik::SetBuiltInHelp([folder] { zelvik::ShowHelpWindow(folder); });

    zelvik::TfrmZelvik frmZelvik(folder);
    bool started = true;
    try {
        started = frmZelvik.FormCreate();
    } catch (const std::exception& error) {
        // As in any other handler: report, then show the window all the same.
        zelvik::ZelvikApplication::ReportException(error);
    }
    if (!started) {
        return 0;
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
