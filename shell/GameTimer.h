// Timer1: a QTimer that keeps the game's timer contract. QTimer restarts its
// countdown on start() and on setInterval() even when nothing changes; the
// game needs both to be no-ops then.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace zelvik {

class GameTimer : public QObject {
    Q_OBJECT
public:
    explicit GameTimer(QObject* parent = nullptr);

    bool Enabled() const { return timer_.isActive(); }
    // Enabling a disabled timer starts a fresh countdown; enabling an enabled
    // one changes nothing.
    void SetEnabled(bool enabled);
    int Interval() const { return timer_.interval(); }
    int RemainingTime() const { return timer_.remainingTime(); }
    // The same interval changes nothing; a new one restarts a running countdown.
    void SetInterval(int milliseconds);

    std::function<void()> OnTimer;

private:
    QTimer timer_;
};

}  // namespace zelvik
