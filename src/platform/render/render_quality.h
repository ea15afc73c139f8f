#pragma once
// What each quality level (0 Very Low .. 5 Ultra) renders; docs/desktop.md has the table.

namespace lr {

struct RenderQuality {
    float renderScale = 1; // share of the window's pixels the 3D scene is drawn at
    int msaaSamples = 0;   // 0 draws single-sampled
    int bloomTaps = 9;     // width of the glow's blur kernel (odd)
    int bloomDivisor = 2;  // the glow is blurred at 1/divisor of the scene's size
};

// Levels outside 0..5 are clamped into it.
RenderQuality renderQualityFor(int level);

} // namespace lr
