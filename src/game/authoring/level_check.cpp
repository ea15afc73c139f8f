// What the checker reads from a scene file, and the checks that need no run.
#include "game/authoring/level_check.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "game/authoring/level_proof.h"
#include "game/vocabulary/keys.h"
#include "platform/runner/json.h"
#include "platform/scene/project.h"
#include "platform/scene/type_info.h"
#include "platform/scene/yaml_document.h"

namespace lr::check {
namespace {

namespace tags = game::tags;

// Every tag a component of the game looks for, plus the platform's own.
const std::set<std::string, std::less<>>& knownTags() {
    // A function-local static is filled once, by the lambda, on the first call. The transparent
    // std::less<> lets callers look a tag up by a string view without building a std::string
    // first.
    static const std::set<std::string, std::less<>> tags = [] {
        std::set<std::string, std::less<>> t{"Untagged", "MainCamera"};
        for (std::string_view s :
             {tags::Player,   tags::Finish,    tags::Obstacle,   tags::obstacle,   tags::Death,
              tags::finish,   tags::finish1,   tags::up,         tags::highspeed,  tags::normalspeed,
              tags::lowspeed, tags::matchange, tags::matchange2, tags::matchange3, tags::turn,
              tags::pawn,     tags::cammove,   tags::gem,        tags::dia,        tags::crown,
              tags::uturn,    tags::wall,      tags::air,        tags::Tail,       tags::CenteredTail})
            t.emplace(s);
        return t;
    }();
    return tags;
}

std::string lower(std::string_view s) {
    std::string l(s);
    // std::tolower is undefined for negative values, which a plain char can hold for bytes outside
    // ASCII, hence the cast to unsigned char.
    for (char& c : l)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return l;
}

// Falls back to `def` when the node is absent, is a list or map, or holds text std::stod cannot
// read or fit. std::stod stops at the first character it cannot use, so "2s" reads as 2.
double number(YamlNode n, double def) {
    if (!n || !n.isScalar()) return def;
    try {
        return std::stod(std::string(n.scalar()));
    } catch (const std::exception&) {
        return def;
    }
}

// Returns false and leaves `out` untouched unless the node is a list of exactly three, so a caller
// can preload its default. An element that is no number becomes 0: [1, x, 3] gives 1, 0, 3.
bool vec3(YamlNode n, double out[3]) {
    if (!n || !n.isSequence() || n.size() != 3) return false;
    for (std::size_t i = 0; i < 3; ++i)
        out[i] = number(n[i], 0);
    return true;
}

// Checks one scene, once: run() parses the file, flattens the object tree into objs_, lets each
// check append to found_, and then moves found_ out. A second scene needs a new instance.
class SceneCheck {
  public:
    // `project` is not owned and must outlive the checker. Null means there is no scene list to
    // judge by, and the build index check in component() is skipped.
    SceneCheck(const std::filesystem::path& file, const Project* project, bool play = true)
        : file_(file), project_(project), play_(play) {}

    std::vector<Finding> run() {
        doc_ = YamlDocument::parseFile(file_, "scene file");
        YamlNode objects = doc_.root().get("objects");
        // The whole tree is indexed before a check runs, because has(), find() and withComponent()
        // must also see objects that stand later in the file. From here on objs_ no longer grows,
        // so pointers into it stay valid.
        const double origin[3] = {0, 0, 0};
        for (YamlNode o : objects.items())
            index(o, "", origin, true);
        for (const Obj& o : objs_)
            object(o);
        level();
        floors();
        // The played proof comes last, so its findings follow those of the static checks. It needs
        // a MainLine to watch, and `play_` lets a caller leave it out.
        if (const Obj* line = withComponent("MainLine"); line && play_) proveLevel(*line);
        // found_ is a member, so without std::move the return would copy the list.
        return std::move(found_);
    }

  private:
    struct Obj {
        std::string path;
        YamlNode node;
        double position[3] = {0, 0, 0};
        bool placed = true; // the world position is known (no rotation or scale above it)
        std::vector<std::pair<std::string, YamlNode>> components;
        // Returns the first component of exactly this type name, without regard to derived types;
        // carries() is the test that knows them. The pointer leads into `components` and lives as
        // long as this Obj stays where it is.
        const YamlNode* comp(std::string_view type) const {
            for (const auto& [t, n] : components)
                if (t == type) return &n;
            return nullptr;
        }
    };

    void add(YamlNode at, const std::string& object, std::string problem, std::string fix) {
        Finding f;
        f.file = file_.string();
        // Marks count from 0 and findings from 1, so both numbers are raised by one. Without a
        // node they stay 0, which text() takes as having no place to print.
        if (at) f.line = at.mark().line + 1, f.column = at.mark().column + 1;
        f.object = object;
        f.problem = std::move(problem);
        f.fix = std::move(fix);
        found_.push_back(std::move(f));
    }

    // Walks the tree parent first, building paths such as "/Course/Floor1" and summing positions.
    // A parent at (10, 0, 0) with a child at (0, 0, 5) puts the child at (10, 0, 5). Plain sums
    // hold only while nothing above is scaled or turned, which is what `placed` records.
    void index(YamlNode o, const std::string& parent, const double at[3], bool placed) {
        if (!o.isMap()) return;
        Obj obj;
        obj.path = parent + "/" + std::string(o.get("name").scalar());
        obj.node = o;
        double local[3] = {0, 0, 0};
        // An absent position leaves `local` at zero, so the object sits at its parent's position.
        vec3(o.get("position"), local);
        for (int k = 0; k < 3; ++k)
            obj.position[k] = at[k] + local[k];
        double s[3], r[3];
        // `s` and `r` start uninitialised; the && reads them only after vec3 has filled them.
        const bool scaled = vec3(o.get("scale"), s) && (s[0] != 1 || s[1] != 1 || s[2] != 1);
        const bool turned = vec3(o.get("rotation"), r) && (r[0] != 0 || r[1] != 0 || r[2] != 0);
        // An object's own scale and rotation do not move its own origin, so they count against its
        // children, in the recursive call below, and not against itself.
        obj.placed = placed;
        for (YamlNode c : o.get("components").items())
            obj.components.push_back({std::string(c.get("type").scalar()), c});
        // Copied, not moved, because the recursion below still uses obj. It passes references to
        // this local and not to the element in objs_, which may be reallocated as children are
        // added.
        objs_.push_back(obj);
        // Stores an index, since a pointer would dangle when objs_ grows. When two objects share a
        // path, the later one takes the entry.
        byPath_[obj.path] = objs_.size() - 1;
        for (YamlNode child : o.get("children").items())
            index(child, obj.path, obj.position, placed && !scaled && !turned);
    }

    // Matches the full path, case included, and returns null when no object has it.
    const Obj* find(std::string_view path) const {
        auto it = byPath_.find(std::string(path));
        return it == byPath_.end() ? nullptr : &objs_[it->second];
    }
    // Returns the first carrier in file order, so with several MainLine objects the checks work on
    // the first.
    const Obj* withComponent(std::string_view type) const {
        for (const Obj& o : objs_)
            if (o.comp(type)) return &o;
        return nullptr;
    }
    bool has(std::string_view type) const { return withComponent(type) != nullptr; }

    // Whether the object carries a component of `type` (or derived from it).
    bool carries(const Obj& o, const TypeInfo& type) const {
        // `primitive: cube` brings these two components without listing them in the file, so they
        // are tested by name here.
        if (o.node.get("primitive").scalar() == "cube")
            for (std::string_view t : {"BoxCollider", "MeshRenderer"})
                if (const TypeInfo* ti = TypeRegistry::instance().find(t); ti && ti->isA(type)) return true;
        for (const auto& [t, n] : o.components)
            if (const TypeInfo* ti = TypeRegistry::instance().find(t); ti && ti->isA(type)) return true;
        // Transform is not expected in the component list: every object counts as having it.
        return type.name == "Transform";
    }

    // Runs the checks that concern a single object and then hands each of its components to
    // component(). Some of them still ask about the whole scene through has().
    void object(const Obj& o) {
        YamlNode tag = o.node.get("tag");
        // An unknown tag is reported only if it equals a known one once case is ignored; an
        // entirely different tag passes without a finding. Where known tags differ only in case,
        // one misspelling can match several and gets a finding for each.
        if (tag && !knownTags().count(tag.scalar()))
            for (const std::string& known : knownTags())
                if (lower(known) == lower(tag.scalar()))
                    add(tag, o.path, "tag '" + std::string(tag.scalar()) + "' is not '" + known + "'",
                        "tags compare with case: write " + known);
        // The lower-case tag is itself a known one, so the test above lets it through. It is
        // reported only where MainLine is present and none of the three other components listed
        // here is in the scene.
        if (tag && tag.scalar() == tags::obstacle && has("MainLine") && !has("ClassicLine") &&
            !has("Control") && !has("Control1"))
            add(tag, o.path, "MainLine breaks on 'Obstacle', not 'obstacle'", "write tag: Obstacle");
        // The cube's implicit renderer counts as one, so a cube with a single MeshRenderer entry
        // already reaches 2 and is reported.
        int renderers = o.node.get("primitive").scalar() == "cube" ? 1 : 0;
        for (const auto& [type, n] : o.components)
            renderers += type == "MeshRenderer";
        if (renderers > 1)
            add(o.node, o.path, "two renderers on one object (primitive: cube already has a MeshRenderer)",
                "drop the MeshRenderer component and set material: on the object");
        if (o.node.get("primitive").scalar() == "cube" && o.node.get("trigger").scalar() == "true" &&
            !o.node.get("material") && !o.comp("Trig") && !o.comp("Autohideobj"))
            add(o.node, o.path, "a trigger cube with no material is drawn white",
                "give it a material, or use a BoxCollider with isTrigger: true and no renderer for an "
                "invisible zone");
        for (const auto& [type, n] : o.components)
            component(o, type, n);
    }

    void component(const Obj& o, const std::string& type, YamlNode n) {
        if (type == "Button")
            for (YamlNode b : n.get("onClick").items())
                binding(o, b);
        if (type == "gotoscene" && project_) {
            YamlNode s = n.get("scene");
            // A missing or unreadable `scene` counts as index 0, and a fraction is cut off. With
            // three scenes the valid range is 0 to 2, so 3 is reported.
            const int index = static_cast<int>(number(s, 0));
            if (index < 0 || index >= project_->count())
                add(s ? s : n, o.path,
                    "gotoscene loads build index " + std::to_string(index) + ", which the project lacks",
                    "use one of 0 to " + std::to_string(project_->count() - 1) + " (" +
                        project_->file().string() + ")");
        }
        if (type == "Checkpoint" && !n.get("SpawnPoint"))
            add(n, o.path, "a crown with no SpawnPoint: a run continued from it cannot be placed",
                "set SpawnPoint: to an object where the line stood the frame before the crown's trigger "
                "fired "
                "(linerunner course computes it)");
        // An absent key reads as 0 here, so leaving it out is reported just like writing 0.
        if (type == "MainLine" && number(n.get("tailDelayToBroke"), 0) <= 0)
            add(n, o.path, "tailDelayToBroke is 0: the trail breaks away as it is laid and none is seen",
                "set tailDelayToBroke: 2 (seconds a segment stays)");
    }

    // Takes a binding apart and looks each part up. "/Door:Gate.Open 1" loses everything from the
    // first space, then splits at the colon into path "/Door" and call "Gate.Open", and at the dot
    // into type "Gate" and operation "Open". Without a colon the button's own object is the
    // target.
    void binding(const Obj& o, YamlNode b) {
        std::string s(b.scalar());
        s = s.substr(0, s.find(' '));
        const auto colon = s.find(':');
        const std::string path = colon == std::string::npos ? o.path : s.substr(0, colon);
        const std::string call = colon == std::string::npos ? s : s.substr(colon + 1);
        const auto dot = call.find('.');
        const Obj* target = find(path);
        const TypeInfo* type =
            dot == std::string::npos ? nullptr : TypeRegistry::instance().find(call.substr(0, dot));
        // The order of these tests matters, as each relies on the ones before it: carries() needs
        // both target and type, and a type is found only when there was a dot, so dot + 1 is a
        // valid offset in the last test. Only the first problem is reported.
        std::string problem;
        if (!target)
            problem = "no object " + path;
        else if (!type)
            problem = "no component type " + call.substr(0, dot == std::string::npos ? call.size() : dot);
        else if (!carries(*target, *type))
            problem = path + " has no " + type->name;
        else if (!type->operation(call.substr(dot + 1)))
            problem = type->name + " has no operation " + call.substr(dot + 1);
        if (!problem.empty())
            add(b, o.path, "a button bound to '" + std::string(b.scalar()) + "': " + problem,
                "bind it to \"/Path:Component.Operation\" of an object in this scene (scene-types.md lists "
                "the operations)");
    }

    // A scene without a MainLine is not held to having a finish. The finding is placed on the
    // MainLine component, since an absent finish has no place of its own.
    void level() {
        const Obj* line = withComponent("MainLine");
        if (!line) return;
        bool finish = false;
        for (const Obj& o : objs_)
            finish |= o.node.get("tag").scalar() == tags::Finish;
        if (!finish)
            add(*line->comp("MainLine"), line->path, "the level has no finish: nothing is tagged Finish",
                "add a trigger tagged Finish at the end of the course (see docs/authoring.md)");
    }

    // An axis-aligned box in world space. `obj` points into objs_, which is complete by the time
    // floors() runs.
    struct Box {
        const Obj* obj;
        double lo[3], hi[3];
    };

    // Looks for pairs of floor cubes whose top faces share a height and an area. Only cubes tagged
    // Floor, or with a name that starts with "Floor", take part, and only when their world box is
    // known: no scale or rotation above them and no rotation of their own.
    void floors() {
        std::vector<Box> boxes;
        for (const Obj& o : objs_) {
            const std::string name(o.node.get("name").scalar());
            if (!o.placed || o.node.get("primitive").scalar() != "cube") continue;
            if (o.node.get("tag").scalar() != "Floor" && name.rfind("Floor", 0) != 0) continue;
            // Without a scale the cube has edges of length 1. The position is its centre, so x =
            // 10 with scale 4 spans 8 to 12; std::abs keeps lo below hi when a scale is negative.
            double s[3] = {1, 1, 1}, r[3];
            vec3(o.node.get("scale"), s);
            if (vec3(o.node.get("rotation"), r) && (r[0] != 0 || r[1] != 0 || r[2] != 0)) continue;
            Box b{&o, {}, {}};
            for (int k = 0; k < 3; ++k)
                b.lo[k] = o.position[k] - std::abs(s[k]) / 2, b.hi[k] = o.position[k] + std::abs(s[k]) / 2;
            boxes.push_back(b);
        }
        // Starting j at i + 1 visits each pair once and never compares a floor with itself. The
        // finding goes to the later of the two.
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Box &a = boxes[i], &b = boxes[j];
                if (std::abs(a.hi[1] - b.hi[1]) > 1e-4) continue; // tops at different heights do not fight
                // The shared length on an axis is the smaller high end minus the larger low end.
                // Spans 0 to 4 and 3 to 7 give 4 - 3 = 1; floors that just touch give 0 and
                // separate ones a negative number. The 1e-3 below keeps rounding at a shared edge
                // from counting as overlap.
                const double w = std::min(a.hi[0], b.hi[0]) - std::max(a.lo[0], b.lo[0]);
                const double d = std::min(a.hi[2], b.hi[2]) - std::max(a.lo[2], b.lo[2]);
                if (w > 1e-3 && d > 1e-3)
                    add(b.obj->node, b.obj->path,
                        "floor overlaps " + a.obj->path + " (" + shown(w) + " x " + shown(d) +
                            " at their tops): the overlap flickers",
                        "end one floor where the other begins");
            }
    }

    // Three significant digits, so 1.23456 prints as 1.23.
    static std::string shown(double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.3g", v);
        return buf;
    }

    // Collects the objects with a Checkpoint for proveScene and turns what it returns into
    // findings of this file. A run that the runner refuses throws std::runtime_error, which passes
    // through here to the caller of checkFile or checkProject.
    void proveLevel(const Obj& line) {
        std::vector<ProofCrown> crowns;
        for (const Obj& o : objs_)
            if (const YamlNode* c = o.comp("Checkpoint"))
                crowns.push_back({o.path, static_cast<int>(number(c->get("TargetTurn"), 0)), *c});
        for (ProofFinding& p : proveScene(file_, line.path, crowns))
            add(p.at, p.object, std::move(p.problem), std::move(p.fix));
    }

    std::filesystem::path file_;
    const Project* project_;
    bool play_;
    YamlDocument doc_;
    std::vector<Obj> objs_;
    std::map<std::string, std::size_t> byPath_;
    std::vector<Finding> found_;
};

} // namespace

std::vector<Finding> checkFile(const std::filesystem::path& scene, bool play) {
    int index = 0;
    // The shared pointer is held until run() has returned, because SceneCheck keeps only a raw
    // pointer to the project.
    std::shared_ptr<Project> project = Project::forScene(scene, &index);
    // With a single scene and no project file there is no real scene list, so null is passed and
    // build indexes are not judged.
    const bool inProject = project->count() > 1 || project->file() != std::filesystem::path();
    return SceneCheck(scene, inProject ? project.get() : nullptr, play).run();
}

std::vector<Finding> checkProject(const std::filesystem::path& dir) {
    std::shared_ptr<Project> project = Project::load(dir);
    std::vector<Finding> all;
    for (const SceneEntry& e : project->scenes()) {
        // An entry without a file has nothing to parse and is skipped.
        if (e.file.empty()) continue;
        // `play` keeps its default of true, so each scene with a finish script beside it is also
        // played.
        std::vector<Finding> f = SceneCheck(e.file, project.get()).run();
        all.insert(all.end(), f.begin(), f.end());
    }
    return all;
}

std::string text(const Finding& f) {
    std::string s = f.file;
    // The line and column are left out when the finding has no place, giving "FILE: object PATH:
    // ..." instead of "FILE:12:3: object PATH: ...".
    if (f.line > 0) s += ":" + std::to_string(f.line) + ":" + std::to_string(f.column);
    s += ":";
    if (!f.object.empty()) s += " object " + f.object + ":";
    return s + " " + f.problem + ": " + f.fix;
}

std::string json(const std::vector<Finding>& findings) {
    std::string s = "[";
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const Finding& f = findings[i];
        // Strings go through json::quote, while line and column are written as bare numbers. A
        // comma precedes each object but the first, so none trails at the end.
        s += std::string(i ? "," : "") + "\n  {\"file\":" + json::quote(f.file) +
             ",\"line\":" + std::to_string(f.line) + ",\"column\":" + std::to_string(f.column) +
             ",\"object\":" + json::quote(f.object) + ",\"problem\":" + json::quote(f.problem) +
             ",\"fix\":" + json::quote(f.fix) + "}";
    }
    return s + (findings.empty() ? "]\n" : "\n]\n");
}

} // namespace lr::check
