// For the record dialogs: a temporary current folder holding a help file,
// and hooks that catch the help file and every message box, so nothing real
// pops up or opens.
#pragma once

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <vector>

#include "MessageBoxes.h"
#include "ShellOpen.h"

namespace zelvik::test {

struct ShownMessage {
    MessageBoxKind Kind;
    QString Text;
};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        previousFolder_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(Folder.path()));
        QFile help(Folder.filePath(QStringLiteral("Zelvik.hlp")));
        ASSERT_TRUE(help.open(QIODevice::WriteOnly));
        SetShellOpenHook([this](const QUrl& url) { Opened.push_back(url); });
        SetMessageBoxHook([this](MessageBoxKind kind, const QString&, const QString& text) {
            Messages.push_back({kind, text});
            return true;
        });
    }

    void TearDown() override
    {
        SetShellOpenHook({});
        SetMessageBoxHook({});
        QDir::setCurrent(previousFolder_);
    }

    QTemporaryDir Folder;
    std::vector<QUrl> Opened;
    std::vector<ShownMessage> Messages;

private:
    QString previousFolder_;
};

}  // namespace zelvik::test
