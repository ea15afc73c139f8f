/*
 * Draws all its numbers from one shared generator, so the order of calls decides the results. The
 * generator starts from a fixed seed, and a run that never calls seed() repeats the same sequence.
 */
#include "platform/core/random.h"

namespace lr {

std::mt19937_64& Random::gen() {
    static std::mt19937_64 g{0x6c696e65u};
    return g;
}

void Random::seed(std::uint64_t s) { gen().seed(s); }

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened first, since hi - lo can overflow int. For range(3, 7) the span is 4, and a draw of
    // 10 gives 3 + 2 = 5.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    return static_cast<int>(lo + static_cast<std::int64_t>(gen()() % span));
}

float Random::value() {
    // 24 bits give every float step in [0, 1], including 1.
    return static_cast<float>(gen()() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float lo, float hi) { return lo + (hi - lo) * value(); }

Vector3 Random::insideUnitSphere() {
    // Points of the cube outside the sphere are thrown away, so the number of draws varies.
    for (;;) {
        Vector3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        float l = p.length();
        if (l > 1e-3f) return p / l;
    }
}

} // namespace lr
