#include "platform/scene/scene_loader.h"

#include <yaml-cpp/yaml.h>

#include <map>
#include <set>

#include "platform/audio/audio_clip.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/scene/primitives.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_info.h"

namespace lr {

struct PreparedScene {
    std::filesystem::path file;
    std::filesystem::path baseDir;
    YAML::Node root;
};

namespace {

struct Assets {
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> images;
};

// A reference waiting for every object to exist.
struct PendingRef {
    Component* component;
    const FieldInfo* field;
    YAML::Node node;
    std::string objectPath;
};

class Builder {
public:
    Builder(const PreparedScene& p, Scene& scene) : p_(p), scene_(scene) {}

    void build() {
        const YAML::Node& root = p_.root;
        if (!root.IsMap()) fail(root, "", "", "a scene (a map with 'objects')");
        rejectRepeatedKeys(root);
        for (auto kv : root) {
            std::string key = kv.first.as<std::string>();
            if (key != "name" && key != "settings" && key != "assets" && key != "objects")
                fail(kv.first, "", "", "one of name, settings, assets, objects (not '" + key + "')");
        }
        if (root["settings"]) readSettings(root["settings"]);
        if (root["assets"]) readAssets(root["assets"]);
        const YAML::Node objects = root["objects"];
        if (objects) {
            if (!objects.IsSequence()) fail(objects, "", "objects", "a list of objects");
            for (const YAML::Node& o : objects) readObject(o, nullptr);
        }
        for (const PendingRef& r : refs_) r.field->set(*r.component, readRefValue(r.node, r.field->type, r.objectPath));
        for (auto& [go, active] : activeAfter_) go->SetActive(active);
    }

private:
    // YAML keeps the last of two equal keys without a word; a scene file that says a thing twice
    // is a mistake (`{type: Light, type: Point}`), so it is an error wherever it stands.
    void rejectRepeatedKeys(const YAML::Node& n) const {
        if (n.IsSequence()) {
            for (const YAML::Node& e : n) rejectRepeatedKeys(e);
        } else if (n.IsMap()) {
            std::set<std::string> seen;
            for (auto kv : n) {
                std::string key = kv.first.IsScalar() ? kv.first.Scalar() : std::string();
                if (!seen.insert(key).second) fail(kv.first, "", "", "each key once in a map", "'" + key + "' a second time");
                rejectRepeatedKeys(kv.second);
            }
        }
    }

    [[noreturn]] void fail(const YAML::Node& at, const std::string& object, const std::string& field,
                           const std::string& expected, const std::string& got = {}) const {
        YAML::Mark m = at.Mark();
        std::string msg = p_.file.string();
        if (m.line >= 0) msg += ":" + std::to_string(m.line + 1) + ":" + std::to_string(m.column + 1);
        msg += ":";
        if (!object.empty()) msg += " object " + object;
        if (!field.empty()) msg += (object.empty() ? " " : ", ") + std::string("field ") + field;
        msg += (object.empty() && field.empty() ? " " : ": ") + std::string("expected ") + expected;
        if (!got.empty()) msg += ", got " + got;
        throw SceneError(msg);
    }

    static std::string shown(const YAML::Node& n) {
        if (n.IsScalar()) return "'" + n.Scalar() + "'";
        if (n.IsSequence()) return "a list";
        if (n.IsMap()) return "a map";
        return "nothing";
    }

    template <class T>
    T scalar(const YAML::Node& n, const std::string& obj, const std::string& field, const std::string& what) const {
        if (!n.IsScalar()) fail(n, obj, field, what, shown(n));
        try {
            return n.as<T>();
        } catch (const YAML::Exception&) {
            fail(n, obj, field, what, shown(n));
        }
    }

    float number(const YAML::Node& n, const std::string& obj, const std::string& field) const {
        return scalar<float>(n, obj, field, "a number");
    }

    Vector3 vec(const YAML::Node& n, const std::string& obj, const std::string& field) const {
        if (!n.IsSequence() || n.size() != 3) fail(n, obj, field, "a vector [x, y, z]", shown(n));
        return {number(n[0], obj, field), number(n[1], obj, field), number(n[2], obj, field)};
    }

    Color color(const YAML::Node& n, const std::string& obj, const std::string& field) const {
        if (n.IsScalar()) {
            static const std::map<std::string, Color> named{{"white", Color::white()}, {"black", Color::black()},
                                                            {"grey", Color::grey()},   {"gray", Color::grey()},
                                                            {"green", Color::green()}, {"clear", Color::clear()},
                                                            {"red", {1, 0, 0, 1}},     {"blue", {0, 0, 1, 1}}};
            auto it = named.find(n.Scalar());
            if (it != named.end()) return it->second;
        }
        if (!n.IsSequence() || (n.size() != 3 && n.size() != 4))
            fail(n, obj, field, "a colour [r, g, b] or [r, g, b, a] or a colour name", shown(n));
        return {number(n[0], obj, field), number(n[1], obj, field), number(n[2], obj, field),
                n.size() == 4 ? number(n[3], obj, field) : 1.0f};
    }

    void readSettings(const YAML::Node& s) {
        if (!s.IsMap()) fail(s, "", "settings", "a map");
        for (auto kv : s) {
            std::string key = kv.first.as<std::string>();
            const YAML::Node& v = kv.second;
            if (key == "fog") {
                if (!v.IsMap()) fail(v, "", "settings.fog", "a map of enabled, density, color");
                for (auto f : v) {
                    std::string k = f.first.as<std::string>();
                    if (k == "enabled") scene_.fog.enabled = scalar<bool>(f.second, "", "settings.fog.enabled", "true or false");
                    else if (k == "density") scene_.fog.density = number(f.second, "", "settings.fog.density");
                    else if (k == "color") scene_.fog.color = color(f.second, "", "settings.fog.color");
                    else fail(f.first, "", "settings.fog", "enabled, density or color", "'" + k + "'");
                }
            } else if (key == "ambient") {
                scene_.ambientLight = color(v, "", "settings.ambient");
            } else {
                fail(kv.first, "", "settings", "fog or ambient", "'" + key + "'");
            }
        }
    }

    std::filesystem::path assetPath(const YAML::Node& n, const std::string& field) const {
        std::string f = scalar<std::string>(n, "", field, "a file name");
        return p_.baseDir / f;
    }

    void readAssets(const YAML::Node& a) {
        if (!a.IsMap()) fail(a, "", "assets", "a map of materials, clips, images");
        for (auto kv : a) {
            std::string key = kv.first.as<std::string>();
            if (!kv.second.IsMap()) fail(kv.second, "", "assets." + key, "a map of names");
            for (auto item : kv.second) {
                std::string name = item.first.as<std::string>();
                std::string where = "assets." + key + "." + name;
                if (key == "materials") assets_.materials[name] = readMaterial(item.second, name, where);
                else if (key == "clips") assets_.clips[name] = readClip(item.second, name, where);
                else if (key == "images") assets_.images[name] = readImage(item.second, name, where);
                else fail(kv.first, "", "assets", "materials, clips or images", "'" + key + "'");
            }
        }
    }

    std::shared_ptr<Material> readMaterial(const YAML::Node& n, const std::string& name, const std::string& where) {
        auto m = std::make_shared<Material>();
        m->name = name;
        if (!n.IsMap()) fail(n, "", where, "a map of color, emission, floats, colors");
        for (auto kv : n) {
            std::string k = kv.first.as<std::string>();
            if (k == "color") m->color = color(kv.second, "", where + ".color");
            else if (k == "emission") m->emission = number(kv.second, "", where + ".emission");
            else if (k == "floats" && kv.second.IsMap())
                for (auto f : kv.second) m->floats[f.first.as<std::string>()] = number(f.second, "", where + ".floats");
            else if (k == "colors" && kv.second.IsMap())
                for (auto c : kv.second) m->colors[c.first.as<std::string>()] = color(c.second, "", where + ".colors");
            else fail(kv.first, "", where, "color, emission, floats or colors", "'" + k + "'");
        }
        return m;
    }

    std::shared_ptr<AudioClip> readClip(const YAML::Node& n, const std::string& name, const std::string& where) {
        std::shared_ptr<AudioClip> clip;
        if (n.IsMap() && n["file"]) {
            try {
                clip = AudioClip::load(assetPath(n["file"], where + ".file"));
            } catch (const std::exception& e) {
                fail(n["file"], "", where + ".file", "a readable OGG, WAV or FLAC file", e.what());
            }
        } else if (n.IsMap() && n["silent"]) {
            float seconds = number(n["silent"], "", where + ".silent");
            if (seconds <= 0) fail(n["silent"], "", where + ".silent", "a length in seconds above 0");
            clip = AudioClip::silent(seconds);
        } else {
            fail(n, "", where, "{file: PATH} or {silent: SECONDS}");
        }
        clip->setName(name);
        return clip;
    }

    std::shared_ptr<Texture> readImage(const YAML::Node& n, const std::string& name, const std::string& where) {
        if (!n.IsMap() || !n["file"]) fail(n, "", where, "{file: PATH}");
        try {
            auto t = Texture::loadPng(assetPath(n["file"], where + ".file"));
            t->name = name;
            return t;
        } catch (const std::exception& e) {
            fail(n["file"], "", where + ".file", "a readable PNG file", e.what());
        }
    }

    void readObject(const YAML::Node& n, GameObject* parent) {
        if (!n.IsMap()) fail(n, parent ? parent->path() : "", "", "an object (a map with a name)", shown(n));
        if (!n["name"]) fail(n, parent ? parent->path() : "", "", "an object with a name");
        std::string name = scalar<std::string>(n["name"], parent ? parent->path() : "", "name", "a name");
        if (name.empty() || name.find('/') != std::string::npos)
            fail(n["name"], parent ? parent->path() : "", "name", "a name without '/'", "'" + name + "'");
        if (parent ? parent->findChild(name) : scene_.find("/" + name))
            fail(n["name"], parent ? parent->path() : "", "name", "a name not yet used beside it", "'" + name + "'");
        GameObject& go = scene_.createObject(name, parent);
        // Built inactive so nothing goes live half-set; activated once every reference is in place.
        go.SetActive(false);
        bool active = true;
        std::string path = go.path();
        Transform& t = go.transform();
        for (auto kv : n) {
            std::string key = kv.first.as<std::string>();
            const YAML::Node& v = kv.second;
            if (key == "name" || key == "components" || key == "children") continue;
            if (key == "tag") go.setTag(scalar<std::string>(v, path, "tag", "a tag"));
            else if (key == "active") active = scalar<bool>(v, path, "active", "true or false");
            else if (key == "position") t.setLocalPosition(vec(v, path, "position"));
            else if (key == "rotation") t.setLocalEulerAngles(vec(v, path, "rotation"));
            else if (key == "scale") t.setLocalScale(vec(v, path, "scale"));
            else if (key == "primitive") {
                std::string prim = scalar<std::string>(v, path, "primitive", "cube");
                if (prim != "cube") fail(v, path, "primitive", "cube", "'" + prim + "'");
                addPrimitiveCube(go, n["material"] ? material(n["material"], path, "material") : nullptr);
                if (n["trigger"])
                    go.getComponent<BoxCollider>()->setIsTrigger(scalar<bool>(n["trigger"], path, "trigger", "true or false"));
            } else if (key == "material" || key == "trigger") {
                if (!n["primitive"]) fail(kv.first, path, key, "'" + key + "' only together with primitive: cube");
            } else {
                fail(kv.first, path, "", "one of name, tag, active, position, rotation, scale, primitive, material, trigger, components, children",
                     "'" + key + "'");
            }
        }
        if (n["components"]) {
            if (!n["components"].IsSequence()) fail(n["components"], path, "components", "a list of components");
            for (const YAML::Node& c : n["components"]) readComponent(c, go, path);
        }
        if (n["children"]) {
            if (!n["children"].IsSequence()) fail(n["children"], path, "children", "a list of objects");
            for (const YAML::Node& c : n["children"]) readObject(c, &go);
        }
        activeAfter_.push_back({&go, active});
    }

    std::shared_ptr<Material> material(const YAML::Node& n, const std::string& obj, const std::string& field) const {
        std::string name = scalar<std::string>(n, obj, field, "a material name");
        auto it = assets_.materials.find(name);
        if (it == assets_.materials.end()) fail(n, obj, field, "a material named in assets.materials", "'" + name + "'");
        return it->second;
    }

    void readComponent(const YAML::Node& n, GameObject& go, const std::string& path) {
        if (!n.IsMap() || !n["type"]) fail(n, path, "components", "a component {type: NAME, field: value, ...}");
        std::string typeName = scalar<std::string>(n["type"], path, "type", "a component type");
        const TypeInfo* type = TypeRegistry::instance().find(typeName);
        if (!type || !type->create || type->singlePerObject || typeName == "Transform")
            fail(n["type"], path, "type", "a component type (see docs/scenes.md)", "'" + typeName + "'");
        std::string where = path + " (" + typeName + ")";
        std::vector<std::pair<const FieldInfo*, YAML::Node>> values;
        for (auto kv : n) {
            std::string key = kv.first.as<std::string>();
            if (key == "type") continue;
            const FieldInfo* f = type->field(key);
            if (!f) {
                std::string known;
                for (const FieldInfo* fi : type->allFields()) known += (known.empty() ? "" : ", ") + fi->name;
                fail(kv.first, where, key, "a field of " + typeName + (known.empty() ? " (it has none)" : ": " + known));
            }
            values.push_back({f, kv.second});
        }
        go.addComponent(*type, [&](Component& c) {
            for (auto& [f, v] : values) {
                if (holdsRef(f->type)) refs_.push_back({&c, f, v, where});
                else f->set(c, readValue(v, f->type, where, f->name));
            }
        });
    }

    static bool holdsRef(const FieldType& t) {
        return t.kind == FieldKind::ObjectRef || t.kind == FieldKind::ComponentRef ||
               (t.kind == FieldKind::List && t.element && holdsRef(*t.element));
    }

    FieldValue readValue(const YAML::Node& n, const FieldType& t, const std::string& obj, const std::string& field) const {
        switch (t.kind) {
            case FieldKind::Bool: return scalar<bool>(n, obj, field, "true or false");
            case FieldKind::Int: return scalar<int>(n, obj, field, "a whole number");
            case FieldKind::Float: return number(n, obj, field);
            case FieldKind::String: return n.IsNull() ? std::string() : scalar<std::string>(n, obj, field, "text");
            case FieldKind::Vector3: return vec(n, obj, field);
            case FieldKind::Color: return color(n, obj, field);
            case FieldKind::Quaternion: {
                if (!n.IsSequence() || n.size() != 4) fail(n, obj, field, "a quaternion [x, y, z, w]", shown(n));
                return Quaternion{number(n[0], obj, field), number(n[1], obj, field), number(n[2], obj, field),
                                  number(n[3], obj, field)};
            }
            case FieldKind::Enum: {
                std::string s = scalar<std::string>(n, obj, field, t.describe());
                for (std::size_t i = 0; i < t.enumNames.size(); ++i)
                    if (t.enumNames[i] == s) return static_cast<int>(i);
                fail(n, obj, field, t.describe(), "'" + s + "'");
            }
            case FieldKind::Material:
                if (n.IsNull()) return std::shared_ptr<Material>();
                return material(n, obj, field);
            case FieldKind::Clip: {
                if (n.IsNull()) return std::shared_ptr<AudioClip>();
                std::string s = scalar<std::string>(n, obj, field, "a clip name");
                auto it = assets_.clips.find(s);
                if (it == assets_.clips.end()) fail(n, obj, field, "a clip named in assets.clips", "'" + s + "'");
                return it->second;
            }
            case FieldKind::Texture: {
                if (n.IsNull()) return std::shared_ptr<Texture>();
                std::string s = scalar<std::string>(n, obj, field, "an image name");
                auto it = assets_.images.find(s);
                if (it == assets_.images.end()) fail(n, obj, field, "an image named in assets.images", "'" + s + "'");
                return it->second;
            }
            case FieldKind::List: {
                if (!n.IsSequence()) fail(n, obj, field, t.describe(), shown(n));
                FieldList out;
                for (const YAML::Node& e : n) out.push_back(readValue(e, *t.element, obj, field));
                return out;
            }
            case FieldKind::ObjectRef:
            case FieldKind::ComponentRef: return readRefValue(n, t, obj);
        }
        fail(n, obj, field, t.describe());
    }

    FieldValue readRefValue(const YAML::Node& n, const FieldType& t, const std::string& obj) const {
        if (t.kind == FieldKind::List) {
            if (!n.IsSequence()) fail(n, obj, "", t.describe(), shown(n));
            FieldList out;
            for (const YAML::Node& e : n) out.push_back(readRefValue(e, *t.element, obj));
            return out;
        }
        if (n.IsNull()) return RefValue{};
        std::string p = scalar<std::string>(n, obj, "", "an object path such as /Level/Line");
        GameObject* target = scene_.find(p);
        if (!target) fail(n, obj, "", "the path of an object in this scene", "'" + p + "'");
        if (t.kind == FieldKind::ObjectRef) return RefValue{target->id()};
        if (t.refType() == &Transform::staticType()) return RefValue{target->transform().id()};
        for (auto& c : target->components())
            if (c->type().isA(*t.refType())) return RefValue{c->id()};
        fail(n, obj, "", "an object with a " + t.refType()->name + " component", "'" + p + "' has none");
    }

    const PreparedScene& p_;
    Scene& scene_;
    Assets assets_;
    std::vector<PendingRef> refs_;
    std::vector<std::pair<GameObject*, bool>> activeAfter_;
};

}  // namespace

std::shared_ptr<PreparedScene> prepareScene(const std::filesystem::path& file) {
    auto p = std::make_shared<PreparedScene>();
    p->file = file;
    p->baseDir = file.parent_path();
    try {
        p->root = YAML::LoadFile(file.string());
    } catch (const YAML::BadFile&) {
        throw SceneError(file.string() + ": cannot open the scene file");
    } catch (const YAML::ParserException& e) {
        throw SceneError(file.string() + ":" + std::to_string(e.mark.line + 1) + ":" + std::to_string(e.mark.column + 1) +
                         ": not valid YAML: " + e.msg);
    }
    return p;
}

std::unique_ptr<Scene> buildScene(const PreparedScene& prepared, std::string defaultName, int buildIndex) {
    // The scene list's name wins; a file run on its own goes by its own name or file name.
    std::string name = std::move(defaultName);
    if (name.empty() && prepared.root.IsMap() && prepared.root["name"] && prepared.root["name"].IsScalar())
        name = prepared.root["name"].Scalar();
    if (name.empty()) name = prepared.file.stem().string();
    auto scene = std::make_unique<Scene>(name, buildIndex);
    Builder(prepared, *scene).build();
    return scene;
}

std::unique_ptr<Scene> loadSceneFile(const std::filesystem::path& file, int buildIndex) {
    return buildScene(*prepareScene(file), "", buildIndex);
}

std::unique_ptr<Scene> loadSceneText(const std::string& yaml, const std::filesystem::path& baseDir, std::string name) {
    PreparedScene p;
    p.file = name;
    p.baseDir = baseDir;
    try {
        p.root = YAML::Load(yaml);
    } catch (const YAML::ParserException& e) {
        throw SceneError(p.file.string() + ":" + std::to_string(e.mark.line + 1) + ":" + std::to_string(e.mark.column + 1) +
                         ": not valid YAML: " + e.msg);
    }
    return buildScene(p, "", -1);
}

}  // namespace lr
