#pragma once
// Scene files (YAML): objects, hierarchy, transforms, tags, active state, components with their
// fields, references by path, named materials, clips and images. docs/scenes.md is the reference.
// A bad file gets one SceneError (file:line:column, object path, field, what was expected) and
// nothing of it is loaded.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace lr {

class Scene;
struct PreparedScene;

struct SceneError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses a file; safe on a worker thread.
std::shared_ptr<PreparedScene> prepareScene(const std::filesystem::path& file);
// Builds the parsed file into a new scene.
std::unique_ptr<Scene> buildScene(const PreparedScene& prepared, std::string defaultName, int buildIndex);
// Both at once.
std::unique_ptr<Scene> loadSceneFile(const std::filesystem::path& file, int buildIndex = -1);
// Builds a scene from YAML text (tests, and fixtures kept next to them).
std::unique_ptr<Scene> loadSceneText(const std::string& yaml, const std::filesystem::path& baseDir = ".",
                                     std::string name = "scene");

}  // namespace lr
