// The pseudo-random generator behind the choice of the next figure.
// Injectable, so that tests can seed it or script its draws.
#pragma once

#include <random>

namespace zelvik {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Re-seeds from the time of day with millisecond resolution.
    virtual void SeedFromClock() = 0;
    // A uniform integer in 0 .. bound - 1.
    virtual int Below(int bound) = 0;
};

class ClockSeededRandom final : public RandomSource {
public:
    ClockSeededRandom();
    explicit ClockSeededRandom(unsigned seed) : generator_(seed) {}
    void SeedFromClock() override;
    int Below(int bound) override;

private:
    std::mt19937 generator_;
};

}  // namespace zelvik
