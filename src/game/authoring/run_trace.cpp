/*
 * Runs the headless runner in this process, captures its output and splits it into one sample a
 * line. A Sample keeps the raw JSON line and searches it anew on each lookup, so values are parsed
 * only when asked for. All lookups rest on value(), which returns an empty string for a key that
 * is not there.
 */
#include "game/authoring/run_trace.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "platform/runner/runner.h"

namespace lr::authoring {

std::string Sample::value(const std::string& key) const {
    // The quotes and the colon are part of the search, so a key that is only the tail or the start
    // of another does not match.
    const std::string k = "\"" + key + "\":";
    std::size_t at = line.find(k);
    if (at == std::string::npos) return {};
    at += k.size();
    // A list is taken up to and including its "]", since it has commas inside; other values end
    // before the next "," or "}". In {"p":[1,0,2],"a":true} the key p gives [1,0,2] and a gives
    // true.
    const std::size_t end = line[at] == '[' ? line.find(']', at) + 1 : line.find_first_of(",}", at);
    return line.substr(at, end - at);
}

// std::atof gives 0 for text that is no number, so an absent key, null and true all read as 0.
double Sample::number(const std::string& key) const { return std::atof(value(key).c_str()); }

std::pair<double, double> Sample::xz(const std::string& key) const {
    // The zeros remain for whatever sscanf cannot read, so an absent position gives (0, 0). The
    // height y is read only to get past it.
    double x = 0, y = 0, z = 0;
    std::sscanf(value(key).c_str(), "[%lf,%lf,%lf]", &x, &y, &z);
    return {x, z};
}

std::vector<Sample> runTrace(const std::filesystem::path& scene, const std::filesystem::path& script,
                             long frames, const std::vector<std::string>& watches) {
    RunOptions o;
    o.sceneFile = scene;
    o.inputFile = script;
    o.frames = frames;
    o.watches = watches;
    std::ostringstream out, err;
    if (runHeadless(o, out, err) != 0)
        throw std::runtime_error("the runner could not play " + scene.string() + ": " + err.str());
    // The blank sample at index 0 makes the index of the others equal their frame number, counted
    // from 1. It also means the list is never empty, so back() is valid even after a run with no
    // output.
    std::vector<Sample> samples{{}};
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
        samples.push_back({line});
    return samples;
}

std::string point(std::pair<double, double> p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.3f, %.3f)", p.first, p.second);
    return buf;
}

} // namespace lr::authoring
