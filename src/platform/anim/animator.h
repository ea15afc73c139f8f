#pragma once
// Plays keyframed states by name: the object's local position, rotation and scale, the colour
// or alpha of its renderer, widget or canvas group, and events that call a component's
// operation. The states are lines in the scene file (see docs/animator.md). Playing the state
// that is already playing goes on with it; another state starts from its beginning. A state
// that has ended holds its last keys until another is played.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/animation_state.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr {

class Animator : public Behaviour {
    LR_COMPONENT(Animator, Behaviour)

  public:
    std::string defaultState; // played when the animator starts, when set
    float speed = 1;          // state time runs at game time x speed

    const std::vector<std::string>& states() const { return lines_; }
    void setStates(const std::vector<std::string>& lines); // throws AnimationError on a bad line
    bool hasState(std::string_view name) const { return states_.count(name) > 0; }

    void Play(std::string name);
    const std::string& currentState() const { return current_; }
    std::string playing() const { return current_; } // the runner watches it
    float stateTime() const { return time_; }
    bool isPlaying() const; // a state is running and has not reached its end

    void Start() override;
    void LateUpdate() override;

  private:
    void apply(const AnimationState& st);
    void fireEvents(const AnimationState& st, float from, float to, bool includeFrom);

    std::vector<std::string> lines_;
    std::map<std::string, AnimationState, std::less<>> states_;
    std::set<std::string, std::less<>> warned_;
    std::string current_;
    float time_ = 0;
    bool fresh_ = false; // played since the last advance: starts at time 0
};

} // namespace lr
