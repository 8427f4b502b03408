// The one window style of the game's dialogs and message boxes: a dialog of
// the game's window that every desktop frames as its own dialogs, with a
// title bar that shows the caption and moves the box.
#pragma once

#include <QDialog>
#include <QSize>
#include <QString>

namespace zelvik {

enum class TitleButtons {
    None,   // the dialogs: only the caption
    Close,  // the message boxes: close, which gives the box's safe answer
};

// Makes the dialog one of its parent's (modal where it is modal), asks the
// desktop for no title-bar buttons beyond the given ones (a minimized box
// would take the game with it; one minimized all the same comes back at
// once), and centres it on its screen's work area by
// its whole frame, again once the desktop has drawn the frame. A close
// button that a desktop adds all the same rejects the dialog.
void MakeGameDialog(QDialog* dialog, TitleButtons buttons);

// The game's dialogs: caption, fixed client size, modal, Arial 11 pixels,
// only the caption in the title bar.
void SetUpGameDialog(QDialog* dialog, const QString& caption, const QSize& clientSize);

}  // namespace zelvik
