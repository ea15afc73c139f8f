#pragma once
// Scene files (YAML): objects, hierarchy, transforms, tags, active state, components with their
// fields, references by path, named materials, clips and images. docs/scenes.md is the reference.
// A bad file gets one SceneError (file:line:column, object path, field, what was expected) and
// nothing of it is loaded.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/scene/scene_error.h"

namespace lr {

class Scene;
struct PreparedScene;

// Parses a file; safe on a worker thread.
std::shared_ptr<PreparedScene> prepareScene(const std::filesystem::path& file);
// The name a parsed file declares (`name:`), else its file name.
std::string declaredName(const PreparedScene& prepared);
// Builds the parsed file into a new scene, named `defaultName` or else as the file declares.
std::unique_ptr<Scene> buildScene(const PreparedScene& prepared, std::string defaultName, int buildIndex);
// Both at once.
std::unique_ptr<Scene> loadSceneFile(const std::filesystem::path& file, int buildIndex = -1);
// Builds a scene from YAML text (tests, and fixtures kept next to them).
std::unique_ptr<Scene> loadSceneText(const std::string& yaml, const std::filesystem::path& baseDir = ".",
                                     std::string name = "scene");

} // namespace lr
