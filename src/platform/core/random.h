#pragma once
// Seedable random numbers. The mapping from the generator's bits to ranges is our own, so a
// seed gives the same numbers on every standard library.
#include <cstdint>
#include <random>

#include "platform/core/math.h"

namespace lr {

class Random {
  public:
    static void seed(std::uint64_t s);
    // A whole number in [minInclusive, maxExclusive); returns min when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    // A float in [min, max], both ends included.
    static float range(float minInclusive, float maxInclusive);
    static float value(); // [0, 1]
    static Vector3 onUnitSphere();
    static Vector3 insideUnitSphere();

  private:
    static std::mt19937_64& gen();
};

} // namespace lr
