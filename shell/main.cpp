#include <QSessionManager>
#include <filesystem>

#include "MainWindow.h"
#include "ScreenPlacement.h"
#include "ZelvikApplication.h"

int main(int argc, char** argv)
{
    zelvik::UseWholeScaleFactors();
    zelvik::ZelvikApplication app(argc, argv);
    // The application's title; a display name would be appended to every caption.
    QCoreApplication::setApplicationName(QStringLiteral("Zelvik '2000"));

    // The game keeps its files beside its executable.
    const std::filesystem::path folder = QCoreApplication::applicationDirPath().toStdU16String();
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
