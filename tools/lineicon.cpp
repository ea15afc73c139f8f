// Draws the game's icon (for the desktop menu): a line that zigzags across a dark tile, its two
// headings laid down as a trail, with a bright head at its end. Drawn from code so the build
// makes it again at any size, as a PNG or as the same shapes in an SVG.
#include <CLI/CLI.hpp>
#include <png.h>

#include "platform/core/build_version.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Describes the icon once, as constants in a unit square with y down, and renders it in two ways.
// For a PNG, draw() calls sample() at 16 points in each pixel and averages the colours; for an
// SVG, svg() writes the same constants as vector elements. main() picks one by the file's
// extension. Both layer tile, glow, trail and head in that order, so a new shape or a changed
// order has to go into sample() and svg() alike. Colours carry straight alpha, not premultiplied.
struct Rgba {
    float r, g, b, a;
};

// Source-over blending with straight alpha. The glow's red of 1 at alpha 0.35 over an opaque red
// of 0.10 gives 0.35 + 0.65 * 0.10 = 0.415, still opaque. Two fully transparent inputs return
// early, as the division by a would fail.
Rgba over(Rgba top, Rgba under) {
    const float a = top.a + under.a * (1 - top.a);
    if (a <= 0) return {0, 0, 0, 0};
    auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

// Inside a square of side 1 with rounded corners of radius r (y down).
bool insideTile(float x, float y, float r) {
    // How far the point lies outside the inner span from r to 1 - r, 0 within it; only near a
    // corner are both non-zero. With r = 0.18, (0.02, 0.02) gives 0.0512 against 0.0324 and is
    // outside, while (0.02, 0.5) gives 0.0256 and is inside.
    const float dx = std::max({r - x, x - (1 - r), 0.0f}), dy = std::max({r - y, y - (1 - r), 0.0f});
    return dx * dx + dy * dy <= r * r;
}

// Projects the point onto the line and clamps to the segment, which makes the ends round. The two
// ends must differ, or the division is 0 / 0, so neighbouring points of kPath must not repeat.
float distanceToSegment(float px, float py, float ax, float ay, float bx, float by) {
    const float vx = bx - ax, vy = by - ay;
    const float t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    return std::hypot(px - (ax + t * vx), py - (ay + t * vy));
}

// Corners of the trail as fractions of the tile's side. The last point is also the centre of the
// head.
constexpr float kPath[][2] = {{0.16f, 0.74f}, {0.34f, 0.56f}, {0.50f, 0.72f},
                              {0.70f, 0.52f}, {0.56f, 0.38f}, {0.74f, 0.20f}};
constexpr int kPoints = sizeof kPath / sizeof kPath[0];

// A night-blue tile, lighter at the top, with rounded corners; the trail with its glow; the head.
constexpr float kCorner = 0.18f;
constexpr Rgba kTileTop{0.20f, 0.14f, 0.50f, 1}, kTileBottom{0.10f, 0.08f, 0.28f, 1};
constexpr Rgba kGlow{1.0f, 0.55f, 0.15f, 0.35f}, kTrail{1.0f, 0.80f, 0.25f, 1}, kHead{1, 0.97f, 0.85f, 1};
// All three are half sizes: the trail is 0.09 wide and the head 0.14 across. The opaque trail
// hides the middle of the glow, leaving a rim of 0.03 on each side.
constexpr float kGlowRadius = 0.075f, kTrailRadius = 0.045f, kHeadHalf = 0.07f;

Rgba sample(float x, float y) {
    if (!insideTile(x, y, kCorner)) return {0, 0, 0, 0};
    auto mix = [y](float top, float bottom) { return bottom + (top - bottom) * (1 - y); };
    Rgba c{mix(kTileTop.r, kTileBottom.r), mix(kTileTop.g, kTileBottom.g), mix(kTileTop.b, kTileBottom.b), 1};
    // Starts beyond the glow's radius and shrinks to the distance of the nearest segment. Blending
    // once from this minimum keeps the translucent glow from doubling where segments meet.
    float d = 1;
    for (int i = 0; i + 1 < kPoints; ++i)
        d = std::min(d, distanceToSegment(x, y, kPath[i][0], kPath[i][1], kPath[i + 1][0], kPath[i + 1][1]));
    if (d < kGlowRadius) c = over(kGlow, c);
    if (d < kTrailRadius) c = over(kTrail, c);
    const float hx = kPath[kPoints - 1][0], hy = kPath[kPoints - 1][1];
    if (std::abs(x - hx) < kHeadHalf && std::abs(y - hy) < kHeadHalf) c = over(kHead, c);
    return c;
}

std::string svgColour(Rgba c) {
    // Exactly "#", six digits and the terminator. The clamp in byte() keeps each channel to two
    // digits; kTrail gives #ffcc40. Alpha is left out, so line() in svg() writes it as
    // stroke-opacity.
    char hex[8];
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return hex;
}

// The same shapes for the scalable icon, on a 256-unit canvas.
std::string svg() {
    // Must agree with the 256 written into the width, height and viewBox below.
    constexpr float u = 256;
    std::string points;
    for (const auto& p : kPath)
        points += (points.empty() ? "" : " ") + std::to_string(p[0] * u) + "," + std::to_string(p[1] * u);
    // A stroke is as wide as twice its radius: 2 * 0.045 * 256 = 23.04 for the trail. Round caps
    // and joins match the rounded ends that distanceToSegment() gives in the PNG.
    auto line = [&](Rgba c, float radius) {
        return "  <polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + svgColour(c) +
               "\" stroke-opacity=\"" + std::to_string(c.a) + "\" stroke-width=\"" +
               std::to_string(2 * radius * u) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
    };
    const float hx = kPath[kPoints - 1][0], hy = kPath[kPoints - 1][1];
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
           "  <defs>\n    <linearGradient id=\"tile\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
           "      <stop offset=\"0\" stop-color=\"" +
           svgColour(kTileTop) + "\"/>\n      <stop offset=\"1\" stop-color=\"" + svgColour(kTileBottom) +
           "\"/>\n    </linearGradient>\n  </defs>\n"
           "  <rect width=\"256\" height=\"256\" rx=\"" +
           std::to_string(kCorner * u) + "\" fill=\"url(#tile)\"/>\n" + line(kGlow, kGlowRadius) +
           line(kTrail, kTrailRadius) + "  <rect x=\"" + std::to_string((hx - kHeadHalf) * u) + "\" y=\"" +
           std::to_string((hy - kHeadHalf) * u) + "\" width=\"" + std::to_string(2 * kHeadHalf * u) +
           "\" height=\"" + std::to_string(2 * kHeadHalf * u) + "\" fill=\"" + svgColour(kHead) +
           "\"/>\n</svg>\n";
}

std::vector<unsigned char> draw(int size) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(size) * size * 4);
    constexpr int kSamples = 4;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of a 4 x 4 grid, at 0.125, 0.375, 0.625 and 0.875
                    // of the pixel, then are scaled to the unit square.
                    const Rgba s =
                        sample((px + (sx + 0.5f) / kSamples) / size, (py + (sy + 0.5f) / kSamples) / size);
                    // Colour is weighted by alpha, so the black of transparent samples outside the
                    // tile does not darken its edge.
                    r += s.r * s.a, g += s.g * s.a, b += s.b * s.a, a += s.a;
                }
            unsigned char* p = &rgba[(static_cast<std::size_t>(py) * size + px) * 4];
            auto byte = [](float v) {
                return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
            };
            // Dividing by the summed alpha restores straight colour, as PNG stores it. With 8 of
            // 16 samples opaque, the colour stays at full strength and alpha becomes 128. A pixel
            // with no coverage is written as transparent black.
            p[0] = byte(a > 0 ? r / a : 0), p[1] = byte(a > 0 ? g / a : 0), p[2] = byte(a > 0 ? b / a : 0);
            p[3] = byte(a / (kSamples * kSamples));
        }
    return rgba;
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path file;
    int size = 256;
    CLI::App app{"Draws the game's icon as an RGBA PNG, or as an SVG when the file ends in .svg"};
    app.add_option("file", file, "the PNG or SVG to write")->required();
    app.add_option("--size", size, "width and height in pixels (default 256)")->check(CLI::Range(16, 1024));
    app.set_version_flag("--version", lr::versionLine("lineicon"));
    CLI11_PARSE(app, argc, argv);

    // The match is case-sensitive, so any other ending, .SVG included, is written as a PNG. --size
    // has no effect on the SVG.
    if (file.extension() == ".svg") {
        std::ofstream out(file);
        out << svg();
        // Flushing before the test brings out errors of buffered writes, and a file that could not
        // be opened fails here as well.
        if (!out.flush()) {
            std::fprintf(stderr, "lineicon: %s: cannot write\n", file.string().c_str());
            return 1;
        }
        return 0;
    }
    const std::vector<unsigned char> rgba = draw(size);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 tells libpng that rows are tightly packed, which is how draw() lays them
    // out.
    if (!png_image_write_to_file(&image, file.string().c_str(), 0, rgba.data(), 0, nullptr)) {
        std::fprintf(stderr, "lineicon: %s: %s\n", file.string().c_str(), image.message);
        return 1;
    }
    return 0;
}
