/*
 * Watches the folders of a set of files through inotify, and reloads a scene while carrying the
 * main camera's position and rotation across. The constructor takes one watch per folder and
 * records the file names that matter there; changed() drains the queued events and matches them
 * against those names. The names are fixed at construction, so a file the scene starts to name
 * later needs a new SceneWatch.
 */
#include "platform/app/scene_watch.h"

#ifndef __EMSCRIPTEN__
#include <sys/inotify.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/yaml_document.h"

namespace lr {

namespace fs = std::filesystem;

#ifdef __EMSCRIPTEN__
// The browser has no files of the player's to watch: the page never asks for it.
SceneWatch::SceneWatch(const std::vector<fs::path>&) {
    throw std::runtime_error("watching files needs the desktop game");
}
SceneWatch::~SceneWatch() = default;
bool SceneWatch::changed() { return false; }
#else
SceneWatch::SceneWatch(const std::vector<fs::path>& files) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) throw std::runtime_error(std::string("cannot watch files: ") + std::strerror(errno));
    // Needed only while building: two files in one folder share one watch, whose entry in `names_`
    // then holds both names.
    std::map<fs::path, int> byFolder;
    for (const fs::path& f : files) {
        // A bare file name has an empty parent path, which inotify cannot watch; the absolute path
        // always gives a folder.
        const fs::path file = fs::absolute(f);
        const fs::path folder = file.parent_path();
        auto it = byFolder.find(folder);
        if (it == byFolder.end()) {
            // Close-after-write catches a save in place, moved-to a rename over the old file,
            // create a new file.
            const int wd = inotify_add_watch(fd_, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE);
            if (wd < 0) {
                // Copied before close(), which may overwrite errno.
                const std::string why = std::strerror(errno);
                // The destructor does not run for a constructor that throws, so the descriptor is
                // closed here.
                close(fd_);
                throw std::runtime_error("cannot watch " + folder.string() + ": " + why);
            }
            it = byFolder.emplace(folder, wd).first;
        }
        names_[it->second].insert(file.filename().string());
    }
}

SceneWatch::~SceneWatch() {
    if (fd_ >= 0) close(fd_);
}

bool SceneWatch::changed() {
    bool any = false;
    alignas(inotify_event) char buf[16384];
    for (;;) {
        const ssize_t n = read(fd_, buf, sizeof buf);
        // The descriptor is non-blocking: with the queue empty, read() fails at once and ends the
        // loop.
        if (n <= 0) break;
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
            if (e->len > 0) {
                auto it = names_.find(e->wd);
                // Keeps reading after a match, so the rest of one save's events do not report a
                // second change at the next call.
                any |= it != names_.end() && it->second.count(e->name) > 0;
            }
            // Records vary in size: `len` counts the name with its padding, so a 16-byte header
            // with a `len` of 16 puts the next record 32 bytes on.
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
    return any;
}
#endif

std::vector<fs::path> SceneWatch::filesOf(const fs::path& sceneFile) {
    std::vector<fs::path> files{sceneFile};
    try {
        // When parsing or the walk throws, the files gathered so far are still returned, with the
        // scene file first.
        const YamlDocument doc = YamlDocument::parseFile(sceneFile, "scene file");
        for (auto kind : doc.root().get("assets").pairs())
            for (auto asset : kind.value.pairs())
                if (YamlNode file = asset.value.get("file"); file.isScalar())
                    files.push_back(sceneFile.parent_path() / std::string(file.scalar()));
    } catch (const std::exception&) {
        // A file that does not read now is watched for being mended.
    }
    return files;
}

bool reloadKeepingCamera(Engine& engine, int buildIndex) {
    bool had = false;
    Vector3 position;
    Quaternion rotation;
    if (Scene* scene = engine.scene())
        if (Camera* cam = Camera::main(*scene)) {
            position = cam->gameObject().transform().position();
            rotation = cam->gameObject().transform().rotation();
            had = true;
        }
    try {
        engine.loadNow(buildIndex);
    } catch (const std::exception& e) {
        Log::warning(std::string("reload: ") + e.what() + " (the scene as it was plays on)");
        return false;
    }
    // Scene and camera are looked up anew, since the pointers from before the load may no longer
    // hold.
    if (Scene* scene = engine.scene(); scene && had)
        if (Camera* cam = Camera::main(*scene)) {
            cam->gameObject().transform().setPosition(position);
            cam->gameObject().transform().setRotation(rotation);
        }
    Log::info("reload: " + (engine.scene() ? engine.scene()->name() : std::string("the scene")));
    return true;
}

} // namespace lr
