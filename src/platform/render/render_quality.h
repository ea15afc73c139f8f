#pragma once
// What each quality level (0 Very Low .. 5 Ultra) renders and what it costs; docs/desktop.md has
// the table.

namespace lr {

struct RenderQuality {
    float renderScale = 1;        // share of the window's pixels the 3D scene is drawn at
    float minRenderScale = 1;     // the lowest share the frame-rate hold may drop to
    int msaaSamples = 0;          // 0 draws single-sampled
    bool bloom = true;            // the glow is drawn at all
    bool glitch = true;           // the glitch is drawn at all
    int bloomTaps = 9;            // width of the glow's blur kernel (odd)
    int bloomDivisor = 2;         // the glow is blurred at 1/divisor of the scene's size
    bool glowInOnePass = false;   // the glow blurred by one square pass rather than two across and down
    bool glitchSplitsGlow = true; // the glitch pulls the glow's colours apart as well as the scene's
};

// Levels outside 0..5 are clamped into it.
RenderQuality renderQualityFor(int level);

} // namespace lr
