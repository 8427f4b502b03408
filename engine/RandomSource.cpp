/*
 * Draws uniform integers from a Mersenne Twister seeded with the milliseconds elapsed in the
 * current UTC day.
 */
#include "RandomSource.h"

#include <chrono>

namespace zelvik {

namespace {
unsigned MillisecondOfDay()
{
    using namespace std::chrono;
    const auto now = system_clock::now().time_since_epoch();
    // The remainder stays below 86,400,000, so the cast to a 32-bit unsigned loses nothing.
    return static_cast<unsigned>(duration_cast<milliseconds>(now).count() % (24LL * 60 * 60 * 1000));
}
}  // namespace

ClockSeededRandom::ClockSeededRandom() : generator_(MillisecondOfDay()) {}

void ClockSeededRandom::SeedFromClock()
{
    generator_.seed(MillisecondOfDay());
}

int ClockSeededRandom::Below(int bound)
{
    // bound must be at least 1, or the range is invalid.
    return std::uniform_int_distribution<int>(0, bound - 1)(generator_);
}

}  // namespace zelvik
