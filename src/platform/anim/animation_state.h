#pragma once
// The states an Animator plays, read from the lines of its `states` field (docs/animator.md):
//   "<state> position|rotation|scale <t>=x,y,z ..."    local transform keys
//   "<state> color <t>=r,g,b,a ..."                     colour of the object's renderer or widget
//   "<state> alpha <t>=a ..."                           its canvas group's alpha, or the colour's alpha
//   "<state> event <t> /Path:Component.Operation args"  an operation called when time passes t
//   "<state> loop"                                      the state starts over at its end
#include <map>
#include <string>
#include <vector>

#include "platform/scene/scene_loader.h"

namespace lr {

// A bad state line is a fault of the scene file that holds it; `item` is the line's place in
// the list, so the loader can point at it.
struct AnimationError : FieldValueError {
    using FieldValueError::FieldValueError;
};

enum class AnimProperty { Position, Rotation, Scale, Color, Alpha };

struct AnimKey {
    float time = 0;
    float value[4] = {0, 0, 0, 0};
};

struct AnimTrack {
    AnimProperty property = AnimProperty::Position;
    std::vector<AnimKey> keys; // by time
    int width() const;         // values a key holds: 3, 4 or 1
    // The value at time t: held before the first key and after the last, linear between.
    AnimKey sample(float t) const;
};

struct AnimEvent {
    float time = 0;
    std::string binding; // "/Path:Component.Operation args", or "Component.Operation args" on the own object
};

struct AnimationState {
    std::string name;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events; // by time
    bool loop = false;
    float length() const; // time of the latest key or event
};

// Parses the lines into states by name; throws AnimationError naming the bad line.
std::map<std::string, AnimationState, std::less<>>
parseAnimationStates(const std::vector<std::string>& lines);

} // namespace lr
