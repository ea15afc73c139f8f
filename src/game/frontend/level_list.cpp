/*
 * Builds the list of level cards from two sources: the project file's levels, in their order
 * there, then the folders under the drop folder, sorted by path. Both fill a LevelCard and walk
 * the level's scene file as YAML to find its record number and whether it has crowns. A level that
 * cannot be used becomes a message in the skipped list while the others go on. An exception from
 * reading the project file itself is not caught here: it leaves readLevelList, and no list comes
 * back.
 */
#include "game/frontend/level_list.h"

#include <algorithm>
#include <charconv>

#include "game/authoring/level_check.h"
#include "platform/core/xdg.h"
#include "platform/scene/project.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/yaml_document.h"

namespace lr::game {
namespace {

namespace fs = std::filesystem;

// The mark counts lines from 0, so 11 gives "file:12"; a node that is absent or has no position
// gives the file name alone.
std::string place(const fs::path& file, YamlNode n) {
    return file.string() +
           (n && n.mark().line >= 0 ? ":" + std::to_string(n.mark().line + 1) : std::string());
}

// A card's colour: [r, g, b] or [r, g, b, a], each 0..1.
bool readColor(YamlNode n, Color& out) {
    if (!n.isSequence() || n.size() < 3 || n.size() > 4) return false;
    float v[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < n.size(); ++i) {
        const std::string_view s = n[i].scalar();
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v[i]);
        // The whole text must be a number, so "0.5x" fails; the negated range test also turns away
        // NaN, which compares false with both bounds.
        if (ec != std::errc() || p != s.data() + s.size() || !(v[i] >= 0 && v[i] <= 1)) return false;
    }
    // Written after the last check, so a refused colour leaves the card's default untouched.
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// What a level's scene keeps its record under: the LevelID of its LevelRecord, else of its
// session; and whether it has crowns (a Checkpoint, or a LevelRecord counting tagged ones).
struct SceneRecord {
    // kept comes from a LevelRecord, session from a GameEditor; -1 means none met yet, which is
    // how the first one in file order wins.
    int kept = -1, session = -1;
    bool crowns = false;
};

int levelIdOf(YamlNode component) {
    const std::string_view s = component.get("LevelID").scalar();
    int id = 0; // the component's own default
    // Text that is not a number leaves id as it is, so a component without a LevelID gives 0, not
    // the -1 of a scene without a record.
    std::from_chars(s.data(), s.data() + s.size(), id);
    return id;
}

void readComponents(YamlNode components, SceneRecord& r) {
    if (!components.isSequence()) return;
    for (YamlNode c : components.items()) {
        const std::string_view type = c.get("type").scalar();
        if (type == "LevelRecord") {
            if (r.kept < 0) r.kept = levelIdOf(c);
            r.crowns |= !c.get("crownTag").scalar().empty();
        } else if (type == "GameEditor" && r.session < 0) {
            r.session = levelIdOf(c);
        } else if (type == "Checkpoint") {
            r.crowns = true;
        }
    }
}

// Objects in file order, each before its children.
void readRecord(YamlNode objects, SceneRecord& r) {
    if (!objects.isSequence()) return;
    for (YamlNode o : objects.items()) {
        readComponents(o.get("components"), r);
        readRecord(o.get("children"), r);
    }
}

void readRecord(const fs::path& sceneFile, LevelCard& card) {
    const YamlDocument doc = YamlDocument::parseFile(sceneFile, "scene file");
    SceneRecord r;
    readRecord(doc.root().get("objects"), r);
    // A LevelRecord's number goes before the session's wherever the two stand in the scene: 3 and
    // 7 give 3, a session's 7 alone gives 7, neither gives -1.
    card.levelId = r.kept >= 0 ? r.kept : r.session;
    card.hasCrowns = r.crowns;
}

void projectLevels(const fs::path& projectFile, LevelList& list) {
    const std::shared_ptr<Project> project = Project::load(projectFile);
    const YamlDocument doc = YamlDocument::parseFile(projectFile, "project file");
    for (YamlNode e : doc.root().get("levels").items()) {
        LevelCard card;
        card.name = std::string(e.get("name").scalar());
        card.sceneName = std::string(e.get("scene").scalar());
        const int index = project->indexOf(card.sceneName);
        if (card.name.empty() || index < 0 ||
            project->scenes()[static_cast<std::size_t>(index)].file.empty()) {
            list.skipped.push_back(place(projectFile, e) + ": level '" + card.name +
                                   "' skipped: its scene '" + card.sceneName +
                                   "' is not in the project's scenes");
            continue;
        }
        card.scene = project->scenes()[static_cast<std::size_t>(index)].file;
        try {
            readRecord(card.scene, card);
        } catch (const std::exception& e) {
            list.skipped.push_back(std::string(e.what()) + " (the level '" + card.name + "' is skipped)");
            continue;
        }
        // Relative to the project file's folder. Whether the song exists is not checked here,
        // unlike a dropped-in level's.
        if (YamlNode p = e.get("preview")) card.preview = projectFile.parent_path() / std::string(p.scalar());
        // A bad colour adds a message but the card is still offered; in a dropped-in level it
        // skips the level.
        if (YamlNode c = e.get("color"); c && !readColor(c, card.color))
            list.skipped.push_back(
                place(projectFile, c) + ": level '" + card.name +
                "': color is [r, g, b] or [r, g, b, a] from 0 to 1; the card keeps its default");
        list.cards.push_back(std::move(card));
    }
}

// A dropped-in level's folder: its level.yaml read and its scene checked, or why it is skipped.
std::string droppedLevel(const fs::path& folder, LevelCard& card) {
    // An empty return means the level can be offered. With a reason returned the card may be half
    // filled, and the caller drops it.
    const fs::path file = folder / "level.yaml";
    if (!fs::is_regular_file(file)) return folder.string() + ": skipped: no level.yaml in it";
    try {
        const YamlDocument doc = YamlDocument::parseFile(file, "level file");
        const YamlNode root = doc.root();
        const YamlNode name = root.get("name"), scene = root.get("scene"), song = root.get("song");
        if (!name.isScalar() || name.scalar().empty())
            return place(file, root) + ": skipped: no name: for the card";
        card.name = std::string(name.scalar());
        if (!scene.isScalar()) return place(file, root) + ": skipped: no scene: FILE.yaml";
        card.scene = folder / std::string(scene.scalar());
        if (!fs::is_regular_file(card.scene))
            return place(file, scene) + ": skipped: no scene file " + card.scene.string();
        // The song is optional, but one that is named has to exist.
        if (song.isScalar()) {
            card.preview = folder / std::string(song.scalar());
            if (!fs::is_regular_file(card.preview))
                return place(file, song) + ": skipped: no song file " + card.preview.string();
        }
        if (YamlNode c = root.get("color"); c && !readColor(c, card.color))
            return place(file, c) + ": skipped: color is [r, g, b] or [r, g, b, a] from 0 to 1";
        loadSceneFile(card.scene); // read and built whole, as loading it would, then let go
        readRecord(card.scene, card);
        const std::vector<check::Finding> found = check::checkFile(card.scene, false);
        // One finding is enough to skip the level; the message carries the first alone.
        if (!found.empty()) return check::text(found.front()) + " (the level '" + card.name + "' is skipped)";
    } catch (const std::exception& e) {
        return std::string(e.what()) + " (the level in " + folder.string() + " is skipped)";
    }
    card.droppedIn = true;
    return {};
}

} // namespace

LevelList readLevelList(const fs::path& projectFile, const fs::path& dropFolder) {
    LevelList list;
    projectLevels(projectFile, list);
    std::error_code ec;
    // A missing folder is no error: the project's cards go out alone, without a message.
    if (dropFolder.empty() || !fs::is_directory(dropFolder, ec)) return list;
    std::vector<fs::path> folders;
    for (const auto& e : fs::directory_iterator(dropFolder, ec))
        if (e.is_directory()) folders.push_back(e.path());
    std::sort(folders.begin(), folders.end()); // the same order on every start
    for (const fs::path& f : folders) {
        LevelCard card;
        if (std::string why = droppedLevel(f, card); !why.empty())
            list.skipped.push_back(std::move(why));
        else
            list.cards.push_back(std::move(card));
    }
    return list;
}

fs::path droppedLevelsFolder() {
    const fs::path home = xdg::dataHome();
    // Without the test an empty home would give the relative path linerunner/levels, looked up
    // under the working directory.
    return home.empty() ? fs::path() : home / "linerunner" / "levels";
}

} // namespace lr::game
