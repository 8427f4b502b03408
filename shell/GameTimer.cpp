#include "GameTimer.h"

namespace zelvik {

GameTimer::GameTimer(QObject* parent) : QObject(parent)
{
    // Falls should come at even steps; the default coarse timer may drift by 5 %.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (OnTimer) {
            OnTimer();
        }
    });
}

void GameTimer::SetEnabled(bool enabled)
{
    if (enabled == timer_.isActive()) {
        return;
    }
    if (enabled) {
        timer_.start();
    } else {
        timer_.stop();
    }
}

void GameTimer::SetInterval(int milliseconds)
{
    if (milliseconds == timer_.interval()) {
        return;
    }
    timer_.setInterval(milliseconds);
}

}  // namespace zelvik
