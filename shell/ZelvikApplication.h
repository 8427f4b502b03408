// The application object. Qt cannot carry a C++ exception through its event
// loop, so an exception that escapes an event handler is caught where events
// are dispatched and shown in an error box; the program then goes on.
#pragma once

#include <QApplication>
#include <exception>

namespace zelvik {

class ZelvikApplication : public QApplication {
public:
    ZelvikApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The general error report: an "Error" box with the exception's text.
    static void ReportException(const std::exception& error);
};

}  // namespace zelvik
