#pragma once
// Live reload for `linerunner play --watch-files`: a watch (inotify) on a scene file and the files
// its assets name, and the reload that keeps the camera where it stood. Editors that save by
// writing a new file and renaming it over the old one are seen too: the folders are watched.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace lr {

class Engine;

class SceneWatch {
  public:
    // Throws std::runtime_error when the system refuses the watch.
    explicit SceneWatch(const std::vector<std::filesystem::path>& files);
    ~SceneWatch();
    SceneWatch(const SceneWatch&) = delete;
    SceneWatch& operator=(const SceneWatch&) = delete;

    // Whether a watched file was written, replaced or created since the last call. Never waits.
    bool changed();

    // The scene file and every file its assets name (songs, pictures), as they exist now.
    static std::vector<std::filesystem::path> filesOf(const std::filesystem::path& sceneFile);

  private:
    int fd_ = -1;
    std::map<int, std::set<std::string>> names_; // a watched folder's files, by its watch
};

// Loads the scene at `buildIndex` again and puts the new main camera where the old one stood.
// A file that no longer reads is logged and the scene playing goes on. Returns whether it loaded.
bool reloadKeepingCamera(Engine& engine, int buildIndex);

} // namespace lr
