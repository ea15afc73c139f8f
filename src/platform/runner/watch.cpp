/*
 * Turns watch specs into JSON values read from the running game. Watch::parse checks a spec once,
 * resolving component types and their fields to pointers, and throws WatchError for what it cannot
 * resolve. sample then goes by the kind alone and reads the value of the moment from the scene or
 * from process-wide state, with toJson converting field values. Objects are looked up afresh at
 * each sample, so one that is absent gives null and may still turn up later.
 */
#include "platform/runner/watch.h"

#include "platform/audio/audio_clip.h"
#include "platform/core/time.h"
#include "platform/net/http_client.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/runner/json.h"
#include "platform/runtime/application.h"
#include "platform/runtime/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_info.h"

namespace lr {
namespace {

// Each number goes through json::number, so a component that is not finite becomes null and the
// array stays valid JSON.
std::string vec(std::initializer_list<float> xs) {
    std::string s = "[";
    bool first = true;
    for (float x : xs) {
        s += (first ? "" : ",") + json::number(x);
        first = false;
    }
    return s + "]";
}

// A reference to a component is written as the path of the object that carries it, so two
// components of one object read the same. A null pointer fails both casts and ends as null.
std::string pathOf(ObjectId id) {
    Object* o = Object::find(id);
    if (auto* go = dynamic_cast<GameObject*>(o)) return json::quote(go->path());
    if (auto* c = dynamic_cast<Component*>(o)) return json::quote(c->gameObject().path());
    return "null";
}

// Overloads that let the last branch of toJson name whichever asset it holds; a further asset type
// in FieldValue needs one here too.
std::string assetName(const Material& m) { return m.name; }
std::string assetName(const Texture& t) { return t.name; }
std::string assetName(const AudioClip& c) { return c.name(); }

// The spec serves only the error message. Callers keep the address of the result, so the
// registered type must outlive the watch.
const TypeInfo& typeNamed(const std::string& name, const std::string& spec) {
    const TypeInfo* t = TypeRegistry::instance().find(name);
    if (!t) throw WatchError("watch '" + spec + "': no component type " + name);
    return *t;
}

} // namespace

std::string toJson(const FieldValue& fv) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            // Each alternative of the variant gets its own copy of this lambda, in which only the
            // fitting branch is compiled. A type without a branch of its own falls to the last
            // one, which compiles only for something like a pointer to a named asset.
            if constexpr (std::is_same_v<V, std::monostate>)
                return "null";
            else if constexpr (std::is_same_v<V, bool>)
                return v ? "true" : "false";
            else if constexpr (std::is_same_v<V, int>)
                return std::to_string(v);
            else if constexpr (std::is_same_v<V, float>)
                return json::number(v);
            else if constexpr (std::is_same_v<V, std::string>)
                return json::quote(v);
            else if constexpr (std::is_same_v<V, Vector3>)
                return vec({v.x, v.y, v.z});
            else if constexpr (std::is_same_v<V, Quaternion>)
                return vec({v.x, v.y, v.z, v.w});
            else if constexpr (std::is_same_v<V, Color>)
                return vec({v.r, v.g, v.b, v.a});
            else if constexpr (std::is_same_v<V, RefValue>)
                return v.id ? pathOf(v.id) : "null";
            else if constexpr (std::is_same_v<V, FieldList>) {
                // Elements go through toJson one by one, so lists inside lists nest: the integers
                // 1, 2 and 3 become [1,2,3], and an empty list becomes [].
                std::string s = "[";
                for (std::size_t i = 0; i < v.size(); ++i)
                    s += (i ? "," : "") + toJson(v[i]);
                return s + "]";
            } else {
                return v ? json::quote(assetName(*v)) : "null"; // materials, clips, images by name
            }
        },
        fv.v);
}

// Enumerations by name, as scene files write them; everything else as toJson gives it.
std::string toJson(const FieldValue& fv, const FieldType& type) {
    // An index outside the names falls through to the plain number instead of reading past them:
    // with three names, 1 gives the second name and 7 gives 7.
    if (type.kind == FieldKind::Enum)
        if (const int* i = std::get_if<int>(&fv.v);
            i && *i >= 0 && static_cast<std::size_t>(*i) < type.enumNames.size())
            return json::quote(type.enumNames[*i]);
    return toJson(fv);
}

// The order of the tests matters: whole words come first, then the fixed prefixes, then any spec
// with a colon. Tested after the general colon form, tag:Enemy would be taken for an object path
// followed by a component.
Watch Watch::parse(const std::string& spec) {
    Watch w;
    w.spec_ = spec;
    auto rest = [&](std::size_t n) { return spec.substr(n); };
    if (spec == "time")
        w.kind_ = Kind::Time;
    else if (spec == "timescale")
        w.kind_ = Kind::TimeScale;
    else if (spec == "scene")
        w.kind_ = Kind::SceneName;
    else if (spec == "opened")
        w.kind_ = Kind::Opened;
    else if (spec == "requests")
        w.kind_ = Kind::Requests;
    else if (spec == "quality")
        w.kind_ = Kind::Quality;
    else if (spec == "vsync")
        w.kind_ = Kind::VSync;
    else if (spec == "targetframerate")
        w.kind_ = Kind::TargetFrameRate;
    else if (spec == "resolution")
        w.kind_ = Kind::Resolution;
    else if (spec == "fullscreen")
        w.kind_ = Kind::FullScreen;
    else if (spec == "loading")
        w.kind_ = Kind::Loading;
    else if (spec == "loadprogress")
        w.kind_ = Kind::LoadProgress;
    else if (spec == "quit")
        w.kind_ = Kind::Quit;
    else if (spec.rfind("prefs:", 0) == 0)
        w.kind_ = Kind::Pref, w.name_ = rest(6);
    else if (spec.rfind("tag:", 0) == 0)
        w.kind_ = Kind::Tag, w.name_ = rest(4);
    else if (spec.rfind("static:", 0) == 0) {
        // The 7 is the length of static: and the first dot after it ends the component's name, so
        // what follows may hold further dots.
        std::string s = rest(7);
        auto dot = s.find('.');
        if (dot == std::string::npos)
            throw WatchError("watch '" + spec + "': expected static:<Component>.<value>");
        std::string type = s.substr(0, dot);
        w.name_ = s.substr(dot + 1);
        // RenderSettings is not looked up as a component type: its three values are read from the
        // scene's fog, so their names are checked here.
        if (type == "RenderSettings") {
            if (w.name_ != "fog" && w.name_ != "fogDensity" && w.name_ != "fogColor")
                throw WatchError("watch '" + spec + "': RenderSettings has fog, fogDensity and fogColor");
            w.kind_ = Kind::Fog;
        } else {
            w.kind_ = Kind::Static;
            // Resolved now, so that a misspelled name fails while the spec is parsed and sampling
            // needs no lookup by name.
            w.type_ = &typeNamed(type, spec);
            w.static_ = w.type_->staticValue(w.name_);
            if (!w.static_)
                throw WatchError("watch '" + spec + "': " + type + " has no process-wide value " + w.name_);
        }
    } else if (auto colon = spec.find(':'); colon != std::string::npos) {
        // The first colon ends the path and the first dot after it ends the component:
        // /Car:Motor.speed gives the path /Car, the type Motor and the field speed. A path may
        // therefore hold dots, but no colon.
        w.kind_ = Kind::ComponentField;
        w.path_ = spec.substr(0, colon);
        std::string s = spec.substr(colon + 1);
        auto dot = s.find('.');
        if (dot == std::string::npos)
            throw WatchError("watch '" + spec + "': expected <path>:<Component>.<field>");
        w.type_ = &typeNamed(s.substr(0, dot), spec);
        w.name_ = s.substr(dot + 1);
        w.field_ = w.type_->field(w.name_);
        if (!w.field_)
            throw WatchError("watch '" + spec + "': " + w.type_->name + " has no field " + w.name_);
    } else if (auto dot = spec.rfind('.'); dot != std::string::npos && spec[0] == '/') {
        // Split at the last dot, so an object's name may hold dots itself: /Wall.2.position gives
        // the path /Wall.2 and the property position.
        w.kind_ = Kind::ObjectProperty;
        w.path_ = spec.substr(0, dot);
        w.name_ = spec.substr(dot + 1);
        // sample relies on this check: it treats a name that is none of the first four as the tag.
        if (w.name_ != "position" && w.name_ != "rotation" && w.name_ != "scale" && w.name_ != "active" &&
            w.name_ != "tag")
            throw WatchError("watch '" + spec + "': objects have position, rotation, scale, active and tag");
    } else {
        throw WatchError("watch '" + spec + "': not a watch (see docs/runner.md)");
    }
    return w;
}

// The scene may be null: the kinds that read it then give null, or 0 for a tag count. Though
// const, this records in found_ that a watched object was seen, which the runner asks about after
// the run.
std::string Watch::sample(const Scene* scene) const {
    switch (kind_) {
    case Kind::Time:
        return json::number(Time::time());
    case Kind::TimeScale:
        return json::number(Time::timeScale());
    case Kind::SceneName:
        return scene ? json::quote(scene->name()) : "null";
    case Kind::Opened: {
        std::string list = "[";
        // The text starts as a lone bracket, so a length above 1 means that an entry is already
        // there and a comma is due.
        for (const std::string& url : Application::openedUrls())
            list += (list.size() > 1 ? "," : "") + json::quote(url);
        return list + "]";
    }
    case Kind::Requests:
        return std::to_string(HttpClient::instance().startedCount());
    case Kind::Pref: {
        auto v = PrefStore::instance().get(name_);
        // A preference that is not stored gives null, which keeps it apart from a stored 0.
        if (!v) return "null";
        if (auto* i = std::get_if<int>(&*v)) return std::to_string(*i);
        // Whatever is not an int must be a float here: std::get throws on any other alternative.
        return json::number(std::get<float>(*v));
    }
    case Kind::Tag:
        return scene ? std::to_string(scene->countWithTag(name_)) : "0";
    case Kind::Quality:
        return std::to_string(QualitySettings::GetQualityLevel());
    case Kind::VSync:
        return std::to_string(QualitySettings::vSyncCount());
    case Kind::TargetFrameRate:
        return std::to_string(Application::targetFrameRate());
    case Kind::Resolution: {
        // Both this case and the full-screen one show the last request made, and null while there
        // is none.
        const auto& r = Screen::lastRequest();
        return r ? "[" + std::to_string(r->width) + "," + std::to_string(r->height) + "]" : "null";
    }
    case Kind::FullScreen: {
        const auto& r = Screen::lastRequest();
        return r ? (r->fullScreen ? "true" : "false") : "null";
    }
    case Kind::Loading: {
        Engine* e = Engine::current();
        // No current engine and no load in progress read the same, as null.
        auto op = e ? e->loadInProgress() : nullptr;
        return op ? std::to_string(op->buildIndex) : "null";
    }
    case Kind::LoadProgress: {
        float p = SceneManager::loadProgress();
        // A progress below 0 becomes null, so 0 is still shown as a real value.
        return p < 0 ? "null" : json::number(p);
    }
    case Kind::Quit:
        return Application::quitRequested() ? "true" : "false";
    case Kind::Static:
        // The value's declared type goes along so that an enumeration comes out by name.
        return toJson(static_->get(), static_->type);
    case Kind::Fog:
        if (!scene) return "null";
        if (name_ == "fog") return scene->fog.enabled ? "true" : "false";
        if (name_ == "fogDensity") return json::number(scene->fog.density);
        // parse lets only three names through, so this one is fogColor.
        return toJson(FieldValue(scene->fog.color));
    case Kind::ObjectProperty: {
        GameObject* go = scene ? scene->find(path_) : nullptr;
        if (!go) return "null";
        // Noted before the property is read, and kept for the rest of the run even if the object
        // goes away later.
        found_ = true;
        const Transform& t = go->transform();
        if (name_ == "position") return toJson(FieldValue(t.position()));
        // Given as Euler angles, whereas a field holding a Quaternion prints its four components.
        if (name_ == "rotation") return toJson(FieldValue(t.eulerAngles()));
        if (name_ == "scale") return toJson(FieldValue(t.localScale()));
        if (name_ == "active") return go->activeInHierarchy() ? "true" : "false";
        return json::quote(go->tag());
    }
    case Kind::ComponentField: {
        GameObject* go = scene ? scene->find(path_) : nullptr;
        if (!go) return "null";
        // Finding the object is enough: if it lacks the component the value is null, but the path
        // still counts as found.
        found_ = true;
        // Only the first component that passes isA is read, in the order the object lists them;
        // further matches are ignored.
        for (Component* c : go->components())
            if (c->type().isA(*type_)) return toJson(field_->get(*c), field_->type);
        return "null";
    }
    }
    // Every case above returns, so this is reached only by a kind without a case, and it still
    // gives valid JSON.
    return "null";
}

} // namespace lr
