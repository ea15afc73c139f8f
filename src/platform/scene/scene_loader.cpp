#include "platform/scene/scene_loader.h"

#include <unordered_map>

#include "platform/scene/asset_kinds.h"
#include "platform/scene/object_keys.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_reader.h"
#include "platform/scene/type_info.h"
#include "platform/scene/yaml_document.h"

namespace lr {

struct PreparedScene {
    std::filesystem::path file;
    std::filesystem::path baseDir;
    YamlDocument doc;
};

namespace {

// A reference waiting for every object to exist.
struct PendingRef {
    Component* component;
    const FieldInfo* field;
    YamlNode node;
    std::string objectPath;
};

class Builder {
  public:
    Builder(const PreparedScene& p, Scene& scene) : p_(p), scene_(scene), reader_(p.file, p.baseDir) {}

    void build() {
        YamlNode root = p_.doc.root();
        if (!root.isMap()) fail(root, "", "", "a scene (a map with 'objects')");
        for (auto [k, v] : root.pairs()) {
            std::string_view key = k.scalar();
            if (key != "name" && key != "settings" && key != "assets" && key != "objects")
                fail(k, "", "", "one of name, settings, assets, objects (not '" + std::string(key) + "')");
        }
        if (YamlNode s = root.get("settings")) readSettings(s);
        if (YamlNode a = root.get("assets")) readAssets(a);
        if (YamlNode objects = root.get("objects")) {
            if (!objects.isSequence()) fail(objects, "", "objects", "a list of objects");
            for (YamlNode o : objects.items())
                readObject(o, nullptr, "");
        }
        for (const PendingRef& r : refs_)
            r.field->set(*r.component, readRefValue(r.node, r.field->type, r.objectPath));
        for (auto& [go, active] : activeAfter_)
            go->SetActive(active);
    }

  private:
    [[noreturn]] void fail(YamlNode at, const std::string& object, const std::string& field,
                           const std::string& expected, const std::string& got = {}) const {
        reader_.fail(at, object, field, expected, got);
    }

    static std::string shown(YamlNode n) { return SceneReader::shown(n); }

    void readSettings(YamlNode s) {
        if (!s.isMap()) fail(s, "", "settings", "a map");
        for (auto [k, v] : s.pairs()) {
            std::string_view key = k.scalar();
            if (key == "fog") {
                if (!v.isMap()) fail(v, "", "settings.fog", "a map of enabled, density, color");
                for (auto [fk, fv] : v.pairs()) {
                    std::string_view f = fk.scalar();
                    if (f == "enabled")
                        scene_.fog.enabled = reader_.boolean(fv, "", "settings.fog.enabled");
                    else if (f == "density")
                        scene_.fog.density = reader_.number(fv, "", "settings.fog.density");
                    else if (f == "color")
                        scene_.fog.color = reader_.color(fv, "", "settings.fog.color");
                    else
                        fail(fk, "", "settings.fog", "enabled, density or color", "'" + std::string(f) + "'");
                }
            } else if (key == "ambient") {
                scene_.ambientLight = reader_.color(v, "", "settings.ambient");
            } else {
                fail(k, "", "settings", "fog or ambient", "'" + std::string(key) + "'");
            }
        }
    }

    void readAssets(YamlNode a) {
        if (!a.isMap()) fail(a, "", "assets", "a map of " + AssetKinds::sectionList(", "));
        for (auto [k, v] : a.pairs()) {
            std::string section(k.scalar());
            const AssetKind* kind = AssetKinds::bySection(section);
            if (!kind) fail(k, "", "assets", AssetKinds::sectionList(" or "), "'" + section + "'");
            if (!v.isMap()) fail(v, "", "assets." + section, "a map of names");
            for (auto [nameNode, entry] : v.pairs()) {
                std::string name(nameNode.scalar());
                reader_.addAsset(kind->field, name,
                                 kind->read(reader_, entry, name, "assets." + section + "." + name));
            }
        }
    }

    static std::string objectKeyList() {
        std::string keys = "name, tag, active, position, rotation, scale";
        for (const ObjectKey& k : ObjectKeys::all()) {
            keys += ", " + k.key;
            for (const std::string& c : k.companions)
                keys += ", " + c;
        }
        return keys + ", components, children";
    }

    void readObject(YamlNode n, GameObject* parent, const std::string& parentPath) {
        if (!n.isMap()) fail(n, parentPath, "", "an object (a map with a name)", shown(n));
        YamlNode nameNode = n.get("name");
        if (!nameNode) fail(n, parentPath, "", "an object with a name");
        std::string name = reader_.text(nameNode, parentPath, "name", "a name");
        if (name.empty() || name.find('/') != std::string::npos)
            fail(nameNode, parentPath, "name", "a name without '/'", "'" + name + "'");
        // Names are checked against an index of the paths made so far: a scan of the siblings
        // would make a file of many objects beside each other quadratic.
        std::string path = parentPath + "/" + name;
        auto [slot, fresh] = byPath_.try_emplace(path, nullptr);
        if (!fresh) fail(nameNode, parentPath, "name", "a name not yet used beside it", "'" + name + "'");
        GameObject& go = scene_.createObject(name, parent);
        slot->second = &go;
        // Built inactive so nothing goes live half-set; activated once every reference is in place.
        go.SetActive(false);
        bool active = true;
        Transform& t = go.transform();
        for (auto [k, v] : n.pairs()) {
            std::string_view key = k.scalar();
            if (key == "name" || key == "components" || key == "children") continue;
            if (key == "tag")
                go.setTag(reader_.text(v, path, "tag", "a tag"));
            else if (key == "active")
                active = reader_.boolean(v, path, "active");
            else if (key == "position")
                t.setLocalPosition(reader_.vec(v, path, "position"));
            else if (key == "rotation")
                t.setLocalEulerAngles(reader_.vec(v, path, "rotation"));
            else if (key == "scale")
                t.setLocalScale(reader_.vec(v, path, "scale"));
            else if (const ObjectKey* owned = ObjectKeys::find(key))
                owned->apply(reader_, n, go, path);
            else if (const ObjectKey* owner = ObjectKeys::ownerOf(key)) {
                if (!n.get(owner->key))
                    fail(k, path, std::string(key),
                         "'" + std::string(key) + "' only together with " + owner->usage);
            } else {
                fail(k, path, "", "one of " + objectKeyList(), "'" + std::string(key) + "'");
            }
        }
        if (YamlNode components = n.get("components")) {
            if (!components.isSequence()) fail(components, path, "components", "a list of components");
            for (YamlNode c : components.items())
                readComponent(c, go, path);
        }
        if (YamlNode children = n.get("children")) {
            if (!children.isSequence()) fail(children, path, "children", "a list of objects");
            for (YamlNode c : children.items())
                readObject(c, &go, path);
        }
        activeAfter_.push_back({&go, active});
    }

    void readComponent(YamlNode n, GameObject& go, const std::string& path) {
        YamlNode typeNode = n.get("type");
        if (!n.isMap() || !typeNode)
            fail(n, path, "components", "a component {type: NAME, field: value, ...}");
        std::string typeName = reader_.text(typeNode, path, "type", "a component type");
        const TypeInfo* type = TypeRegistry::instance().find(typeName);
        if (!type || !type->create || type->singlePerObject || typeName == "Transform")
            fail(typeNode, path, "type", "a component type (see docs/scenes.md)", "'" + typeName + "'");
        std::string where = path + " (" + typeName + ")";
        std::vector<std::pair<const FieldInfo*, YamlNode>> values;
        for (auto [k, v] : n.pairs()) {
            std::string key(k.scalar());
            if (key == "type") continue;
            const FieldInfo* f = type->field(key);
            if (!f) {
                std::string known;
                for (const FieldInfo* fi : type->allFields())
                    known += (known.empty() ? "" : ", ") + fi->name;
                fail(k, where, key,
                     "a field of " + typeName + (known.empty() ? " (it has none)" : ": " + known));
            }
            values.push_back({f, v});
        }
        go.addComponent(*type, [&](Component& c) {
            for (auto& [f, v] : values) {
                if (f->type.holdsRef())
                    refs_.push_back({&c, f, v, where});
                else
                    f->set(c, readValue(v, f->type, where, f->name));
            }
        });
    }

    FieldValue readValue(YamlNode n, const FieldType& t, const std::string& obj,
                         const std::string& field) const {
        switch (t.kind) {
        case FieldKind::Bool:
            return reader_.boolean(n, obj, field);
        case FieldKind::Int:
            return reader_.integer(n, obj, field);
        case FieldKind::Float:
            return reader_.number(n, obj, field);
        case FieldKind::String:
            return n.isNull() ? std::string() : reader_.text(n, obj, field, "text");
        case FieldKind::Vector3:
            return reader_.vec(n, obj, field);
        case FieldKind::Color:
            return reader_.color(n, obj, field);
        case FieldKind::Quaternion:
            return reader_.quaternion(n, obj, field);
        case FieldKind::Enum: {
            std::string s = reader_.text(n, obj, field, t.describe());
            for (std::size_t i = 0; i < t.enumNames.size(); ++i)
                if (t.enumNames[i] == s) return static_cast<int>(i);
            fail(n, obj, field, t.describe(), "'" + s + "'");
        }
        case FieldKind::Material:
        case FieldKind::Clip:
        case FieldKind::Texture:
            return reader_.asset(n, t.kind, obj, field);
        case FieldKind::List: {
            if (!n.isSequence()) fail(n, obj, field, t.describe(), shown(n));
            FieldList out;
            for (YamlNode e : n.items())
                out.push_back(readValue(e, *t.element, obj, field));
            return out;
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            return readRefValue(n, t, obj);
        }
        fail(n, obj, field, t.describe());
    }

    GameObject* findObject(std::string_view path) const {
        std::string key = path.starts_with('/') ? std::string(path) : "/" + std::string(path);
        auto it = byPath_.find(key);
        // Paths the index does not spell that way ("/A/" finds A) are left to the scene.
        return it != byPath_.end() ? it->second : scene_.find(path);
    }

    FieldValue readRefValue(YamlNode n, const FieldType& t, const std::string& obj) const {
        if (t.kind == FieldKind::List) {
            if (!n.isSequence()) fail(n, obj, "", t.describe(), shown(n));
            FieldList out;
            for (YamlNode e : n.items())
                out.push_back(readRefValue(e, *t.element, obj));
            return out;
        }
        if (n.isNull()) return RefValue{};
        std::string p = reader_.text(n, obj, "", "an object path such as /Level/Line");
        GameObject* target = findObject(p);
        if (!target) fail(n, obj, "", "the path of an object in this scene", "'" + p + "'");
        if (t.kind == FieldKind::ObjectRef) return RefValue{target->id()};
        if (t.refType() == &Transform::staticType()) return RefValue{target->transform().id()};
        for (auto& c : target->components())
            if (c->type().isA(*t.refType())) return RefValue{c->id()};
        fail(n, obj, "", "an object with a " + t.refType()->name + " component", "'" + p + "' has none");
    }

    const PreparedScene& p_;
    Scene& scene_;
    SceneReader reader_;
    std::unordered_map<std::string, GameObject*> byPath_;
    std::vector<PendingRef> refs_;
    std::vector<std::pair<GameObject*, bool>> activeAfter_;
};

} // namespace

std::shared_ptr<PreparedScene> prepareScene(const std::filesystem::path& file) {
    auto p = std::make_shared<PreparedScene>();
    p->file = file;
    p->baseDir = file.parent_path();
    p->doc = YamlDocument::parseFile(file, "scene file");
    return p;
}

std::string declaredName(const PreparedScene& prepared) {
    YamlNode name = prepared.doc.root().get("name");
    if (name.isScalar() && !name.scalar().empty()) return std::string(name.scalar());
    return prepared.file.stem().string();
}

std::unique_ptr<Scene> buildScene(const PreparedScene& prepared, std::string defaultName, int buildIndex) {
    // The scene list's name wins; a file run on its own goes by its own name or file name.
    std::string name = defaultName.empty() ? declaredName(prepared) : std::move(defaultName);
    auto scene = std::make_unique<Scene>(name, buildIndex);
    Builder(prepared, *scene).build();
    return scene;
}

std::unique_ptr<Scene> loadSceneFile(const std::filesystem::path& file, int buildIndex) {
    return buildScene(*prepareScene(file), "", buildIndex);
}

std::unique_ptr<Scene> loadSceneText(const std::string& yaml, const std::filesystem::path& baseDir,
                                     std::string name) {
    PreparedScene p;
    p.file = name;
    p.baseDir = baseDir;
    p.doc = YamlDocument::parse(yaml, name);
    return buildScene(p, "", -1);
}

} // namespace lr
