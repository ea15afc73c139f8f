// The floor of what drawing a frame can cost: a window the size of the game's that clears and
// draws one triangle every frame, unpaced, with the same frame statistics as `play --stats`. The
// drawing benchmark (bench/draw_bench.sh) runs it beside every scene, so a frame rate reads as a
// share of what the machine's graphics can do at all.
#include <CLI/CLI.hpp>

#include <GLES3/gl3.h>

#include <optional>

#include "platform/app/desktop/frame_stats.h"
#include "platform/app/desktop/window.h"
#include "platform/core/build_version.h"
#include "platform/render/desktop/gl_program.h"

namespace {

const char* kVertex = R"(#version 300 es
const vec2 corners[3] = vec2[3](vec2(-0.5, -0.5), vec2(0.5, -0.5), vec2(0.0, 0.5));
void main() { gl_Position = vec4(corners[gl_VertexID], 0.0, 1.0); }
)";

const char* kFragment = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0, 0.5, 0.2, 1.0); }
)";

} // namespace

int main(int argc, char** argv) {
    CLI::App app("Clears and draws one triangle a frame, unpaced, and writes the frame statistics");
    int width = 1280, height = 720;
    long frames = 600;
    std::string stats;
    app.add_option("--width", width, "Window width")->check(CLI::Range(1, 8192));
    app.add_option("--height", height, "Window height")->check(CLI::Range(1, 8192));
    app.add_option("--frames", frames, "Frames to draw")->check(CLI::Range(1L, 1000000L));
    app.add_option("--stats", stats, "Frame statistics file (JSON lines)")->required();
    app.set_version_flag("--version", lr::versionLine("drawfloor"));
    CLI11_PARSE(app, argc, argv);
    try {
        lr::WindowOptions o;
        o.title = "drawfloor", o.width = width, o.height = height, o.unpaced = true;
        lr::Window window(o);
        lr::GlProgram program("triangle", kVertex, kFragment);
        GLuint vao = 0;
        glGenVertexArrays(1, &vao);
        std::optional<lr::FrameStats> out(std::in_place, stats);
        for (long frame = 0; frame < frames; ++frame) {
            if (window.pollEvents().quit) break;
            glViewport(0, 0, window.width(), window.height());
            glClearColor(0.1f, 0.2f, 0.4f, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            program.use();
            glBindVertexArray(vao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            window.present();
            lr::RenderCounts counts;
            counts.draw(1);
            out->frameDrawn(counts, false);
        }
        out.reset();
        glDeleteVertexArrays(1, &vao);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "drawfloor: %s\n", e.what());
        return 2;
    }
    return 0;
}
