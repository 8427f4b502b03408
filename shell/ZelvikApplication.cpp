/*
 * Passes each event on to Qt and turns a std::exception that a handler lets out into an error box,
 * after which the event counts as not handled.
 */
#include "ZelvikApplication.h"

#include "MessageBoxes.h"

namespace zelvik {

ZelvikApplication::ZelvikApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ZelvikApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ReportException(error);
    }
    return false;
}

void ZelvikApplication::ReportException(const std::exception& error)
{
    ShowMessageBox(activeWindow(), MessageBoxKind::Error, QString::fromLocal8Bit(error.what()));
}

}  // namespace zelvik
