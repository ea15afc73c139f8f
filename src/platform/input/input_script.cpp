/*
 * Parses the text of an input script into input frames and answers which input a given frame has.
 * load reads the file under a size cap and hands its text to parse, which stores a line either
 * under its frame number, merged with other lines of that number, or as an entry of its own with a
 * time in seconds. Times become frame numbers only in frame and lastFrame, because the tick length
 * is theirs to give; both rely on parse having sorted the timed entries. Input that breaks the
 * format ends in a ScriptError naming the source and line.
 */
#include "platform/input/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <vector>

namespace lr {
namespace {

// Words split at spaces; a word in double quotes may hold spaces ("/Main Camera").
std::vector<std::string> words(const std::string& line) {
    // std::quoted treats a quote as special only at the start of a word; inside the quotes a
    // backslash keeps the next character, so \" gives a plain quote.
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> std::quoted(w);)
        out.push_back(w);
    return out;
}

// Stores the flag, then yields true through the comma operator. Other words return false and leave
// `out` as it was.
bool onOff(const std::string& w, bool& out) {
    if (w == "on") return out = true, true;
    if (w == "off") return out = false, true;
    return false;
}

[[noreturn]] void tooLarge(const std::filesystem::path& file) {
    throw ScriptError(file.string() + ": the input script is larger than " +
                      std::to_string(InputScript::kMaxBytes >> 20) + " MiB");
}

} // namespace

InputScript InputScript::parse(const std::string& text, const std::string& source) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // The comment is cut before the line is split, so a '#' ends the line even inside double
        // quotes. Lines left empty are skipped but still counted, which keeps the numbers in
        // messages right.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        std::string where = source + ":" + std::to_string(number);
        // Throws on each call, so the code after a failed check may rely on what was checked, such
        // as `k` holding a key.
        auto bad = [&](const std::string& why) { throw ScriptError(where + ": " + why); };
        InputFrame* target = nullptr;
        // A lone "s" is too short to be a time and is rejected as a frame number below.
        if (w[0].size() > 1 && w[0].back() == 's') {
            double seconds = -1;
            const char* end = w[0].data() + w[0].size() - 1;
            auto [p, ec] = std::from_chars(w[0].data(), end, seconds);
            // The number must fill the word up to the 's': "12.5s" gives 12.5, "12x5s" stops at
            // the 'x' and fails. The range test is negated as a whole so that NaN, which
            // from_chars accepts, fails too.
            if (ec != std::errc() || p != end || !(seconds >= 0 && seconds <= kMaxSeconds))
                bad("expected a time in seconds (0s to " + std::to_string(static_cast<long>(kMaxSeconds)) +
                    "s) first, got '" + w[0] + "'");
            InputFrame timed;
            timed.pressTime = seconds;
            // Two lines with the same time stay separate entries. `target` points into the vector,
            // so it holds only until the next timed line is added.
            script.timed_.emplace_back(seconds, std::move(timed));
            target = &script.timed_.back().second;
        } else {
            long frame = 0;
            auto [p, ec] = std::from_chars(w[0].data(), w[0].data() + w[0].size(), frame);
            if (ec != std::errc() || p != w[0].data() + w[0].size() || frame < 1 || frame > kMaxFrame)
                bad("expected a frame number (1 to " + std::to_string(kMaxFrame) +
                    ") or a time (12.5s) first, got '" + w[0] + "'");
            // The first line for a frame creates it and later ones add to it: "5 key A" and "5
            // pointer" leave one frame 5 with both presses.
            target = &script.frames_[frame];
        }
        if (w.size() < 2) bad("expected an event after the frame number or time");
        InputFrame& f = *target;
        const std::string& ev = w[1];
        bool flag = false;
        if (ev == "key") {
            if (w.size() != 3) bad("expected: key <" + keyNames("|") + ">");
            auto k = keyFromName(w[2]);
            if (!k) bad("unknown key '" + w[2] + "' (keys: " + keyNames(", ") + ")");
            f.press(*k);
        } else if (ev == "pointer") {
            if (w.size() != 2) bad("expected: pointer");
            f.pointerDown = true;
        } else if (ev == "turn") {
            if (w.size() != 2) bad("expected: turn");
            f.turn = true;
        } else if (ev == "focus" || ev == "background" || ev == "reachability") {
            // The size is tested first, so w[2] is read only when it exists.
            if (w.size() != 3 || !onOff(w[2], flag)) bad("expected: " + ev + " on|off");
            if (ev == "focus")
                f.focus = flag;
            else if (ev == "background")
                f.background = flag;
            else
                f.reachable = flag;
        } else if (ev == "battery") {
            if (w.size() != 3) bad("expected: battery <level 0..1>|unknown");
            float level = -1;
            if (w[2] != "unknown") {
                auto [q, e] = std::from_chars(w[2].data(), w[2].data() + w[2].size(), level);
                if (e != std::errc() || q != w[2].data() + w[2].size() || !(level >= 0 && level <= 1))
                    bad("expected a battery level from 0 to 1, or unknown, got '" + w[2] + "'");
            }
            f.battery = level;
        } else if (ev == "model") {
            if (w.size() != 3) bad("expected: model <name>|none (a name with spaces in double quotes)");
            // An empty name is still a report (the device has no model); an unset `model` means
            // that nothing was reported.
            f.model = w[2] == "none" ? std::string() : w[2];
        } else if (ev == "call") {
            // The words are frame or time, "call", path, operation, then arguments from index 4
            // on. Only the dot is checked here, not whether the object or the operation exists.
            if (w.size() < 4 || w[3].find('.') == std::string::npos)
                bad("expected: call <object path> <Component>.<operation> [args]");
            f.calls.push_back({w[2], w[3], std::vector<std::string>(w.begin() + 4, w.end()), where});
        } else {
            bad("unknown event '" + ev +
                "' (events: key, pointer, turn, focus, background, reachability, battery, model, call)");
        }
    }
    // Lines of the same time keep their order.
    std::stable_sort(script.timed_.begin(), script.timed_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return script;
}

InputScript InputScript::load(const std::filesystem::path& file) {
    // A device, a pipe or a folder is no script: /dev/zero would be read until memory runs out.
    std::error_code ec;
    // A missing file passes this test and is reported as one that cannot be opened. The error_code
    // overloads keep filesystem errors from throwing their own exception type.
    if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec))
        throw ScriptError(file.string() + ": the input script is not a plain file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ScriptError(file.string() + ": cannot open the input script");
    std::string text;
    char chunk[1 << 16];
    // The last, partly filled read puts the stream in a failed state, so the loop goes by the
    // bytes read and not by the stream. Checking the size after each chunk means at most one chunk
    // beyond the limit is held.
    while (in.read(chunk, sizeof chunk), in.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxBytes) tooLarge(file);
    }
    return parse(text, file.string());
}

namespace {

// Frames are half-open spans counted from 1: with a tick of 0.5, times 0 and 0.49 fall in frame 1
// and 0.5 in frame 2. `tick` must be above zero.
long frameAt(double seconds, double tick) { return static_cast<long>(std::floor(seconds / tick)) + 1; }

} // namespace

InputFrame InputScript::frame(long frame, double tick) const {
    auto it = frames_.find(frame);
    InputFrame in = it == frames_.end() ? InputFrame{} : it->second;
    // The binary search needs timed_ in time order. With a tick of 0.5, times 0.2, 0.6, 0.9 and
    // 1.1 lie in frames 1, 2, 2 and 3, so frame 2 starts at 0.6 and the loop stops at 1.1.
    auto first = std::partition_point(timed_.begin(), timed_.end(),
                                      [&](const auto& e) { return frameAt(e.first, tick) < frame; });
    for (; first != timed_.end() && frameAt(first->first, tick) == frame; ++first)
        in.add(first->second);
    return in;
}

// An empty script gives 0, which is no frame, as they count from 1.
long InputScript::lastFrame(double tick) const {
    const long byFrame = frames_.empty() ? 0 : frames_.rbegin()->first;
    return timed_.empty() ? byFrame : std::max(byFrame, frameAt(timed_.back().first, tick));
}

} // namespace lr
