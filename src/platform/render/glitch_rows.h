#pragma once
// What the glitch does to each row of the picture in one of its ticks (twelve a second): blocks
// of rows slide sideways, now and then the picture rolls up by a share of its height, and every
// line jitters a little; red and blue are pulled apart by the tick's split. Worked out here once
// a frame for each row, so the glitch's pass only looks its row up.
#include <vector>

namespace lr {

struct GlitchFrame {
    float split = 0;         // how far red and blue are pulled apart, a share of the width
    std::vector<float> rows; // two a row, bottom row first: the sideways shift and the v shown
};

// Strengths are clamped to 0..1; `time` is the glitch's clock in seconds. Fills `into`, whose
// rows keep their room from one frame to the next.
void glitchFrame(float time, float blocks, float flip, float split, int height, GlitchFrame& into);

} // namespace lr
