#pragma once
// The build's scene list (content/project.yaml): each scene known by its build index and name.
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace lr {

class Scene;
class SceneBuild;
class TextTables;
struct PreparedScene; // a parsed scene file, ready to build (scene_loader.h)

struct SceneEntry {
    std::string name;
    std::filesystem::path file; // empty for a reserved slot
};

class Project {
  public:
    // Reads a project file (or the project.yaml inside a folder). Throws SceneError.
    static std::shared_ptr<Project> load(const std::filesystem::path& fileOrDir);
    // A project for one scene file: the scene list of the nearest project.yaml above it when there
    // is one (so its scene changes work), else a list of just this scene.
    static std::shared_ptr<Project> forScene(const std::filesystem::path& sceneFile, int* indexOut);

    const std::vector<SceneEntry>& scenes() const { return scenes_; }
    int count() const { return static_cast<int>(scenes_.size()); }
    int indexOf(std::string_view name) const; // -1 when absent
    // The build index of a scene file, added to the end of the list when the list lacks it (a
    // level dropped into the levels folder). Not while a background load prepares a scene.
    int addScene(const std::string& name, const std::filesystem::path& file);
    const std::filesystem::path& file() const { return file_; }
    // The address the bundled scenes' web paths are under (`onlineBase:`); empty when unset.
    const std::string& onlineBase() const { return onlineBase_; }
    // The texts in the languages the project has tables for (`languages:`, text_tables.h).
    const std::shared_ptr<const TextTables>& texts() const { return texts_; }

    // Preparing (parsing, reading the assets) may run on a worker thread and reports its progress
    // 0..1 as it goes; building runs on the main thread, whole or a slice at a time.
    std::shared_ptr<PreparedScene> prepare(int index, const std::function<void(float)>& progress = {}) const;
    std::unique_ptr<Scene> build(const PreparedScene& prepared, int index) const;
    std::unique_ptr<SceneBuild> startBuild(std::shared_ptr<const PreparedScene> prepared, int index) const;

  private:
    std::filesystem::path file_;
    std::vector<SceneEntry> scenes_;
    std::string onlineBase_;
    std::shared_ptr<const TextTables> texts_;
};

} // namespace lr
