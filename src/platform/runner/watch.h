#pragma once
// Watch specs of the runner: what a sampled frame prints.
//   <object path>.position|rotation|scale|active|tag    world position, Euler angles, local scale, ...
//   <object path>:<Component>.<field>                     any field or property of a component
//   static:<Component>.<value>                            a process-wide value
//   static:RenderSettings.fog|fogDensity|fogColor         the scene's fog
//   prefs:<key>   tag:<tag>   time   timescale   scene
//   quality  vsync  targetframerate  resolution  fullscreen  loading  loadprogress  quit
#include <stdexcept>
#include <string>

#include "platform/scene/field_value.h"
#include "platform/scene/type_info.h"

namespace lr {

class Scene;
struct TypeInfo;
struct FieldInfo;
struct StaticInfo;

struct WatchError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Watch {
  public:
    static Watch parse(const std::string& spec);
    const std::string& spec() const { return spec_; }
    // The value now, as JSON.
    std::string sample(const Scene* scene) const;
    // Whether the watch is of an object's value, and whether a sample has found that object.
    bool namesObject() const { return kind_ == Kind::ObjectProperty || kind_ == Kind::ComponentField; }
    bool everFound() const { return found_; }
    const std::string& objectPath() const { return path_; }

  private:
    enum class Kind {
        ObjectProperty,
        ComponentField,
        Static,
        Fog,
        Pref,
        Tag,
        Time,
        TimeScale,
        SceneName,
        Opened,
        Requests,
        Quality,
        VSync,
        TargetFrameRate,
        Resolution,
        FullScreen,
        Loading,
        LoadProgress,
        Quit
    };
    Kind kind_ = Kind::Time;
    std::string spec_;
    std::string path_;
    std::string name_; // property, pref key, tag, fog value
    const TypeInfo* type_ = nullptr;
    const FieldInfo* field_ = nullptr;
    const StaticInfo* static_ = nullptr;
    mutable bool found_ = false;
};

// A field's value as JSON: vectors and colours as arrays, references as object paths or null.
std::string toJson(const FieldValue& v);
std::string toJson(const FieldValue& v, const FieldType& type);

} // namespace lr
