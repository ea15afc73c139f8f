#pragma once
// `play --stats FILE`: one JSON line for every frame drawn, then a summary line.
//   {"frame":12,"wall_ms":4.210,"cpu_ms":3.902,"draw_calls":9,"triangles":1288,"pixels":1843200}
//   {"frame":13,"wall_ms":41.7,"cpu_ms":30.1,"draw_calls":9,"triangles":1288,"pixels":1843200,"load":true}
//   {"summary":{"frames":600,"fps":231.4,"p50_ms":4.1,"p99_ms":7.9,"worst_ms":11.2,
//               "worst_outside_loads_ms":9.8,"cpu_mean_ms":3.8}}
// A frame's wall time runs from the end of the frame drawn before it (the first: from when the
// stats were opened, so it holds the first scene's load) to the end of its own present; its CPU
// time is the main thread's over the same stretch. A frame during which a scene was loaded, or
// a background load was on its way, is marked "load". The summary leaves the first frame out.
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/render/desktop/render_counts.h"

namespace lr {

struct FrameTimeSummary {
    long frames = 0;
    double fps = 0, p50Ms = 0, p99Ms = 0, worstMs = 0, cpuMeanMs = 0;
    double worstOutsideLoadsMs = 0; // the worst of the frames no load was part of (0 for none)
};

// Over frames of `wallMs` and `cpuMs` (the same length), and whether each held a load (the same
// length, or empty for none); nearest-rank percentiles.
FrameTimeSummary summarizeFrames(const std::vector<double>& wallMs, const std::vector<double>& cpuMs,
                                 const std::vector<bool>& loading = {});

class FrameStats {
  public:
    // Throws std::runtime_error when the file cannot be written.
    explicit FrameStats(const std::filesystem::path& file);
    ~FrameStats(); // writes the summary

    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    // A frame was drawn and presented with these counts; `loading` when a scene load was part
    // of it.
    void frameDrawn(const RenderCounts& counts, bool loading);

  private:
    std::ofstream out_;
    double lastWall_, lastCpu_;
    std::vector<double> wallMs_, cpuMs_;
    std::vector<bool> loading_;
};

} // namespace lr
