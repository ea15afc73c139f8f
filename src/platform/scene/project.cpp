/*
 * Turns a project file into a list of named scenes whose positions are their build indexes, and
 * hands scenes from it to the scene loader. The list comes from load, or from forScene, which
 * looks for the project around a lone scene file and otherwise makes a list of one. An index then
 * goes to prepare, and the prepared scene with that same index to build or startBuild, which pass
 * on the list's name. Entries are only ever appended, so an index once given out stays valid.
 */
#include "platform/scene/project.h"

#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_reader.h"
#include "platform/scene/text_tables.h"
#include "platform/scene/yaml_document.h"

namespace lr {

std::shared_ptr<Project> Project::load(const std::filesystem::path& fileOrDir) {
    std::filesystem::path file = fileOrDir;
    if (std::filesystem::is_directory(file)) file /= "project.yaml";
    YamlDocument doc = YamlDocument::parseFile(file, "project file");
    SceneReader reader(file, file.parent_path());
    YamlNode root = doc.root();
    YamlNode scenes = root.get("scenes");
    // The message points at the 'scenes' value when there is one, and at the whole document when
    // the key is absent.
    if (!root.isMap() || !scenes.isSequence())
        reader.fail(scenes ? scenes : root, "", "", "'scenes:', a list of {name, file} in build order");
    auto p = std::make_shared<Project>();
    p->file_ = file;
    if (YamlNode base = root.get("onlineBase")) {
        if (!base.isScalar())
            reader.fail(base, "", "", "'onlineBase:', an address", SceneReader::shown(base));
        p->onlineBase_ = std::string(base.scalar());
    }
    p->texts_ = TextTables::read(root.get("languages"), reader);
    for (YamlNode s : scenes.items()) {
        YamlNode name = s.get("name"), sceneFile = s.get("file");
        if (!s.isMap() || !name.isScalar() || (sceneFile && !sceneFile.isScalar()))
            reader.fail(s, "", "", "a scene entry {name: NAME, file: PATH}", SceneReader::shown(s));
        // indexOf returns the first match, so a second scene of the same name could not be reached
        // by name.
        if (p->indexOf(name.scalar()) >= 0)
            reader.fail(name, "", "", "each scene name once",
                        "'" + std::string(name.scalar()) + "' a second time");
        // An entry without a file keeps its build index for a scene this build does not have.
        std::filesystem::path scene = sceneFile ? reader.path(sceneFile, "file") : std::filesystem::path();
        p->scenes_.push_back({std::string(name.scalar()), scene});
    }
    return p;
}

int Project::addScene(const std::string& name, const std::filesystem::path& file) {
    std::error_code ec;
    // Files are compared on disk, so two spellings of one path match. With the error code, a file
    // that cannot be looked up counts as different instead of throwing.
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (!scenes_[i].file.empty() && std::filesystem::equivalent(scenes_[i].file, file, ec))
            return static_cast<int>(i);
    std::string unique = name;
    // With "cave" and "cave-2" taken, a new "cave" becomes "cave-3".
    for (int n = 2; indexOf(unique) >= 0; ++n)
        unique = name + "-" + std::to_string(n);
    scenes_.push_back({unique, std::filesystem::absolute(file)});
    return count() - 1;
}

std::shared_ptr<Project> Project::forScene(const std::filesystem::path& sceneFile, int* indexOut) {
    if (std::filesystem::exists(sceneFile / "project.yaml"))
        throw SceneError(sceneFile.string() + ": is a project folder, not a scene file (use --project " +
                         sceneFile.string() + " --scene NAME)");
    // Made absolute because a bare file name has an empty parent path, which would end the walk
    // before it began.
    std::filesystem::path abs = std::filesystem::absolute(sceneFile).lexically_normal();
    for (auto dir = abs.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (std::filesystem::exists(dir / "project.yaml")) {
            auto p = load(dir / "project.yaml");
            for (int i = 0; i < p->count(); ++i) {
                std::error_code ec;
                if (std::filesystem::equivalent(p->scenes_[i].file, abs, ec)) {
                    *indexOut = i;
                    return p;
                }
            }
            // The nearest project.yaml decides: if it does not list the file, folders further up
            // are not tried.
            break;
        }
        // The root folder is its own parent, so without this stop the walk would not end.
        if (dir == dir.root_path()) break;
    }
    // On its own a file goes by the name it declares, so its own scene changes by that name find
    // it; a file the project lists goes by the list's name instead. Its messages name it as given.
    auto p = std::make_shared<Project>();
    p->texts_ = std::make_shared<TextTables>();
    p->scenes_.push_back({declaredName(sceneFile), sceneFile});
    *indexOut = 0;
    return p;
}

int Project::indexOf(std::string_view name) const {
    for (int i = 0; i < count(); ++i)
        if (scenes_[i].name == name) return i;
    return -1;
}

std::shared_ptr<PreparedScene> Project::prepare(int index, const std::function<void(float)>& progress) const {
    // An index outside the list throws std::out_of_range. The entry is held by reference while the
    // file is read, so an addScene meanwhile could move it away.
    const SceneEntry& e = scenes_.at(index);
    if (e.file.empty())
        throw SceneError(file_.string() + ": scene " + std::to_string(index) + " (" + e.name +
                         ") is reserved and has no file in this build");
    return prepareScene(e.file, progress);
}

std::unique_ptr<Scene> Project::build(const PreparedScene& prepared, int index) const {
    return buildScene(prepared, scenes_.at(index).name, index);
}

std::unique_ptr<SceneBuild> Project::startBuild(std::shared_ptr<const PreparedScene> prepared,
                                                int index) const {
    return std::make_unique<SceneBuild>(std::move(prepared), scenes_.at(index).name, index);
}

} // namespace lr
