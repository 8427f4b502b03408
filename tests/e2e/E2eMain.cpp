#include <gtest/gtest.h>
#include <QGuiApplication>
#include <iostream>

#include "E2eSession.h"

namespace {

// At each failure, what the display showed then, kept beside the build, so
// that a red run on a machine nobody can look at can still be read.
// (GoogleTest holds its lock while it reports a failure: nothing here may
// ask it which test runs.)
class ScreenshotAtFailure : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& test) override
    {
        e2e::SetEvidenceTest(QString::fromUtf8(test.test_suite_name()) + QLatin1Char('.') +
                             QString::fromUtf8(test.name()));
    }
    void OnTestPartResult(const testing::TestPartResult& result) override
    {
        if (result.failed()) {
            std::cout << "  the display at this failure: " << e2e::KeepScreenshot().toStdString() << std::endl;
        }
    }
};

}  // namespace

// The tests grab the screen through Qt, so they need a GUI application on
// the X display that xvfb-run provides.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ScreenshotAtFailure);
    return RUN_ALL_TESTS();
}
