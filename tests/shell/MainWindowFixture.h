// A real main window started in a temporary folder, with message boxes
// and the new-record dialog scripted.
#pragma once

#include <gtest/gtest.h>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "MainWindow.h"
#include "MessageBoxes.h"
#include "NotifyArea.h"
#include "SpeedButton.h"

namespace zelvik::test {

// Gives a test its own folder, a window started in it and a record of the message boxes. SetUp
// installs the hooks before a test can call Start, so even boxes raised during start-up are caught
// and answered with the current value of answer. Files must be written before Start if the
// start-up is to see them. TearDown undoes the global overrides, so no test affects the next.
struct ShownBox {
    MessageBoxKind Kind;
    QString Caption;
    QString Text;
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SetMessageBoxHook([this](MessageBoxKind kind, const QString& caption, const QString& text) {
            boxes.push_back({kind, caption, text});
            return answer;
        });
        NotifyArea::OverrideAvailability(false);
    }

    void TearDown() override
    {
        // The window goes first, while the hook is still in place, so that a box raised on its way
        // out is not a real one.
        window.reset();
        SetMessageBoxHook({});
        NotifyArea::OverrideAvailability(std::nullopt);
    }

    std::filesystem::path Folder() const { return dir.path().toStdString(); }
    QString PathOf(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    void WriteFile(const char* name, const QByteArray& content)
    {
        QFile file(PathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QByteArray ReadFile(const char* name) const
    {
        QFile file(PathOf(name));
        // A missing file and an empty one both give an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Creates the window (no splash wait) and runs its start-up; returns
    // what FormCreate said.
    bool Start(int briefLeavingMilliseconds = MainWindowTimes().BriefLeavingMilliseconds)
    {
        window = std::make_unique<TfrmZelvik>(Folder(), MainWindowTimes{0, briefLeavingMilliseconds});
        return window->FormCreate();
    }

    // Drops figures in the middle until the game is over.
    void PlayToGameOver()
    {
        // The start button is enabled again once the game is over; the limit of 200 keeps a game
        // that never ends from looping forever.
        for (int i = 0; i < 200 && !window->sbtStart->isEnabled(); ++i) {
            window->Engine.Timer1Timer();
            if (window->sbtDown->isEnabled()) {
                window->sbtDown->click();
            }
        }
        ASSERT_TRUE(window->sbtStart->isEnabled()) << "the game did not end";
    }

    QTemporaryDir dir;
    std::unique_ptr<TfrmZelvik> window;
    std::vector<ShownBox> boxes;
    bool answer = true;
};

}  // namespace zelvik::test
