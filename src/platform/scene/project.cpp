#include "platform/scene/project.h"

#include <yaml-cpp/yaml.h>

#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"

namespace lr {

std::shared_ptr<Project> Project::load(const std::filesystem::path& fileOrDir) {
    std::filesystem::path file = fileOrDir;
    if (std::filesystem::is_directory(file)) file /= "project.yaml";
    YAML::Node root;
    try {
        root = YAML::LoadFile(file.string());
    } catch (const YAML::BadFile&) {
        throw SceneError(file.string() + ": cannot open the project file");
    } catch (const YAML::ParserException& e) {
        throw SceneError(file.string() + ":" + std::to_string(e.mark.line + 1) + ": not valid YAML: " + e.msg);
    }
    auto where = [&](const YAML::Node& n) {
        return file.string() + ":" + std::to_string(n.Mark().line + 1) + ":" + std::to_string(n.Mark().column + 1);
    };
    const YAML::Node scenes = root["scenes"];
    if (!root.IsMap() || !scenes || !scenes.IsSequence())
        throw SceneError(file.string() + ": expected 'scenes:', a list of {name, file} in build order");
    auto p = std::make_shared<Project>();
    p->file_ = file;
    for (const YAML::Node& s : scenes) {
        if (!s.IsMap() || !s["name"] || !s["name"].IsScalar() || (s["file"] && !s["file"].IsScalar()))
            throw SceneError(where(s) + ": expected a scene entry {name: NAME, file: PATH}");
        std::string name = s["name"].Scalar();
        if (p->indexOf(name) >= 0) throw SceneError(where(s) + ": a second scene named " + name);
        // An entry without a file keeps its build index for a scene this build does not have.
        std::filesystem::path scene = s["file"] ? file.parent_path() / s["file"].Scalar() : std::filesystem::path();
        p->scenes_.push_back({name, scene});
    }
    return p;
}

std::shared_ptr<Project> Project::forScene(const std::filesystem::path& sceneFile, int* indexOut) {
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
            break;
        }
        if (dir == dir.root_path()) break;
    }
    auto p = std::make_shared<Project>();
    p->scenes_.push_back({abs.stem().string(), abs});
    *indexOut = 0;
    return p;
}

int Project::indexOf(std::string_view name) const {
    for (int i = 0; i < count(); ++i)
        if (scenes_[i].name == name) return i;
    return -1;
}

std::shared_ptr<PreparedScene> Project::prepare(int index) const {
    const SceneEntry& e = scenes_.at(index);
    if (e.file.empty())
        throw SceneError(file_.string() + ": scene " + std::to_string(index) + " (" + e.name + ") is reserved and has no file in this build");
    return prepareScene(e.file);
}

std::unique_ptr<Scene> Project::build(const PreparedScene& prepared, int index) const {
    return buildScene(prepared, scenes_.at(index).name, index);
}

}  // namespace lr
