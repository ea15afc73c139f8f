// Draws the two fan-art pictures that content/online/ publishes: a night sky with a moon over
// hills (fanart1.png) and a mountain at dusk over a lake (fanart2.jpg). One is a PNG and one a
// JPEG, so the menu's picture fetch meets both formats. With --placeholder it also draws the
// quiet frame the menu shows until a picture arrives (content/images/fanart-none.png). Drawn
// from code, so the same command makes them again.
#include <CLI/CLI.hpp>
#include <jpeglib.h>
#include <png.h>

#include "platform/core/build_version.h"
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 480, kHeight = 270;

struct Rgb {
    float r, g, b;
};

Rgb mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

using Painter = Rgb (*)(float x, float y); // x, y in 0..1, y down

Rgb moonOverHills(float x, float y) {
    Rgb c = mix({0.06f, 0.07f, 0.24f}, {0.85f, 0.32f, 0.48f}, y);
    const float dx = (x - 0.7f) * kWidth / kHeight, dy = y - 0.36f;
    if (dx * dx + dy * dy < 0.022f) c = {1.0f, 0.83f, 0.28f};
    const float hills = 0.72f + 0.08f * std::sin(x * 9.0f) + 0.05f * std::sin(x * 23.0f + 1.0f);
    if (y > hills) c = mix({0.05f, 0.06f, 0.2f}, {0.02f, 0.02f, 0.08f}, (y - hills) * 3);
    return c;
}

Rgb mountainAtDusk(float x, float y) {
    Rgb c = mix({0.05f, 0.23f, 0.18f}, {0.5f, 0.88f, 0.77f}, y * 1.4f > 1 ? 1 : y * 1.4f);
    const float peak = 0.18f + 1.3f * std::fabs(x - 0.5f);
    if (y > peak && y < 0.6f) c = mix({0.95f, 0.65f, 0.25f}, {0.55f, 0.3f, 0.2f}, (y - peak) * 2);
    if (y >= 0.6f) c = mix({0.2f, 0.45f, 0.5f}, {0.05f, 0.15f, 0.2f}, (y - 0.6f) * 2.5f);
    if (y >= 0.6f && std::fabs(x - 0.5f) < 0.3f * (1 - (y - 0.6f) * 2) && int(y * 120) % 3 == 0)
        c = mix(c, {1, 1, 1}, 0.4f);
    return c;
}

// The menu's own colours, a little lighter towards the top, with a thin border.
Rgb waitingFrame(float x, float y) {
    const float edge = 3.0f / kHeight;
    if (x < edge * kHeight / kWidth || x > 1 - edge * kHeight / kWidth || y < edge || y > 1 - edge)
        return {0.22f, 0.26f, 0.4f};
    return mix({0.12f, 0.14f, 0.24f}, {0.08f, 0.09f, 0.16f}, y);
}

std::vector<unsigned char> paint(Painter painter) {
    std::vector<unsigned char> rgb(kWidth * kHeight * 3);
    auto byte = [](float v) {
        return static_cast<unsigned char>(std::lround((v < 0 ? 0 : v > 1 ? 1 : v) * 255));
    };
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Rgb c = painter((x + 0.5f) / kWidth, (y + 0.5f) / kHeight);
            unsigned char* p = &rgb[(y * kWidth + x) * 3];
            p[0] = byte(c.r), p[1] = byte(c.g), p[2] = byte(c.b);
        }
    return rgb;
}

bool writePng(const std::filesystem::path& file, const std::vector<unsigned char>& rgb) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kWidth;
    image.height = kHeight;
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, file.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

bool writeJpeg(const std::filesystem::path& file, std::vector<unsigned char> rgb) {
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = kWidth;
    cinfo.image_height = kHeight;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 88, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = &rgb[cinfo.next_scanline * kWidth * 3];
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(out) == 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"fanartpics: draws the fan-art pictures of content/online"};
    std::string folder, placeholder;
    app.add_option("folder", folder, "Where to write fanart1.png and fanart2.jpg")->required();
    app.add_option("--placeholder", placeholder, "Also write the menu's waiting frame to this PNG");
    app.set_version_flag("--version", lr::versionLine("fanartpics"));
    CLI11_PARSE(app, argc, argv);
    const std::filesystem::path dir = folder;
    if (!writePng(dir / "fanart1.png", paint(moonOverHills)) ||
        !writeJpeg(dir / "fanart2.jpg", paint(mountainAtDusk))) {
        std::fprintf(stderr, "fanartpics: cannot write into %s\n", folder.c_str());
        return 1;
    }
    if (!placeholder.empty() && !writePng(placeholder, paint(waitingFrame))) {
        std::fprintf(stderr, "fanartpics: cannot write %s\n", placeholder.c_str());
        return 1;
    }
    return 0;
}
