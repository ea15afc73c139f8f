// Draws the two pictures of the settings menu's toggle buttons: toggle-on.png, a green box with
// a white tick, and toggle-off.png, an empty grey box. Drawn from code, like the crowns, so
// they can be made again with the same command.
#include <CLI/CLI.hpp>
#include <png.h>

#include "platform/core/build_version.h"
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

// Distance from point p to the segment a-b, in a cell of size 1 x 1 (y down).
float toSegment(float px, float py, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay;
    float t = std::fmax(0.0f, std::fmin(1.0f, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)));
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Colour and coverage of one sample: a rounded box, its inside filled or hollow, and the tick.
void sample(bool on, float x, float y, float rgba[4]) {
    const float r = 0.18f, half = 0.42f;
    float qx = std::fabs(x - 0.5f) - (half - r), qy = std::fabs(y - 0.5f) - (half - r);
    float outside =
        std::hypot(std::fmax(qx, 0.0f), std::fmax(qy, 0.0f)) + std::fmin(std::fmax(qx, qy), 0.0f) - r;
    rgba[0] = rgba[1] = rgba[2] = rgba[3] = 0;
    if (outside > 0) return;
    bool tick = on && (toSegment(x, y, 0.26f, 0.52f, 0.43f, 0.69f) < 0.07f ||
                       toSegment(x, y, 0.43f, 0.69f, 0.75f, 0.33f) < 0.07f);
    if (tick) {
        rgba[0] = rgba[1] = rgba[2] = rgba[3] = 1;
    } else if (on) {
        rgba[0] = 0.3f, rgba[1] = 0.85f, rgba[2] = 0.5f, rgba[3] = 1;
    } else {
        bool rim = outside > -0.07f;
        rgba[0] = rgba[1] = rgba[2] = 0.55f;
        rgba[3] = rim ? 1.0f : 0.25f;
    }
}

std::vector<unsigned char> draw(bool on, int size) {
    std::vector<unsigned char> out(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int s = 0; s < 16; ++s) {
                float c[4];
                sample(on, (x + (s % 4 + 0.5f) / 4) / size, (y + (s / 4 + 0.5f) / 4) / size, c);
                for (int i = 0; i < 4; ++i)
                    sum[i] += c[i] * (i < 3 ? c[3] : 1);
            }
            unsigned char* p = &out[(static_cast<std::size_t>(y) * size + x) * 4];
            float a = sum[3] / 16;
            for (int i = 0; i < 3; ++i)
                p[i] = static_cast<unsigned char>(std::lround(a > 0 ? sum[i] / sum[3] * 255 : 0));
            p[3] = static_cast<unsigned char>(std::lround(a * 255));
        }
    return out;
}

bool writePng(const std::filesystem::path& file, const std::vector<unsigned char>& rgba, int size) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, file.string().c_str(), 0, rgba.data(), 0, nullptr)) {
        std::fprintf(stderr, "togglepics: %s: %s\n", file.string().c_str(), image.message);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path dir;
    int size = 64;
    CLI::App app{"Draws toggle-on.png and toggle-off.png, the settings menu's toggle pictures"};
    app.add_option("dir", dir, "folder to write the pictures into")->required();
    app.add_option("--size", size, "width and height in pixels (default 64)")->check(CLI::Range(8, 512));
    app.set_version_flag("--version", lr::versionLine("togglepics"));
    CLI11_PARSE(app, argc, argv);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    bool ok = writePng(dir / "toggle-on.png", draw(true, size), size) &&
              writePng(dir / "toggle-off.png", draw(false, size), size);
    return ok ? 0 : 1;
}
