// One icon in the desktop's notification area, with the shell's manners:
// adding a shown icon or deleting an absent one is refused, the tip holds
// 63 characters, and mouse actions arrive as mouse-message numbers.
#pragma once

#include <QElapsedTimer>
#include <QIcon>
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>
#include <functional>
#include <optional>

namespace zelvik {

class NotifyArea : public QObject {
    Q_OBJECT

public:
    static constexpr int MaxTipLength = 63;
    // The mouse messages the shell reports.
    static constexpr int LButtonDown = 0x0201;
    static constexpr int LButtonDblClk = 0x0203;
    static constexpr int RButtonUp = 0x0205;

    using Callback = std::function<void(int mouseMessage)>;

    explicit NotifyArea(QObject* parent = nullptr);
    ~NotifyArea() override;

    // Mouse messages are delivered from the event loop, never from inside
    // the action that caused them.
    void SetCallback(Callback callback);

    // False, changing nothing, when the icon is already shown or the
    // desktop has no notification area.
    bool Add(const QIcon& icon, const QString& tip);
    // False when no icon is shown.
    bool Delete();

    bool IsShown() const { return shown_; }
    // The tip and icon of the shown icon (empty while none is shown).
    QString ShownTip() const { return shownTip_; }
    QIcon ShownIcon() const { return shownIcon_; }

    // The first 63 characters of tip.
    static QString CutTip(const QString& tip);

    static bool IsAvailable();
    // False where the notification area reports a click on the icon but
    // never a double-click (hosts that speak D-Bus): there a click is all
    // the player can do.
    static bool ReportsDoubleClicks();
    // Tests pretend to be on such a host; nullopt asks the desktop again.
    static void OverrideDoubleClickReports(std::optional<bool> reports);
    // Tests pretend the notification area is there or not; nullopt asks
    // the desktop again.
    static void OverrideAvailability(std::optional<bool> available);

    // What the icon reports when it is clicked; public so that tests can
    // click it.
    void Activate(QSystemTrayIcon::ActivationReason reason);

private:
    void Post(int mouseMessage);

    Callback callback_;
    QSystemTrayIcon* icon_ = nullptr;
    bool shown_ = false;
    QString shownTip_;
    QIcon shownIcon_;
    QElapsedTimer sinceTrigger_;
};

}  // namespace zelvik
