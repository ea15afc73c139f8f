#pragma once
// Scenery that hides its own mesh and spawns a plain cube some way off (20 units below by
// default) that slides into the object's place once the line comes within a set distance. The
// cube can carry the "Obstacle" tag and so be deadly. Like AnimationByDistance it records the
// session's crown count when set off and goes back to its start once during a crown restart.
#include <string>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr::game {

class MainLine;
class GameEditor;

class AppearUpCubeObject : public Behaviour {
    LR_COMPONENT(AppearUpCubeObject, Behaviour)

  public:
    Vector3 CubePosition{0, 0, 0};
    Vector3 CubeRotation{0, 0, 0};
    Vector3 CubeScale{0, 0, 0};
    Vector3 CubeOffset{0, -20, 0};
    float distFromPlayer = 3;
    float speed = 5;
    std::string tagTo = "Obstacle";
    Ref<GameObject> TheSpawnedObject;
    Ref<GameEditor> core;
    int CheckpointSort = 0;
    Ref<MainLine> mov;
    bool thePositionRotationAndScaleSameWithThisObject = true;
    bool disableMeshWhenPlaying = true;
    bool animate = false;
    bool hasBeenResetted = false;
    bool hasAnimate = false;

    void Start() override;
    void Update() override;
    void ResetObject();

  private:
    // Position, Euler angles and scale of the cube's start.
    void placeAtStart(GameObject& cube) const;
};

} // namespace lr::game
