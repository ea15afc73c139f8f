/*
 * Turns a YAML scene into a live Scene in two stages. Preparing parses the document and reads its
 * settings and assets into a PreparedScene; a Builder then makes the objects from that, either in
 * one go or a few at a time through SceneBuild. The Builder's step makes objects inactive and sets
 * their references aside, and its finish sets those references and then activates the objects, so
 * finish belongs after a step that returned true. The Builder keeps nodes and name views into the
 * prepared document, which must outlive it.
 */
#include "platform/scene/scene_loader.h"

#include <limits>
#include <optional>
#include <unordered_map>

#include "platform/scene/asset_kinds.h"
#include "platform/scene/object_keys.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_reader.h"
#include "platform/scene/type_info.h"
#include "platform/scene/yaml_document.h"

namespace lr {

struct PreparedScene {
    // The reader is made from the members, since the parameters have been moved from by then. file
    // and baseDir must therefore stay declared above reader.
    PreparedScene(std::filesystem::path f, std::filesystem::path base)
        : file(std::move(f)), baseDir(std::move(base)), reader(file, baseDir) {}
    std::filesystem::path file;
    std::filesystem::path baseDir;
    YamlDocument doc;
    SceneReader reader; // holds the file's assets by name
    FogSettings fog;
    // Empty when the file sets no ambient light; the Scene then keeps its own default.
    std::optional<Color> ambient;
    // Counted while preparing, so a build can tell its total before it makes anything.
    std::size_t objects = 0;
};

namespace {

// Preparing reports the parse as this share of its work and the assets (clip headers, image
// files) as the rest: in a bundled level the two take about as long.
constexpr float kParseShare = 0.6f;

// The part of a file read while preparing: the top-level keys, the settings and the assets, in
// that order, so a file with several faults reports the same first one however it is loaded.
class Header {
  public:
    Header(PreparedScene& p, const PrepareProgress& progress) : p_(p), progress_(progress) {}

    void read() {
        YamlNode root = p_.doc.root();
        if (!root.isMap()) fail(root, "", "", "a scene (a map with 'objects')");
        // All keys are checked before any section is read, so a misspelt key is reported ahead of
        // a fault inside the settings or assets.
        for (auto [k, v] : root.pairs()) {
            std::string_view key = k.scalar();
            if (key != "name" && key != "settings" && key != "assets" && key != "objects")
                fail(k, "", "", "one of name, settings, assets, objects (not '" + std::string(key) + "')");
        }
        if (YamlNode s = root.get("settings")) readSettings(s);
        if (YamlNode a = root.get("assets")) readAssets(a);
        // An 'objects' that is not a list passes here with a count of 0; the Builder's constructor
        // is what refuses it.
        if (YamlNode objects = root.get("objects"); objects.isSequence()) p_.objects = countObjects(objects);
    }

  private:
    [[noreturn]] void fail(YamlNode at, const std::string& object, const std::string& field,
                           const std::string& expected, const std::string& got = {}) const {
        p_.reader.fail(at, object, field, expected, got);
    }

    void readSettings(YamlNode s) {
        const SceneReader& r = p_.reader;
        if (!s.isMap()) fail(s, "", "settings", "a map");
        for (auto [k, v] : s.pairs()) {
            std::string_view key = k.scalar();
            if (key == "fog") {
                if (!v.isMap()) fail(v, "", "settings.fog", "a map of enabled, density, color");
                // A key left out keeps its FogSettings default: a fog of only "enabled: true" has
                // density 0.01.
                for (auto [fk, fv] : v.pairs()) {
                    std::string_view f = fk.scalar();
                    if (f == "enabled")
                        p_.fog.enabled = r.boolean(fv, "", "settings.fog.enabled");
                    else if (f == "density")
                        p_.fog.density = r.number(fv, "", "settings.fog.density");
                    else if (f == "color")
                        p_.fog.color = r.color(fv, "", "settings.fog.color");
                    else
                        fail(fk, "", "settings.fog", "enabled, density or color", "'" + std::string(f) + "'");
                }
            } else if (key == "ambient") {
                p_.ambient = r.color(v, "", "settings.ambient");
            } else {
                fail(k, "", "settings", "fog or ambient", "'" + std::string(key) + "'");
            }
        }
    }

    void readAssets(YamlNode a) {
        if (!a.isMap()) fail(a, "", "assets", "a map of " + AssetKinds::sectionList(", "));
        // The total has to be known before the first asset is read, hence a separate pass over the
        // sections.
        std::size_t entries = 0, read = 0;
        for (auto [k, v] : a.pairs())
            entries += v.size();
        for (auto [k, v] : a.pairs()) {
            std::string section(k.scalar());
            const AssetKind* kind = AssetKinds::bySection(section);
            if (!kind) fail(k, "", "assets", AssetKinds::sectionList(" or "), "'" + section + "'");
            if (!v.isMap()) fail(v, "", "assets." + section, "a map of names");
            for (auto [nameNode, entry] : v.pairs()) {
                std::string name(nameNode.scalar());
                // Filed under the kind's field type and the name. The dotted path is the field
                // name that errors show.
                p_.reader.addAsset(kind->field, name,
                                   kind->read(p_.reader, entry, name, "assets." + section + "." + name));
                // Goes on from where the parse stopped: with 4 entries, the second reports 0.6 +
                // 0.4 * 2 / 4 = 0.8.
                if (progress_)
                    progress_(kParseShare +
                              (1 - kParseShare) * static_cast<float>(++read) / static_cast<float>(entries));
            }
        }
    }

    // Every item of an object list and of its children's lists; the builder checks what they hold.
    static std::size_t countObjects(YamlNode list) {
        // Two roots, the first with three childless children, give 2 + 3 = 5.
        std::size_t n = list.size();
        for (YamlNode o : list.items())
            if (YamlNode children = o.get("children"); children.isSequence()) n += countObjects(children);
        return n;
    }

    PreparedScene& p_;
    // A reference, so a Header must not outlive the call that was given the callback.
    const PrepareProgress& progress_;
};

// A reference waiting for every object to exist. Its object's path is worked out only if it
// fails: a deep file's paths are long, and a copy for every reference would add up.
struct PendingRef {
    Component* component;
    const FieldInfo* field;
    YamlNode node;
    // Points at the name inside the registry's TypeInfo, not at readComponent's local string,
    // which is gone by the time finish runs.
    const std::string* typeName;
};

// An object by its parent (null for a root) and its name: every object made so far, so that a
// name is checked against its siblings and a path is found in steps, with no object's whole path
// kept. The name is the file's own text.
struct SiblingKey {
    const GameObject* parent;
    std::string_view name;
    bool operator==(const SiblingKey&) const = default;
};
struct SiblingKeyHash {
    std::size_t operator()(const SiblingKey& k) const {
        // The same name may recur under many parents, so the parent goes into the hash as well.
        // The multiplication spreads the pointer's bits before they are combined with the name's.
        return std::hash<std::string_view>{}(k.name) ^
               (std::hash<const void*>{}(k.parent) * 0x9E3779B97F4A7C15ULL);
    }
};

// Builds the objects of a prepared file depth first, in file order, off an explicit stack of the
// object lists under way, so the work can stop after any object and go on later.
class Builder {
  public:
    Builder(const PreparedScene& p, Scene& scene) : scene_(scene), reader_(p.reader) {
        // The prepared fog started from the same defaults as the scene's, so it can be copied
        // whole even when the file sets none.
        scene_.fog = p.fog;
        if (p.ambient) scene_.ambientLight = *p.ambient;
        if (YamlNode objects = p.doc.root().get("objects")) {
            if (!objects.isSequence()) fail(objects, "", "objects", "a list of objects");
            // The root list has no parent and an empty path, so a root's path comes out as "/" and
            // its name. Without 'objects' the stack stays empty and the first step returns true.
            stack_.push_back({objects, 0, nullptr, "", true});
        }
    }

    // Makes at most `budget` objects; true means every list is done, false that objects remain.
    // Finished lists are popped before the budget is looked at, so a file of three objects stepped
    // with a budget of 3 returns true at once, without a further call.
    bool step(std::size_t budget) {
        for (std::size_t made = 0; !stack_.empty();) {
            List& top = stack_.back();
            if (top.next == top.items.size()) {
                // An object goes on the activation list after everything below it.
                if (top.parent) activeAfter_.push_back({top.parent, top.parentActive});
                stack_.pop_back();
                continue;
            }
            if (made == budget) return false;
            YamlNode item = top.items[top.next++];
            GameObject* parent = top.parent;
            std::string parentPath = top.parentPath; // a copy: the push below moves the stack
            Made m = readObject(item, parent, parentPath);
            ++made, ++built_;
            // An empty 'children' list is pushed too; the next round pops it and puts its object
            // on the activation list.
            if (m.children)
                stack_.push_back({m.children, 0, m.object, m.path, m.active});
            else
                activeAfter_.push_back({m.object, m.active});
        }
        return true;
    }

    // To be called once, after step has returned true, because a reference may name any object of
    // the file. References are set before anything is activated, so no object goes live with one
    // still waiting, and a path that leads nowhere throws while all objects are still inactive.
    void finish() {
        for (const PendingRef& r : refs_)
            r.field->set(*r.component,
                         readRefValue(r.node, r.field->type,
                                      r.component->gameObject().path() + " (" + *r.typeName + ")"));
        // Deeper objects come first: for A holding B holding C the order is C, B, A. When an
        // object is switched on, everything below it already has its own setting.
        for (auto& [go, active] : activeAfter_)
            go->SetActive(active);
    }

    std::size_t built() const { return built_; }

  private:
    // An object list under way: its items, the next to build, and the object they belong under.
    struct List {
        YamlNode items;
        std::size_t next;
        GameObject* parent;
        std::string parentPath;
        // The parent's own 'active' value, kept here until its list is done and it can go on the
        // activation list.
        bool parentActive;
    };
    struct Made {
        GameObject* object;
        std::string path;
        bool active;
        YamlNode children; // absent when it has none
    };

    [[noreturn]] void fail(YamlNode at, const std::string& object, const std::string& field,
                           const std::string& expected, const std::string& got = {}) const {
        reader_.fail(at, object, field, expected, got);
    }

    static std::string shown(YamlNode n) { return SceneReader::shown(n); }

    // Joins the fixed keys with the registered ones and their companions, so the message keeps up
    // with whatever is registered.
    static std::string objectKeyList() {
        std::string keys = "name, tag, active, position, rotation, scale";
        for (const ObjectKey& k : ObjectKeys::all()) {
            keys += ", " + k.key;
            for (const std::string& c : k.companions)
                keys += ", " + c;
        }
        return keys + ", components, children";
    }

    // Makes one object with its keys and components; its children are left to the caller.
    Made readObject(YamlNode n, GameObject* parent, const std::string& parentPath) {
        // Until the name is known, faults are reported under the parent's path.
        if (!n.isMap()) fail(n, parentPath, "", "an object (a map with a name)", shown(n));
        YamlNode nameNode = n.get("name");
        if (!nameNode) fail(n, parentPath, "", "an object with a name");
        std::string name = reader_.text(nameNode, parentPath, "name", "a name");
        // A slash separates the steps of a path, so findObject could not reach an object with one
        // in its name, nor one without a name.
        if (name.empty() || name.find('/') != std::string::npos)
            fail(nameNode, parentPath, "name", "a name without '/'", "'" + name + "'");
        // Names are checked against an index of the paths made so far: a scan of the siblings
        // would make a file of many objects beside each other quadratic.
        auto [slot, fresh] = byName_.try_emplace(SiblingKey{parent, nameNode.scalar()}, nullptr);
        if (!fresh) fail(nameNode, parentPath, "name", "a name not yet used beside it", "'" + name + "'");
        std::string path = parentPath + "/" + name;
        GameObject& go = scene_.createObject(name, parent);
        slot->second = &go;
        // Built inactive so nothing goes live half-set; activated once every reference is in place.
        go.SetActive(false);
        bool active = true;
        Transform& t = go.transform();
        for (auto [k, v] : n.pairs()) {
            std::string_view key = k.scalar();
            // These three are handled outside the loop: components come after it, so the tag,
            // transform and object keys are set before any component is added, whatever the order
            // in the file.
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
                // A companion key sets nothing by itself; its owner's apply is given the whole
                // object node and can read it there. Without the owner nothing would use it, so it
                // is refused.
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
        // Only checked here and handed back: step walks the children, which keeps deep files off
        // the call stack and lets work stop between objects.
        YamlNode children = n.get("children");
        if (children && !children.isSequence()) fail(children, path, "children", "a list of objects");
        return {&go, path, active, children};
    }

    void readComponent(YamlNode n, GameObject& go, const std::string& path) {
        YamlNode typeNode = n.get("type");
        if (!n.isMap() || !typeNode)
            fail(n, path, "components", "a component {type: NAME, field: value, ...}");
        std::string typeName = reader_.text(typeNode, path, "type", "a component type");
        const TypeInfo* type = TypeRegistry::instance().find(typeName);
        // Known names can be refused too: a type without a create function cannot be made,
        // single-per-object types are not accepted from this list, and the object already has its
        // Transform, set through position, rotation and scale.
        if (!type || !type->create || type->singlePerObject || typeName == "Transform")
            fail(typeNode, path, "type", "a component type (see docs/scenes.md)", "'" + typeName + "'");
        std::string where = path + " (" + typeName + ")";
        // Every field name is resolved before the component is made, so an unknown one fails with
        // nothing added. The pairs keep file order, and the setters run in that order.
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
                // The object a reference names may stand later in the file, so these values wait
                // for finish; the others are set at once.
                if (f->type.holdsRef())
                    refs_.push_back({&c, f, v, &type->name});
                else
                    setValue(c, *f, v, where);
            }
        });
    }

    // A field whose setter checks the value itself (an animator's states) reports its fault at
    // the value's place in the file, with the object.
    void setValue(Component& c, const FieldInfo& f, YamlNode v, const std::string& where) const {
        // Kept outside the try because readValue reports its own faults with their place.
        FieldValue value = readValue(v, f.type, where, f.name);
        try {
            f.set(c, std::move(value));
        } catch (const FieldValueError& e) {
            // An item of 2 moves the place to the third entry of the list. With -1, an index past
            // the end, or a value that is not a list, the whole value is the place.
            YamlNode at =
                e.item >= 0 && v.isSequence() && static_cast<std::size_t>(e.item) < v.size() ? v[e.item] : v;
            throw SceneError(yamlErrorText(reader_.file().string(), at.mark(),
                                           "object " + where + ", field " + f.name + ": " + e.what()));
        }
    }

    FieldValue readValue(YamlNode n, const FieldType& t, const std::string& obj,
                         const std::string& field) const {
        // Each case returns or throws, so the failure after the switch is met only by a kind that
        // has no case.
        switch (t.kind) {
        case FieldKind::Bool:
            return reader_.boolean(n, obj, field);
        case FieldKind::Int:
            return reader_.integer(n, obj, field);
        case FieldKind::Float:
            return reader_.number(n, obj, field);
        case FieldKind::String:
            // A field with nothing after its colon is an empty string, not a fault.
            return n.isNull() ? std::string() : reader_.text(n, obj, field, "text");
        case FieldKind::Vector3:
            return reader_.vec(n, obj, field);
        case FieldKind::Color:
            return reader_.color(n, obj, field);
        case FieldKind::Quaternion:
            return reader_.quaternion(n, obj, field);
        case FieldKind::Enum: {
            std::string s = reader_.text(n, obj, field, t.describe());
            // An enum is stored as its index among the names, compared exactly: with names Low and
            // High, "High" gives 1. The order of enumNames therefore decides the value.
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
            // Entries are read under the list's own field name; the entry's node is what gives a
            // fault its exact place.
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

    // Follows the path one sibling look-up at a time. "/Level/Line" looks for Level among the
    // roots, then for Line under that object; the leading slash may be left out.
    GameObject* findObject(std::string_view path) const {
        std::string_view rest = path.starts_with('/') ? path.substr(1) : path;
        GameObject* at = nullptr;
        while (true) {
            const std::size_t slash = rest.find('/');
            const std::string_view name = rest.substr(0, slash);
            auto it = name.empty() ? byName_.end() : byName_.find(SiblingKey{at, name});
            // Paths the index does not spell that way ("/A/" finds A) are left to the scene.
            if (it == byName_.end()) return scene_.find(path);
            at = it->second;
            if (slash == std::string_view::npos) return at;
            rest.remove_prefix(slash + 1);
        }
    }

    FieldValue readRefValue(YamlNode n, const FieldType& t, const std::string& obj) const {
        if (t.kind == FieldKind::List) {
            if (!n.isSequence()) fail(n, obj, "", t.describe(), shown(n));
            FieldList out;
            for (YamlNode e : n.items())
                out.push_back(readRefValue(e, *t.element, obj));
            return out;
        }
        // Null is an allowed, empty reference, and inside a list it still keeps its position.
        if (n.isNull()) return RefValue{};
        std::string p = reader_.text(n, obj, "", "an object path such as /Level/Line");
        GameObject* target = findObject(p);
        if (!target) fail(n, obj, "", "the path of an object in this scene", "'" + p + "'");
        if (t.kind == FieldKind::ObjectRef) return RefValue{target->id()};
        // Taken straight from the object, ahead of the search through its components.
        if (t.refType() == &Transform::staticType()) return RefValue{target->transform().id()};
        // The first component of the type, or of one derived from it, wins; a path cannot single
        // out a second one on the same object.
        for (Component* c : target->components())
            if (c->type().isA(*t.refType())) return RefValue{c->id()};
        fail(n, obj, "", "an object with a " + t.refType()->name + " component", "'" + p + "' has none");
    }

    Scene& scene_;
    const SceneReader& reader_;
    std::vector<List> stack_;
    std::size_t built_ = 0;
    // The keys view text in the prepared document, so they are valid only as long as it is.
    std::unordered_map<SiblingKey, GameObject*, SiblingKeyHash> byName_;
    std::vector<PendingRef> refs_;
    std::vector<std::pair<GameObject*, bool>> activeAfter_;
};

void readHeader(PreparedScene& p, const PrepareProgress& progress) {
    Header(p, progress).read();
    // Without assets nothing is reported beyond the parse's share, so the end is reported here.
    if (progress) progress(1);
}

} // namespace

std::shared_ptr<PreparedScene> prepareScene(const std::filesystem::path& file,
                                            const PrepareProgress& progress) {
    auto p = std::make_shared<PreparedScene>(file, file.parent_path());
    ParseProgress parsed;
    // With no callback `parsed` stays empty. Otherwise it scales the parse into the first share:
    // 50 of 100 done reports 0.3, and a total of 0 reports the full 0.6 instead of dividing by it.
    if (progress)
        parsed = [&](std::size_t done, std::size_t total) {
            progress(total ? kParseShare * static_cast<float>(done) / static_cast<float>(total)
                           : kParseShare);
        };
    p->doc = YamlDocument::parseFile(file, "scene file", parsed);
    readHeader(*p, progress);
    return p;
}

namespace {
// A name that is absent, empty or not a scalar gives way to the file name without its extension:
// "levels/forest.yaml" becomes "forest".
std::string nameIn(const YamlDocument& doc, const std::filesystem::path& file) {
    YamlNode name = doc.root().get("name");
    if (name.isScalar() && !name.scalar().empty()) return std::string(name.scalar());
    return file.stem().string();
}
} // namespace

std::string declaredName(const PreparedScene& prepared) { return nameIn(prepared.doc, prepared.file); }

// Parses the whole file but skips the header checks, so a fault in the settings or assets does not
// keep the name from being found.
std::string declaredName(const std::filesystem::path& file) {
    return nameIn(YamlDocument::parseFile(file, "scene file"), file);
}

std::size_t objectCount(const PreparedScene& prepared) { return prepared.objects; }

namespace {
void warm(FieldKind kind, const FieldValue& asset) {
    // An asset whose kind has no warm function is passed over, yet callers still count it as done.
    const AssetKind* k = AssetKinds::byField(kind);
    if (!k || !k->warm) return;
    try {
        k->warm(asset);
    } catch (const std::exception&) {
        // Reported where the asset is used, as it would be without warming.
    }
}
} // namespace

void warmAssets(const PreparedScene& prepared, const PrepareProgress& progress) {
    const std::size_t total = prepared.reader.assetCount();
    std::size_t done = 0;
    prepared.reader.forEachAsset([&](FieldKind kind, const FieldValue& asset) {
        warm(kind, asset);
        // With no assets this callback never runs, so the total is not 0 here.
        if (progress) progress(static_cast<float>(++done) / static_cast<float>(total));
    });
}

// Warms assets from index `first` until more() returns false, and returns the index to go on from;
// assetCount means all are done. With 5 assets, `first` 2 and a more() that refuses after the
// second, it warms 2 and 3 and returns 4. more() is asked only after an asset, so each call gets
// at least one done while some remain. Resuming relies on forEachAsset keeping its order between
// calls.
std::size_t warmAssetsFrom(const PreparedScene& prepared, std::size_t first,
                           const std::function<bool()>& more) {
    std::size_t index = 0, next = first;
    bool stopped = false;
    prepared.reader.forEachAsset([&](FieldKind kind, const FieldValue& asset) {
        if (index++ < first || stopped) return;
        warm(kind, asset);
        ++next;
        stopped = !more();
    });
    return next;
}

std::size_t assetCount(const PreparedScene& prepared) { return prepared.reader.assetCount(); }

namespace {
// The scene list's name wins; a file run on its own goes by its own name or file name.
std::unique_ptr<Scene> emptyScene(const PreparedScene& prepared, std::string defaultName, int buildIndex) {
    return std::make_unique<Scene>(defaultName.empty() ? declaredName(prepared) : std::move(defaultName),
                                   buildIndex);
}
} // namespace

std::unique_ptr<Scene> buildScene(const PreparedScene& prepared, std::string defaultName, int buildIndex) {
    auto scene = emptyScene(prepared, std::move(defaultName), buildIndex);
    Builder b(prepared, *scene);
    // With no practical limit one call makes every object, so the result needs no check. If a
    // fault throws, the half-built scene goes with its unique_ptr.
    b.step(std::numeric_limits<std::size_t>::max());
    b.finish();
    return scene;
}

std::unique_ptr<Scene> loadSceneFile(const std::filesystem::path& file, int buildIndex) {
    // The prepared file lives until this statement ends, which covers the builder that refers to
    // it.
    return buildScene(*prepareScene(file), "", buildIndex);
}

// `name` takes the place of the file: errors show it, and without a name in the YAML the scene
// gets it, less any extension.
std::unique_ptr<Scene> loadSceneText(const std::string& yaml, const std::filesystem::path& baseDir,
                                     std::string name) {
    PreparedScene p(name, baseDir);
    p.doc = YamlDocument::parse(yaml, name);
    readHeader(p, {});
    return buildScene(p, "", -1);
}

// Holds the Builder behind a pointer, so the header does not need that file-local type.
struct SceneBuild::State {
    Builder builder;
};

// scene_ is made from prepared_, and state_ from both, so the class must declare them in that
// order. The shared pointer keeps the document alive for the Builder between steps.
SceneBuild::SceneBuild(std::shared_ptr<const PreparedScene> prepared, std::string defaultName, int buildIndex)
    : prepared_(std::move(prepared)), scene_(emptyScene(*prepared_, std::move(defaultName), buildIndex)),
      state_(std::make_unique<State>(State{Builder(*prepared_, *scene_)})), total_(prepared_->objects) {}

SceneBuild::~SceneBuild() = default;

// Not to be called after finish, which drops the builder.
bool SceneBuild::step(std::size_t objects) { return state_->builder.step(objects); }

// Once finish has dropped the builder, the total counted while preparing is returned.
std::size_t SceneBuild::built() const { return state_ ? state_->builder.built() : total_; }

// To be called once, after step has returned true. The builder refers to the scene, so it is
// dropped before the scene is handed over; if it throws, the scene stays here and is freed with
// this object.
std::unique_ptr<Scene> SceneBuild::finish() {
    state_->builder.finish();
    state_.reset();
    return std::move(scene_);
}

} // namespace lr
