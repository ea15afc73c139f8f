// Draws the crown pictures of the results panel: a row of three crowns, the first N gold and
// the rest grey, one PNG for each N from 0 to 3 (crowns0.png ... crowns3.png); and crown.png,
// one white crown that a level's crown indicators tint. The pictures are tiny and drawn from
// code, so they can be made again with the same command.
#include <CLI/CLI.hpp>
#include <png.h>

#include "platform/core/build_version.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Rgb {
    float r, g, b;
};

constexpr Rgb kGold{1.0f, 0.78f, 0.12f};
constexpr Rgb kGrey{0.42f, 0.42f, 0.47f};
constexpr Rgb kWhite{1.0f, 1.0f, 1.0f};

// A crown in a cell of size 1 x 1 (y down): a band at the bottom and three spikes above it.
bool insideCrown(float x, float y) {
    if (x < 0.14f || x > 0.86f || y > 0.84f) return false;
    if (y >= 0.66f) return true;
    // The top edge zigzags through three tips and two valleys.
    const float xs[5] = {0.14f, 0.32f, 0.5f, 0.68f, 0.86f};
    const float ys[5] = {0.18f, 0.5f, 0.14f, 0.5f, 0.18f};
    for (int i = 0; i < 4; ++i)
        if (x >= xs[i] && x <= xs[i + 1]) {
            float t = (x - xs[i]) / (xs[i + 1] - xs[i]);
            return y >= ys[i] + (ys[i + 1] - ys[i]) * t;
        }
    return false;
}

// Coverage of one pixel of a cell, from 4 x 4 samples.
float coverage(int px, int py, int cell) {
    int hits = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
            hits += insideCrown((px + (sx + 0.5f) / 4) / cell, (py + (sy + 0.5f) / 4) / cell);
    return hits / 16.0f;
}

// A row of `count` crowns, the first `gold` of them gold and the others `rest`.
std::vector<unsigned char> drawRow(int count, int gold, Rgb rest, int cell) {
    const int width = count * cell;
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * cell * 4, 0);
    for (int c = 0; c < count; ++c) {
        const Rgb col = c < gold ? kGold : rest;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                float a = coverage(x, y, cell);
                unsigned char* p = &rgba[(static_cast<std::size_t>(y) * width + c * cell + x) * 4];
                p[0] = static_cast<unsigned char>(std::lround(col.r * 255));
                p[1] = static_cast<unsigned char>(std::lround(col.g * 255));
                p[2] = static_cast<unsigned char>(std::lround(col.b * 255));
                p[3] = static_cast<unsigned char>(std::lround(a * 255));
            }
    }
    return rgba;
}

bool writePng(const std::filesystem::path& file, const std::vector<unsigned char>& rgba, int width,
              int height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, file.string().c_str(), 0, rgba.data(), 0, nullptr)) {
        std::fprintf(stderr, "crownpics: %s: %s\n", file.string().c_str(), image.message);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path dir;
    int cell = 32;
    CLI::App app{"Draws crowns0.png to crowns3.png (three crowns in a row, the first N gold) and crown.png "
                 "(one white crown)"};
    app.add_option("dir", dir, "folder to write the pictures into")->required();
    app.add_option("--size", cell, "height of a picture in pixels; the width is three times it (default 32)")
        ->check(CLI::Range(8, 512));
    app.set_version_flag("--version", lr::versionLine("crownpics"));
    CLI11_PARSE(app, argc, argv);

    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (int gold = 0; gold <= 3; ++gold) {
        auto file = dir / ("crowns" + std::to_string(gold) + ".png");
        if (!writePng(file, drawRow(3, gold, kGrey, cell), 3 * cell, cell)) return 1;
        std::printf("%s\n", file.string().c_str());
    }
    auto single = dir / "crown.png";
    if (!writePng(single, drawRow(1, 0, kWhite, cell), cell, cell)) return 1;
    std::printf("%s\n", single.string().c_str());
    return 0;
}
