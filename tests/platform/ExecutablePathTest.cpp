#include "ExecutablePath.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <filesystem>

namespace zelvik {
namespace {

// Known before the application object exists, the same folder Qt names once it does.
TEST(ExecutableFolder, IsTheRunningProgramsFolder)
{
    const std::filesystem::path expected = QDir(QCoreApplication::applicationDirPath()).canonicalPath().toStdString();
    EXPECT_EQ(ExecutableFolder(nullptr), expected);
    EXPECT_EQ(ExecutableFolder("some/other/name"), expected);
}

}  // namespace
}  // namespace zelvik
