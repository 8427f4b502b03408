// TTraybar: one icon in the notification area with a tip, turning clicks on
// it into events. It knows nothing of the game; its owner fills in Icon and
// Hint and decides when the icon is shown.
#pragma once

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "NotifyArea.h"

namespace zelvik {

class TTraybar : public QObject {
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void(TTraybar* sender)>;

    // The message number under which the shell reports mouse actions.
    static constexpr int CallbackMessage = 2048;
    static constexpr int WmLButtonDown = NotifyArea::LButtonDown;
    static constexpr int WmLButtonDblClk = NotifyArea::LButtonDblClk;
    static constexpr int WmRButtonUp = NotifyArea::RButtonUp;

    // What the next shell call hands over.
    struct TIconData {
        QIcon Icon;
        QString Tip;
    };

    explicit TTraybar(QObject* owner);
    ~TTraybar() override;

    // Taken over by the next AddIcon; a shown icon keeps its tip.
    QString Hint;
    // Popped up on a right click when OnRightClick is not assigned. Not owned.
    QPointer<QMenu> PopupMenu;
    TNotifyEvent Onclick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnRightClick;

    const QIcon& Icon() const { return icon_; }
    // Copies the picture; a shown icon does not change.
    void AssignIcon(const QIcon& value);

    // True when the notification area accepted the icon: false when it is
    // already shown or there is no notification area.
    bool AddIcon();
    // True when a shown icon was removed.
    bool DeleteIcon();

    // Prepares IconData from Icon and Hint.
    void FillIconData();
    const TIconData& IconData() const { return iconData_; }

    // Handles one mouse message reported for the icon.
    void TrayWndProc(int message);

    // The notification area this instance talks to.
    NotifyArea& Area() { return *area_; }

private:
    void Fire(const TNotifyEvent& event);

    QIcon icon_;
    TIconData iconData_;
    // A child, so that mouse messages still queued for it die with this
    // component and never reach a destroyed one.
    NotifyArea* area_;
};

}  // namespace zelvik
