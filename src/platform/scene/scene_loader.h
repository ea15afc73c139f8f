#pragma once
// Scene files (YAML): objects, hierarchy, transforms, tags, active state, components with their
// fields, references by path, named materials, clips and images. docs/scenes.md is the reference.
// A bad file gets one SceneError (file:line:column, object path, field, what was expected) and
// nothing of it is loaded.
//
// A load has two halves. Preparing parses the file and reads its settings and assets (the clips'
// headers, the images' bytes): it touches no scene, so it runs on a worker thread. Building makes
// the objects and components in file order, resolves the references and switches the objects on;
// it runs on the main thread, whole or (SceneBuild) a slice of objects at a time.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/scene_error.h"

namespace lr {

class Scene;
struct PreparedScene;

// Told how far preparing has come, 0 to 1 (the parse, then the assets); it may throw to stop it.
using PrepareProgress = std::function<void(float)>;

// Parses a file and reads its settings and assets; safe on a worker thread.
std::shared_ptr<PreparedScene> prepareScene(const std::filesystem::path& file,
                                            const PrepareProgress& progress = {});
// Decodes what the file's assets would decode when first used (clips' samples, images' pixels),
// reporting each asset done. For the worker of a load that a player waits on: a headless run
// never decodes its songs. A failure is left for the asset's first use to report.
void warmAssets(const PreparedScene& prepared, const PrepareProgress& progress = {});
// The same a slice at a time, for a load prepared between frames: from the asset numbered
// `first` (in warmAssets' order) on, asking `more()` after each one whether to go on. Returns the
// number of the next asset to warm: assetCount() once every one is warm.
std::size_t warmAssetsFrom(const PreparedScene& prepared, std::size_t first,
                           const std::function<bool()>& more);
// How many assets the file names.
std::size_t assetCount(const PreparedScene& prepared);
// The name a parsed file declares (`name:`), else its file name.
std::string declaredName(const PreparedScene& prepared);
// The same for a file not yet parsed; its assets are not read.
std::string declaredName(const std::filesystem::path& file);
// How many objects the file holds, children included.
std::size_t objectCount(const PreparedScene& prepared);
// Builds the parsed file into a new scene, named `defaultName` or else as the file declares.
std::unique_ptr<Scene> buildScene(const PreparedScene& prepared, std::string defaultName, int buildIndex);
// Both at once.
std::unique_ptr<Scene> loadSceneFile(const std::filesystem::path& file, int buildIndex = -1);
// Builds a scene from YAML text (tests, and fixtures kept next to them).
std::unique_ptr<Scene> loadSceneText(const std::string& yaml, const std::filesystem::path& baseDir = ".",
                                     std::string name = "scene");

// A scene built a slice of objects at a time, making exactly what buildScene makes in the same
// order. Its objects stay switched off until finish(); until then the scene belongs to no one and
// nothing of it runs. A bad file throws its SceneError from step() or finish().
class SceneBuild {
  public:
    SceneBuild(std::shared_ptr<const PreparedScene> prepared, std::string defaultName, int buildIndex);
    ~SceneBuild();
    SceneBuild(const SceneBuild&) = delete;
    SceneBuild& operator=(const SceneBuild&) = delete;

    // Builds up to `objects` more objects; true once every object of the file is built.
    bool step(std::size_t objects);
    std::size_t built() const;
    std::size_t total() const { return total_; }
    // Resolves the references and switches the objects on; the scene is then complete. Only once
    // step() has returned true.
    std::unique_ptr<Scene> finish();

  private:
    struct State;
    // In this order: the builder points into the scene, and both into the prepared file.
    std::shared_ptr<const PreparedScene> prepared_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<State> state_;
    std::size_t total_;
};

} // namespace lr
