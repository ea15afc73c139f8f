#pragma once
// Drawing between ticks. The game moves in ticks; the display draws at its own rate. A drawn
// frame shows each drawn object and the camera part way from where the tick before the last
// left it to where the last tick did, so motion is smooth at any rate and one tick late.
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/object.h"

namespace lr {

class Scene;
class Transform;

struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
};

class PoseHistory {
  public:
    // Keeps the world pose of every mesh renderer and camera as it is now. The player calls it
    // just before the last tick of a drawn frame runs.
    void keep(const Scene& scene);
    // Nothing kept: draws show the last tick as it is (a new scene, a run at one tick a draw).
    void clear() { kept_.clear(), index_.clear(), cursor_ = 0; }
    // The share of the way from the kept poses to the current ones, 0..1.
    void setBlend(float blend) { blend_ = blend; }
    float blend() const { return blend_; }

    // Where to draw `t`: blended from its kept pose to its current one; its current pose when
    // nothing was kept for it (it is new since, or came with a new scene). Cheapest when asked
    // in the order kept (the scene's), as the draw list does.
    Pose pose(const Transform& t) const;
    std::size_t size() const { return kept_.size(); }

  private:
    struct Kept {
        ObjectId id;
        Pose pose;
    };
    const Kept* find(ObjectId id) const;

    std::vector<Kept> kept_; // cameras, then meshes, in scene order
    // Asked in the order kept, the next pose is at the cursor or a few past it (an object
    // destroyed since); out of order, an index of every kept pose is made once.
    mutable std::size_t cursor_ = 0;
    mutable std::unordered_map<ObjectId, std::size_t> index_;
    float blend_ = 1;
};

// `t`'s pose as of the last tick.
Pose currentPose(const Transform& t);

} // namespace lr
