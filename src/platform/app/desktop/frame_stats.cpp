/*
 * Measures frame times and writes them as lines of JSON, one per drawn frame and a summary on
 * destruction. frameDrawn takes the difference between successive clock readings, the first pair
 * being read by the constructor. Three lists hold one entry per frame and must stay in step, as
 * the destructor trims them alike and hands them to summarizeFrames.
 */
#include "platform/app/desktop/frame_stats.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <stdexcept>
#include <string>

namespace lr {
namespace {

double wallNowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Counts only the calling thread's time, so the constructor and frameDrawn must run on the same
// thread for the differences to mean anything.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Takes a copy because it sorts. Five values with share 0.5 give ceil(2.5) = 3, so index 2, the
// middle one; ten with 0.99 give index 9, the largest. The list must not be empty, or size() - 1
// would wrap around.
double rank(std::vector<double> sorted, double share) {
    std::sort(sorted.begin(), sorted.end());
    const auto i = static_cast<size_t>(std::ceil(share * static_cast<double>(sorted.size()))) - 1;
    return sorted[std::min(i, sorted.size() - 1)];
}

// Milliseconds to the microsecond, without trailing zeros.
std::string ms(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", v);
    std::string s = text;
    // The format always writes a decimal point, which stops the loop before the whole part: 16.500
    // becomes 16.5, and 20.000 becomes "20." and then 20.
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

} // namespace

FrameTimeSummary summarizeFrames(const std::vector<double>& wallMs, const std::vector<double>& cpuMs,
                                 const std::vector<bool>& loading) {
    FrameTimeSummary s;
    s.frames = static_cast<long>(wallMs.size());
    // Leaves the figures at their defaults, and keeps empty lists away from rank() and the
    // divisions.
    if (wallMs.empty()) return s;
    const double total = std::accumulate(wallMs.begin(), wallMs.end(), 0.0);
    // Three frames taking 50 ms together give 1000 * 3 / 50 = 60.
    s.fps = total > 0 ? 1000.0 * static_cast<double>(wallMs.size()) / total : 0;
    s.p50Ms = rank(wallMs, 0.5);
    s.p99Ms = rank(wallMs, 0.99);
    s.worstMs = *std::max_element(wallMs.begin(), wallMs.end());
    // A frame without an entry in `loading` counts as not loading.
    for (size_t i = 0; i < wallMs.size(); ++i)
        if (i >= loading.size() || !loading[i])
            s.worstOutsideLoadsMs = std::max(s.worstOutsideLoadsMs, wallMs[i]);
    s.cpuMeanMs = std::accumulate(cpuMs.begin(), cpuMs.end(), 0.0) / static_cast<double>(cpuMs.size());
    return s;
}

FrameStats::FrameStats(const std::filesystem::path& file)
    : out_(file), lastWall_(wallNowMs()), lastCpu_(threadCpuMs()) {
    if (!out_) throw std::runtime_error("cannot write the frame statistics to '" + file.string() + "'");
}

FrameStats::~FrameStats() {
    // The first frame holds the first scene's load; the summary is about drawing.
    const std::vector<double> wall(wallMs_.begin() + (wallMs_.size() > 1), wallMs_.end());
    // The comparison adds 0 or 1, so a run of one frame keeps it and an empty run stays empty.
    const std::vector<double> cpu(cpuMs_.begin() + (cpuMs_.size() > 1), cpuMs_.end());
    const std::vector<bool> loading(loading_.begin() + (loading_.size() > 1), loading_.end());
    const FrameTimeSummary s = summarizeFrames(wall, cpu, loading);
    out_ << "{\"summary\":{\"frames\":" << s.frames << ",\"fps\":" << ms(s.fps)
         << ",\"p50_ms\":" << ms(s.p50Ms) << ",\"p99_ms\":" << ms(s.p99Ms)
         << ",\"worst_ms\":" << ms(s.worstMs) << ",\"worst_outside_loads_ms\":" << ms(s.worstOutsideLoadsMs)
         << ",\"cpu_mean_ms\":" << ms(s.cpuMeanMs) << "}}\n";
}

void FrameStats::frameDrawn(const RenderCounts& counts, bool loading) {
    const double wall = wallNowMs(), cpu = threadCpuMs();
    wallMs_.push_back(wall - lastWall_);
    cpuMs_.push_back(cpu - lastCpu_);
    loading_.push_back(loading);
    // Reuses the readings from the top, so time spent writing this line counts towards the next
    // frame and is not lost.
    lastWall_ = wall, lastCpu_ = cpu;
    out_ << "{\"frame\":" << wallMs_.size() << ",\"wall_ms\":" << ms(wallMs_.back())
         << ",\"cpu_ms\":" << ms(cpuMs_.back()) << ",\"draw_calls\":" << counts.drawCalls
         << ",\"triangles\":" << counts.triangles << ",\"pixels\":" << counts.pixels
         << (loading ? ",\"load\":true}\n" : "}\n");
}

} // namespace lr
