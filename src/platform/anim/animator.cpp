/*
 * Advances one named state at a time and writes its sampled values to the object. setStates fills
 * the table, Play chooses a state and marks it fresh, and LateUpdate fires the events that have
 * come due, then stores the new time and applies the tracks. An event can call back into Play, so
 * current_ is compared with the state's name after events have run, to notice that another state
 * took over.
 */
#include "platform/anim/animator.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/operations.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/ui_element.h"

namespace lr {

LR_DEFINE_COMPONENT(Animator)

void Animator::describe(TypeBuilder<Animator>& t) {
    t.property("states", &Animator::states, &Animator::setStates)
        .means("Names of the states it can play")
        .field(LR_FIELD(defaultState))
        .means("State played when the object starts")
        .field(LR_FIELD(speed))
        .means("Playback speed factor: 1 is as authored")
        .property("currentState", &Animator::playing, &Animator::Play)
        .means("State playing now; setting it plays that state")
        .op("Play", &Animator::Play)
        .means("Plays the named state from its start");
}

// Parses first, so a bad line throws before either member changes. The current state and its time
// are left alone: playback goes on if the new table has that name.
void Animator::setStates(const std::vector<std::string>& lines) {
    states_ = parseAnimationStates(lines);
    lines_ = lines;
}

void Animator::Play(std::string name) {
    // Also holds for a state that has ended, so playing its name again does not restart it.
    if (name == current_) return;
    if (!hasState(name)) {
        // insert reports true only for a new name, so a missing state asked for repeatedly is
        // logged once per animator.
        if (warned_.insert(name).second && hasOwner())
            Log::warning("Animator on " + gameObject().path() + " has no state '" + name + "'");
        return;
    }
    current_ = std::move(name);
    time_ = 0;
    fresh_ = true;
}

// False before the first Play, when current_ is empty and not in the table.
bool Animator::isPlaying() const {
    auto it = states_.find(current_);
    return it != states_.end() && (it->second.loop || time_ < it->second.length());
}

void Animator::Start() {
    if (!defaultState.empty()) Play(defaultState);
}

void Animator::LateUpdate() {
    auto it = states_.find(current_);
    if (it == states_.end()) return;
    const AnimationState& st = it->second;
    // The first update after Play shows time 0 without adding the frame's time. Events at exactly
    // 0 fire here, as later spans leave out their start.
    if (fresh_) {
        fresh_ = false;
        apply(st);
        fireEvents(st, 0, 0, true);
        return;
    }
    float len = st.length();
    float from = time_;
    float to = time_ + Time::deltaTime() * speed;
    // With length 2, time 1.9 and a step of 0.3, `to` is 2.2: events after 1.9 up to 2 fire, fmod
    // gives 0.2, then events from 0 to 0.2 fire, including those at 0. The len > 0 test keeps fmod
    // from dividing by zero.
    if (st.loop && len > 0 && to > len) {
        fireEvents(st, from, len, false);
        to = std::fmod(to, len);
        if (current_ == st.name) fireEvents(st, 0, to, true);
    } else {
        // Without a loop the time runs on past the length, where sample() holds the last key.
        fireEvents(st, from, to, false);
    }
    // One of its events may have played another state, which then starts from its own time 0.
    if (current_ != st.name) return;
    // Must follow the check above: Play has reset time_ to 0, and storing `to` would make the new
    // state begin part way in.
    time_ = to;
    apply(st);
}

// Samples at time_, so the caller sets that first. Tracks are applied in the order of their lines;
// where two write the same value, the later one wins.
void Animator::apply(const AnimationState& st) {
    Transform& tr = transform();
    GameObject& go = gameObject();
    for (const AnimTrack& track : st.tracks) {
        AnimKey k = track.sample(time_);
        const float* v = k.value;
        switch (track.property) {
        case AnimProperty::Position:
            tr.setLocalPosition({v[0], v[1], v[2]});
            break;
        case AnimProperty::Rotation:
            tr.setLocalEulerAngles({v[0], v[1], v[2]});
            break;
        case AnimProperty::Scale:
            tr.setLocalScale({v[0], v[1], v[2]});
            break;
        case AnimProperty::Color: {
            Color c{v[0], v[1], v[2], v[3]};
            if (auto* r = go.getComponent<MeshRenderer>()) r->setColor(c);
            if (auto* t = go.getComponent<Text>()) t->color = c;
            if (auto* i = go.getComponent<Image>()) i->color = c;
            if (auto* i = go.getComponent<RawImage>()) i->color = c;
            break;
        }
        case AnimProperty::Alpha: {
            // A canvas group takes the alpha alone, and the renderer and widgets on the object
            // keep theirs.
            if (auto* g = go.getComponent<CanvasGroup>()) {
                g->alpha = v[0];
                break;
            }
            if (auto* r = go.getComponent<MeshRenderer>()) r->material().color.a = v[0];
            if (auto* t = go.getComponent<Text>()) t->color.a = v[0];
            if (auto* i = go.getComponent<Image>()) i->color.a = v[0];
            if (auto* i = go.getComponent<RawImage>()) i->color.a = v[0];
            break;
        }
        }
    }
}

void Animator::fireEvents(const AnimationState& st, float from, float to, bool includeFrom) {
    std::string state = st.name;
    for (const AnimEvent& e : st.events) {
        // Spans normally leave out their start and include their end, so neighbouring updates do
        // not fire an event twice: one at 1.0 fires in the step to 1.0 and not in the step from
        // 1.0 to 1.3.
        bool due = includeFrom ? (e.time >= from && e.time <= to) : (e.time > from && e.time <= to);
        if (!due) continue;
        // A binding without a leading slash is for the own object: on /House, Door.Open becomes
        // /House:Door.Open. The parser refuses empty bindings, so the first character exists.
        std::string binding = e.binding[0] == '/' ? e.binding : gameObject().path() + ":" + e.binding;
        try {
            // A failed call is logged and the remaining events still get their turn.
            callBinding(scene(), binding);
        } catch (const CallError& err) {
            Log::warning("Animator on " + gameObject().path() + ", state '" + state + "': " + err.what());
        }
        // An event that played another state ends this one's events.
        if (current_ != state) return;
    }
}

} // namespace lr
