/*
 * Copies world poses before a tick and later blends from them to the live transforms. keep()
 * stores the cameras and then the enabled mesh renderers, and pose() finds an object's copy by its
 * id. The lookup moves a cursor along the stored order, so asking in that order rarely needs the
 * index.
 */
#include "platform/render/interpolation.h"

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

namespace lr {

Pose currentPose(const Transform& t) { return {t.position(), t.rotation(), t.lossyScale()}; }

namespace {
constexpr std::size_t kLookAhead = 8;
} // namespace

void PoseHistory::keep(const Scene& scene) {
    clear();
    for (const Camera* c : scene.findObjectsOfType<Camera>())
        kept_.push_back({c->gameObject().id(), currentPose(c->transform())});
    for (const MeshRenderer* r : scene.findObjectsOfType<MeshRenderer>())
        if (r->enabled) kept_.push_back({r->gameObject().id(), currentPose(r->transform())});
}

const PoseHistory::Kept* PoseHistory::find(ObjectId id) const {
    // From cursor 10 this tries entries 10 to 17, so up to seven that were not asked for can be
    // passed over.
    for (std::size_t i = cursor_; i < kept_.size() && i < cursor_ + kLookAhead; ++i)
        if (kept_[i].id == id) {
            cursor_ = i + 1;
            return &kept_[i];
        }
    // Built on the first miss after a clear(). An object with both a camera and a mesh renderer is
    // kept twice; emplace leaves the first entry, which holds the same pose.
    if (index_.empty())
        for (std::size_t i = 0; i < kept_.size(); ++i)
            index_.emplace(kept_[i].id, i);
    auto it = index_.find(id);
    if (it == index_.end()) return nullptr;
    // Moving the cursor here too makes the asks that follow in order cheap again.
    cursor_ = it->second + 1;
    return &kept_[it->second];
}

Pose PoseHistory::pose(const Transform& t) const {
    const Pose now = currentPose(t);
    if (blend_ >= 1) return now;
    const Kept* kept = find(t.gameObject().id());
    if (!kept) return now;
    const Pose& was = kept->pose;
    // Most of a course stands still: nothing to blend.
    if (was.position == now.position && was.rotation == now.rotation && was.scale == now.scale) return now;
    return {lerp(was.position, now.position, blend_), lerp(was.rotation, now.rotation, blend_),
            lerp(was.scale, now.scale, blend_)};
}

} // namespace lr
