#include "NotifyArea.h"

#include "Hints.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QPixmap>
#include <QStyleHints>
#include <utility>

#if ZELVIK_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#endif

namespace zelvik {

namespace {

std::optional<bool>& AvailabilityOverride()
{
    static std::optional<bool> available;
    return available;
}

std::optional<bool>& DoubleClickOverride()
{
    static std::optional<bool> reports;
    return reports;
}

// The desktop's own tips are plain; Qt's stand-in on X11 shows
// them as tool-tips, which read markup.
QString TipAsShown(const QString& tip)
{
#ifdef Q_OS_WIN
    return tip;
#else
    return PlainToolTip(tip);
#endif
}

}  // namespace

NotifyArea::NotifyArea(QObject* parent) : QObject(parent) {}

NotifyArea::~NotifyArea() = default;

void NotifyArea::SetCallback(Callback callback)
{
    callback_ = std::move(callback);
}

QString NotifyArea::CutTip(const QString& tip)
{
    if (tip.size() <= MaxTipLength) {
        return tip;
    }
    // Never keep half of a surrogate pair.
    const bool splitsPair = tip.at(MaxTipLength - 1).isHighSurrogate();
    return tip.left(splitsPair ? MaxTipLength - 1 : MaxTipLength);
}

bool NotifyArea::IsAvailable()
{
    if (const std::optional<bool>& available = AvailabilityOverride()) {
        return *available;
    }
    return QSystemTrayIcon::isSystemTrayAvailable();
}

bool NotifyArea::ReportsDoubleClicks()
{
    if (const std::optional<bool>& reports = DoubleClickOverride()) {
        return *reports;
    }
#if ZELVIK_HAVE_DBUS
    // Where a watcher of such hosts is on the session bus, the icon goes to
    // it rather than into an embedding notification area.
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected() && bus.interface() != nullptr &&
        bus.interface()->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher")).value()) {
        return false;
    }
#endif
    return true;
}

void NotifyArea::OverrideDoubleClickReports(std::optional<bool> reports)
{
    DoubleClickOverride() = reports;
}

void NotifyArea::OverrideAvailability(std::optional<bool> available)
{
    AvailabilityOverride() = available;
}

bool NotifyArea::Add(const QIcon& icon, const QString& tip)
{
    if (shown_ || !IsAvailable()) {
        return false;
    }
    shown_ = true;
    shownTip_ = CutTip(tip);
    shownIcon_ = icon;
    // A test may pretend there is a notification area where the desktop has
    // none; then only the state is kept.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        QIcon picture = icon;
        if (picture.isNull()) {
            // An icon without a picture still takes its place, blank.
            QPixmap blank(16, 16);
            blank.fill(Qt::transparent);
            picture = QIcon(blank);
        }
        icon_ = new QSystemTrayIcon(picture, this);
        icon_->setToolTip(TipAsShown(shownTip_));
        connect(icon_, &QSystemTrayIcon::activated, this, &NotifyArea::Activate);
        icon_->show();
    }
    return true;
}

bool NotifyArea::Delete()
{
    if (!shown_) {
        return false;
    }
    shown_ = false;
    shownTip_.clear();
    shownIcon_ = QIcon();
    if (icon_ != nullptr) {
        icon_->hide();
        // Later, because we may be inside one of its own signals.
        icon_->deleteLater();
        icon_ = nullptr;
    }
    return true;
}

void NotifyArea::Activate(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        sinceTrigger_.start();
        Post(LButtonDown);
        break;
    case QSystemTrayIcon::DoubleClick: {
        // The shell reports the first click of a double-click as a button-down
        // of its own; desktops that did not send a Trigger for it get one here.
        // Read the clock first: the style hints may be slow the first time.
        const qint64 elapsed = sinceTrigger_.isValid() ? sinceTrigger_.elapsed() : -1;
        const bool triggered = elapsed >= 0 && elapsed <= QGuiApplication::styleHints()->mouseDoubleClickInterval();
        sinceTrigger_.invalidate();
        if (!triggered) {
            Post(LButtonDown);
        }
        Post(LButtonDblClk);
        break;
    }
    case QSystemTrayIcon::Context:
        Post(RButtonUp);
        break;
    case QSystemTrayIcon::MiddleClick:
    case QSystemTrayIcon::Unknown:
        break;
    }
}

void NotifyArea::Post(int mouseMessage)
{
    // Queued like the shell's window messages: the callback may delete the
    // icon that is still busy reporting, and a deleted NotifyArea drops
    // what is still queued.
    QMetaObject::invokeMethod(
        this,
        [this, mouseMessage] {
            // A copy: the callback may delete this object.
            const Callback callback = callback_;
            if (callback) {
                callback(mouseMessage);
            }
        },
        Qt::QueuedConnection);
}

}  // namespace zelvik
