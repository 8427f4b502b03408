// The game's tray icon with a notification area that speaks D-Bus: a small
// watcher and host of the test's own on a private session bus, which
// reports a click on the icon as hosts of that kind do (Activate).
#include <gtest/gtest.h>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QObject>
#include <QProcess>
#include <QStringList>

#include "DesktopHelpers.h"
#include "E2eSession.h"

namespace {

// The watcher that items register with; it also says a host is there.
class Watcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ HostRegistered)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ Items)
    Q_PROPERTY(int ProtocolVersion READ Version)

public:
    bool HostRegistered() const { return true; }
    QStringList Items() const { return items_; }
    int Version() const { return 0; }

public slots:
    // Names are only added, never removed, so the list's length counts registrations: the test
    // expects one entry in round 1 and two in round 2, and a repeated registration would count as
    // well.
    void RegisterStatusNotifierItem(const QString& service) { items_.append(service); }
    void RegisterStatusNotifierHost(const QString&) {}

private:
    QStringList items_;
};

// A dbus-daemon of the test's own, as a login session has.
class PrivateBus {
public:
    // If the daemon does not start within 5 s, the address stays empty, which the test checks
    // before it connects.
    PrivateBus()
    {
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (daemon_.waitForStarted(5000)) {
            e2e::WaitUntil(
                [&] {
                    // The address can arrive in pieces, so each pass waits up to 100 ms and
                    // appends what came. The newline marks it complete; a pass without output
                    // appends nothing.
                    daemon_.waitForReadyRead(100);
                    address_ += QString::fromLocal8Bit(daemon_.readAllStandardOutput());
                    return address_.contains(QLatin1Char('\n'));
                },
                5000);
            address_ = address_.trimmed();
        }
    }
    ~PrivateBus()
    {
        // Qt keeps a named connection open until it is disconnected by that name, so this comes
        // before the daemon is stopped.
        QDBusConnection::disconnectFromBus(QStringLiteral("zelvik-e2e"));
        daemon_.terminate();
        if (!daemon_.waitForFinished(3000)) {
            daemon_.kill();
            daemon_.waitForFinished(3000);
        }
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    const QString& Address() const { return address_; }
    // Qt finds connections by name: a further call while this one is open gives the same
    // connection, not a second one.
    QDBusConnection Connection() const { return QDBusConnection::connectToBus(address_, QStringLiteral("zelvik-e2e")); }

private:
    QProcess daemon_;
    QString address_;
};

TEST(DBusNotificationArea, AClickOnTheIconGivesTheGameBack)
{
    const auto wm = WindowManager();
    // Declared before the connection, the watcher and the session, so it is destroyed after them
    // and the daemon outlives its users.
    const PrivateBus bus;
    ASSERT_FALSE(bus.Address().isEmpty());
    QDBusConnection connection = bus.Connection();
    ASSERT_TRUE(connection.isConnected());
    Watcher watcher;
    // The object is exported before the service name is claimed, so whoever sees the name appear
    // finds the watcher already there.
    ASSERT_TRUE(connection.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                                          QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
    ASSERT_TRUE(connection.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));

    e2e::Session session;
    // Set before the start, because a process gets its environment when it is launched.
    session.SetEnvironment(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.Address());
    session.WriteFile(QStringLiteral("Zelvik.ini"), "[Options]\nSysTray=1\n");
    ASSERT_TRUE(session.Start());
    const QString window = session.WindowId();
    // The second round shows that the icon can come back after it has been clicked away once.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(session.Key(QStringLiteral("Escape")));
        ASSERT_TRUE(e2e::WaitUntil([&] { return !Visible(window) && watcher.Items().size() == round; }, 10000))
            << watcher.Items().join(QLatin1Char(' ')).toStdString();
        // The newest registration is this round's icon; in round 2 the first entry is still the
        // old one.
        const QString item = watcher.Items().last();
        ASSERT_TRUE(connection.interface()->isServiceRegistered(item).value());

        QDBusMessage click = QDBusMessage::createMethodCall(item, QStringLiteral("/StatusNotifierItem"),
                                                            QStringLiteral("org.kde.StatusNotifierItem"),
                                                            QStringLiteral("Activate"));
        // Activate takes the click's x and y as two 32-bit integers, which plain int literals
        // become on the bus.
        click << 8 << 8;
        // The icon must have taken the click before the window is judged.
        const QDBusPendingCall answer = connection.asyncCall(click);
        ASSERT_TRUE(e2e::WaitUntil([&] { return answer.isFinished(); }, 5000)) << "the icon never answered Activate";
        // A finished call may also have finished with an error reply, so that is checked
        // separately.
        ASSERT_FALSE(answer.isError()) << answer.error().message().toStdString();
        EXPECT_TRUE(e2e::WaitUntil([&] { return Visible(window); }, 5000));
        // The icon is gone from the bus.
        EXPECT_TRUE(e2e::WaitUntil([&] { return !connection.interface()->isServiceRegistered(item).value(); }, 5000));
    }
}

}  // namespace

#include "StatusNotifierTest.moc"
