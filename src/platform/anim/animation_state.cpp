/*
 * Turns state lines into tracks, events and loop flags, and works out a track's values between its
 * keys. parseAnimationStates hands each line to parseStateLine, which adds to the state the line
 * names, so one state can be gathered from several lines. Faults are thrown as AnimationError with
 * the text of the line, then thrown again with its index. Keys and events are put in time order
 * while parsing; sample() and length() rely on that order of the keys.
 */
#include "platform/anim/animation_state.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace lr {

namespace {

// The whole token must be a number: "1.5s" is refused, and so is an empty token. `line` serves
// only the message.
float parseNumber(const std::string& s, const std::string& line) {
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size())
        throw AnimationError("animator state '" + line + "': expected a number, got '" + s + "'");
    return v;
}

AnimKey parseKey(const std::string& token, int width, const std::string& line) {
    auto eq = token.find('=');
    if (eq == std::string::npos)
        throw AnimationError("animator state '" + line + "': expected a key <time>=<values>, got '" + token +
                             "'");
    AnimKey k;
    k.time = parseNumber(token.substr(0, eq), line);
    std::string rest = token.substr(eq + 1);
    int n = 0;
    std::size_t from = 0;
    // One pass per value: "0.5=1,2,3" takes three passes, the last of which finds no comma. The
    // width is tested before the write, which keeps n inside the four slots of AnimKey::value. A
    // trailing comma leaves an empty part, which ends in an error too.
    while (true) {
        auto comma = rest.find(',', from);
        std::string part = rest.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        if (n == width)
            throw AnimationError("animator state '" + line + "': too many values in '" + token + "'");
        k.value[n++] = parseNumber(part, line);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    // A colour may leave out its alpha.
    if (width == 4 && n == 3) k.value[3] = 1, n = 4;
    if (n != width)
        throw AnimationError("animator state '" + line + "': expected " + std::to_string(width) +
                             " values in '" + token + "'");
    return k;
}

} // namespace

// May not exceed the size of AnimKey::value, since parseKey stores up to this many numbers there.
int AnimTrack::width() const {
    switch (property) {
    case AnimProperty::Color:
        return 4;
    case AnimProperty::Alpha:
        return 1;
    default:
        return 3;
    }
}

AnimKey AnimTrack::sample(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front();
    if (t >= keys.back().time) return keys.back();
    // The returns above leave t strictly between the first and last key, so `next` is neither
    // begin nor end and both neighbours exist. With keys 0=10 and 2=20, t = 0.5 gives f = 0.25 and
    // the value 12.5. Two keys at one time make a jump: with keys at 0, 1, 1 and 2, t = 1 already
    // starts from the second of the pair.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float x, const AnimKey& k) { return x < k.time; });
    const AnimKey& b = *next;
    const AnimKey& a = *(next - 1);
    float f = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.0f;
    AnimKey out;
    out.time = t;
    // Blends the four slots whatever the width; those a track does not use are 0 in both keys and
    // stay 0.
    for (int i = 0; i < 4; ++i)
        out.value[i] = a.value[i] + (b.value[i] - a.value[i]) * f;
    return out;
}

// The last key of a track is its latest because the keys are sorted. A state without keys or
// events has length 0, which callers must allow for before dividing by it.
float AnimationState::length() const {
    float len = 0;
    for (const AnimTrack& tr : tracks)
        if (!tr.keys.empty()) len = std::max(len, tr.keys.back().time);
    for (const AnimEvent& e : events)
        len = std::max(len, e.time);
    return len;
}

namespace {

using Properties = std::map<std::string, AnimProperty, std::less<>>;

void parseStateLine(const std::string& line, const Properties& properties,
                    std::map<std::string, AnimationState, std::less<>>& states) {
    std::istringstream in(line);
    std::string name, what;
    if (!(in >> name >> what))
        throw AnimationError("animator state '" + line +
                             "': expected '<state> <position|rotation|scale|color|alpha|event|loop> ...'");
    // Creates the state at its first mention; later lines with the same name add to it. A line
    // that fails further down leaves no half-built state behind, as the exception discards the
    // whole map.
    AnimationState& st = states[name];
    st.name = name;
    if (what == "loop") {
        st.loop = true;
    } else if (what == "event") {
        std::string time;
        in >> time;
        // A missing time leaves the string empty, which parseNumber refuses.
        AnimEvent e{parseNumber(time, line), {}};
        // Takes the rest of the line after the spaces, so arguments keep the spaces between them.
        // With nothing left the binding stays empty and is refused next.
        std::getline(in >> std::ws, e.binding);
        if (e.binding.empty())
            throw AnimationError("animator state '" + line + "': an event needs Component.Operation");
        // upper_bound places the event behind those with the same time, so events at one time fire
        // in the order of their lines.
        auto at = std::upper_bound(st.events.begin(), st.events.end(), e.time,
                                   [](float t, const AnimEvent& x) { return t < x.time; });
        st.events.insert(at, std::move(e));
    } else {
        auto p = properties.find(what);
        if (p == properties.end())
            throw AnimationError("animator state '" + line +
                                 "': expected position, rotation, scale, color, alpha, event or loop, got '" +
                                 what + "'");
        AnimTrack tr;
        tr.property = p->second;
        for (std::string tok; in >> tok;)
            tr.keys.push_back(parseKey(tok, tr.width(), line));
        if (tr.keys.empty())
            throw AnimationError("animator state '" + line + "': a track needs at least one key");
        // Keys may be written in any order. The sort is stable so that two keys at one time keep
        // their written order, which decides the direction of the jump in sample().
        std::stable_sort(tr.keys.begin(), tr.keys.end(),
                         [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
        st.tracks.push_back(std::move(tr));
    }
}

} // namespace

std::map<std::string, AnimationState, std::less<>>
parseAnimationStates(const std::vector<std::string>& lines) {
    static const Properties properties{{"position", AnimProperty::Position},
                                       {"rotation", AnimProperty::Rotation},
                                       {"scale", AnimProperty::Scale},
                                       {"color", AnimProperty::Color},
                                       {"alpha", AnimProperty::Alpha}};
    std::map<std::string, AnimationState, std::less<>> states;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // parseStateLine does not know which line it has, so the index, counted from 0, is added
        // here.
        try {
            parseStateLine(lines[i], properties, states);
        } catch (const AnimationError& e) {
            throw AnimationError(e.what(), static_cast<int>(i));
        }
    }
    return states;
}

} // namespace lr
