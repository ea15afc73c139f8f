/*
 * Runs a scene through linerunner and reads watched values back from the trace lines it prints.
 * The constructor indexes the output by frame, raw() cuts the text of one value out of a frame's
 * line, and vec() and num() turn that text into numbers. A frame or value that is not there
 * records a test failure and yields empty text, which both turn into NaN.
 */
#include "support/trace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/runner/json.h"
#include "support/run_process.h"

namespace lr::test {
namespace {

// Matched byte for byte, so a line is a trace line only if the frame is its first key and no
// spaces are added.
const std::string kFrameHead = "{\"frame\":";
const std::string kValuesHead = "\"values\":{";

// Where the JSON value (or key) that starts at `from` ends: past its closing quote or bracket,
// or at the comma or brace after a bare number, bool or null.
std::size_t valueEnd(const std::string& s, std::size_t from) {
    // Commas count only at depth 0: from the start of "[1,2],3" the end is 5, just past the
    // bracket.
    int depth = 0;
    bool inText = false;
    for (std::size_t i = from; i < s.size(); ++i) {
        const char c = s[i];
        if (inText) {
            if (c == '\\') {
                // Steps over the escaped character, so an escaped quote does not end the string.
                ++i;
            } else if (c == '"') {
                inText = false;
                if (depth == 0) return i + 1;
            }
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            // A closing bracket at depth 0 belongs to the object around the value, so it is left
            // out.
            if (depth == 0) return i;
            if (--depth == 0) return i + 1;
        } else if (c == ',' && depth == 0) {
            return i;
        }
    }
    return s.size();
}

} // namespace

Trace::Trace(const std::string& out) {
    std::size_t start = 0;
    for (std::size_t nl; (nl = out.find('\n', start)) != std::string::npos; start = nl + 1) {
        const std::string line = out.substr(start, nl - start);
        // The index stored is the one this line gets from the push_back below. If a frame is
        // printed twice, the later line wins.
        if (line.rfind(kFrameHead, 0) == 0 && line.find(kValuesHead) != std::string::npos)
            byFrame_[std::atol(line.c_str() + kFrameHead.size())] = lines_.size();
        lines_.push_back(line);
    }
}

std::vector<long> Trace::frames() const {
    std::vector<long> out;
    for (const auto& [frame, line] : byFrame_)
        out.push_back(frame);
    return out;
}

std::string Trace::raw(long frame, const std::string& spec) const {
    auto it = byFrame_.find(frame);
    if (it == byFrame_.end()) {
        ADD_FAILURE() << "no trace line for frame " << frame;
        return "";
    }
    const std::string& line = lines_[it->second];
    // Quoted as in the output, so the whole key is compared, and a spec that merely begins another
    // does not match.
    const std::string key = json::quote(spec);
    std::size_t at = line.find(kValuesHead) + kValuesHead.size();
    while (at < line.size() && line[at] == '"') {
        // In "a":1,"b":2 the key ends at 3, its value runs from 4 to 5, and the next key starts at
        // 6.
        const std::size_t keyEnd = valueEnd(line, at);
        const std::size_t end = valueEnd(line, keyEnd + 1);
        if (line.compare(at, keyEnd - at, key) == 0) return line.substr(keyEnd + 1, end - keyEnd - 1);
        at = end + 1;
    }
    ADD_FAILURE() << "no value of " << spec << " at frame " << frame;
    return "";
}

std::vector<float> Trace::vec(long frame, const std::string& spec) const {
    std::string text = raw(frame, spec);
    // Four NaNs let a caller index up to four components of a missing value without reading out of
    // range.
    if (text.empty()) return std::vector<float>(4, NAN);
    if (text == "true") return {1};
    if (text == "false") return {0};
    if (text.front() == '"') return {};
    for (char& c : text)
        if (c == '[' || c == ']' || c == ',') c = ' ';
    std::istringstream in(text);
    std::vector<float> out;
    // Stops at the first word that is not a number, so null gives an empty list.
    for (float v; in >> v;)
        out.push_back(v);
    return out;
}

float Trace::num(long frame, const std::string& spec) const {
    const std::string text = raw(frame, spec);
    if (text == "true") return 1;
    if (text == "false") return 0;
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    // The whole text must be one number, so a list gives NaN. The empty check is needed because
    // empty text also leaves end at the terminator.
    return !text.empty() && *end == '\0' ? v : NAN;
}

long Trace::firstTrue(const std::string& spec, long from) const {
    for (const auto& [frame, line] : byFrame_)
        if (frame >= from && flag(frame, spec)) return frame;
    // Zero stands for no such frame.
    return 0;
}

TracedRun runScene(const SceneRun& run) {
    std::vector<std::string> args{"run"};
    // A file takes precedence; project and scene are used only without one.
    if (run.file.empty())
        args.insert(args.end(), {"--project", run.project, "--scene", run.scene});
    else
        args.push_back(run.file);
    if (!run.input.empty()) args.insert(args.end(), {"--input", run.input});
    if (!run.prefs.empty()) args.insert(args.end(), {"--prefs", run.prefs});
    args.insert(args.end(), {"--frames", std::to_string(run.frames), "--every", std::to_string(run.every)});
    for (const std::string& w : run.watches)
        args.insert(args.end(), {"--watch", w});
    args.insert(args.end(), run.extra.begin(), run.extra.end());
    ProcessResult r = runLinerunner(args);
    // Built before r.out is moved into the result, since it parses that text.
    Trace trace(r.out);
    return {r.exitCode, std::move(r.out), std::move(r.err), std::move(trace)};
}

} // namespace lr::test
