// Helpers for driving the game's dialogs in tests: modal runs that cannot
// hang, accelerators, a help file that is "opened" into a list, and a check
// that texts fit.
#pragma once

#include <gtest/gtest.h>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <vector>

#include "ShellOpen.h"

namespace zelvik {

// Runs the dialog modally and does `action` inside its loop; -1 when the
// action did not close it within five seconds.
inline int RunModal(QDialog& dialog, const std::function<void()>& action)
{
    QTimer::singleShot(0, &dialog, action);
    QTimer::singleShot(5000, &dialog, [&dialog] { dialog.done(-1); });
    return dialog.exec();
}

// Accelerators reach only the active window.
inline void PressInActiveWindow(QWidget& window, QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        ADD_FAILURE() << "the dialog did not become active";
        return;
    }
    QTest::keyClick(target, key, modifiers);
}

// A current folder with "Zelvik.hlp" in it, and the desktop replaced by a
// list of the addresses it was asked to open.
class ShellOpenRecorder : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder_.path()));
        QFile help(folder_.filePath(QStringLiteral("Zelvik.hlp")));
        ASSERT_TRUE(help.open(QIODevice::WriteOnly));
        SetShellOpenHook([this](const QUrl& url) { opened_.push_back(url); });
    }
    void TearDown() override
    {
        SetShellOpenHook({});
        QDir::setCurrent(previous_);
    }

    int HelpOpenings() const
    {
        int count = 0;
        for (const QUrl& url : opened_) {
            count += url.isLocalFile() && url.fileName() == QLatin1String("Zelvik.hlp") ? 1 : 0;
        }
        return count;
    }

    QTemporaryDir folder_;
    QString previous_;
    std::vector<QUrl> opened_;
};

// Every label of a dialog shows its whole text (one line unless it wraps)
// and lies inside the client area.
inline void ExpectLabelsFit(const QWidget& dialog)
{
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        const QRect place(label->mapTo(&dialog, QPoint(0, 0)), label->size());
        EXPECT_TRUE(dialog.rect().contains(place)) << label->text().toStdString();
        if (!label->text().isEmpty() && !label->wordWrap()) {
            const QFontMetrics metrics(label->font());
            EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width()) << label->text().toStdString();
            EXPECT_LE(metrics.height(), label->height()) << label->text().toStdString();
        }
    }
}

}  // namespace zelvik
