#pragma once
// What one drawn frame asked of the GL: the draw calls, the triangles they sent, and the pixels
// the full-screen passes shade (the bloom's steps and the composite). GL ES has no query for the
// fragments a scene's own triangles cover, so those are not in `pixels`.
namespace lr {

struct RenderCounts {
    long drawCalls = 0;
    long triangles = 0;
    long pixels = 0;

    void draw(long triangleCount) { ++drawCalls, triangles += triangleCount; }
    // One full-screen triangle over a `width` x `height` target.
    void fullScreen(int width, int height) {
        draw(1);
        pixels += static_cast<long>(width) * height;
    }
};

} // namespace lr
