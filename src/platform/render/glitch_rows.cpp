/*
 * Works out each row from hashes of the tick and of fixed or row-based numbers; nothing random is
 * carried between calls, so equal arguments give equal rows.
 */
#include "platform/render/glitch_rows.h"

#include <algorithm>
#include <cmath>

namespace lr {
namespace {

float fract(float x) { return x - std::floor(x); }

// A number in 0..1 that looks random and is the same for the same two numbers.
float hash(float a, float b) { return fract(std::sin(a * 12.9898f + b * 78.233f) * 43758.5453f); }

} // namespace

void glitchFrame(float time, float blocks, float flip, float split, int height, GlitchFrame& f) {
    blocks = std::clamp(blocks, 0.0f, 1.0f);
    flip = std::clamp(flip, 0.0f, 1.0f);
    split = std::clamp(split, 0.0f, 1.0f);
    const float tick = std::floor(time * 12.0f);
    // One hash decides whether this tick rolls, another how far: at flip 1 about a quarter of the
    // ticks roll, by up to half the height.
    const float roll = hash(tick, 7.0f) < flip * 0.25f ? hash(tick, 3.0f) * flip * 0.5f : 0.0f;

    f.split = 0.015f * split * (0.5f + hash(tick, 11.0f));
    f.rows.resize(static_cast<size_t>(std::max(height, 0)) * 2);
    for (int y = 0; y < height; ++y) {
        float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
        float shift = 0;
        // Taken before the roll, so blocks keep to fixed bands of the screen, while the line
        // jitter below follows the rolled v.
        const float block = std::floor(v * 24.0f);
        if (hash(block, tick) < blocks * 0.4f) shift += (hash(tick, block) - 0.5f) * 0.15f * blocks;
        if (roll > 0) v = fract(v + roll);
        shift += (hash(std::floor(v * 240.0f), tick) - 0.5f) * 0.01f * flip;
        f.rows[static_cast<size_t>(y) * 2] = shift;
        f.rows[static_cast<size_t>(y) * 2 + 1] = v;
    }
}

} // namespace lr
