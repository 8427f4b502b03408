// A RandomSource that hands out queued draws, so that tests choose the
// figures. An empty queue yields 0.
#pragma once

#include <deque>

#include "RandomSource.h"

namespace zelvik::test {

class ScriptedRandom : public RandomSource {
public:
    void SeedFromClock() override { ++seeds; }
    int Below(int bound) override
    {
        bounds.push_back(bound);
        if (draws.empty()) {
            return 0;
        }
        const int value = draws.front();
        draws.pop_front();
        return value;
    }

    // Queues the draws that give a next figure of this kind and colour.
    void QueueFigure(int kind, int color)
    {
        draws.push_back(kind);
        draws.push_back(color - 1);
    }

    std::deque<int> draws;
    std::deque<int> bounds;
    int seeds = 0;
};

}  // namespace zelvik::test
