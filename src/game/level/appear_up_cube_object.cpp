/*
 * Spawns a cube at a start placement and eases it to this object's position once the line has come
 * near this object. The cube is a separate object, held in TheSpawnedObject, and placeAtStart puts
 * it in its start placement both at scene start and at a reset. As with the other distance-driven
 * scenery, the crown count stored at the first set-off decides which restarts reset it.
 */
#include "game/level/appear_up_cube_object.h"

#include "game/level/distance_trigger.h"
#include "game/level/game_editor.h"
#include "game/level/main_line.h"
#include "platform/core/time.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(AppearUpCubeObject)

void AppearUpCubeObject::describe(TypeBuilder<AppearUpCubeObject>& t) {
    t.field(LR_FIELD(CubePosition))
        .means("World position of the cube's start, used when thePositionRotationAndScaleSameWithThisObject "
               "is false")
        .field(LR_FIELD(CubeRotation))
        .means("Rotation of the cube in degrees, when it does not copy this object")
        .field(LR_FIELD(CubeScale))
        .means("Scale of the cube, when it does not copy this object")
        .field(LR_FIELD(CubeOffset))
        .means("Added to the start position in both modes")
        .field(LR_FIELD(distFromPlayer))
        .means("Trigger distance to the line")
        .field(LR_FIELD(speed))
        .means("Approach rate per second")
        .field(LR_FIELD(tagTo))
        .means("Tag given to the cube when it does not copy this object; empty keeps none")
        .field(LR_FIELD(TheSpawnedObject))
        .means("The cube")
        .field(LR_FIELD(core))
        .means("The level session")
        .field(LR_FIELD(CheckpointSort))
        .means("The session's CheckpointGot when the object was first set off")
        .field(LR_FIELD(mov))
        .means("The line")
        .field(LR_FIELD(thePositionRotationAndScaleSameWithThisObject))
        .means("The cube copies this object's placement, scale and tag")
        .field(LR_FIELD(disableMeshWhenPlaying))
        .means("Switch this object's own mesh off at start")
        .field(LR_FIELD(animate))
        .means("The object has been set off and is growing")
        .field(LR_FIELD(hasBeenResetted))
        .means("The object has been reset during the current crown restart")
        .field(LR_FIELD(hasAnimate))
        .means("CheckpointSort has been recorded")
        .op("ResetObject", &AppearUpCubeObject::ResetObject);
}

void AppearUpCubeObject::Start() {
    core = scene().findObjectOfType<GameEditor>();
    auto* ownMesh = gameObject().getComponent<MeshRenderer>();
    // Only the renderer is switched off; its material is still handed to the cube below.
    if (disableMeshWhenPlaying && ownMesh) ownMesh->enabled = false;

    GameObject& cube = scene().createObject(gameObject().name + " Cube");
    addPrimitiveCube(cube, ownMesh ? ownMesh->sharedMaterial() : nullptr);
    TheSpawnedObject = &cube;
    placeAtStart(cube);
    // tagTo has no effect while the cube copies this object, so in that mode the cube is an
    // "Obstacle" only if this object is tagged so.
    if (thePositionRotationAndScaleSameWithThisObject)
        cube.setTag(gameObject().tag());
    else if (!tagTo.empty())
        cube.setTag(tagTo);

    mov = scene().findObjectOfType<MainLine>();
}

// The copied placement is read from this object at each call, so a reset uses where the object is
// now. An object at height 5 with the default offset starts its cube at -15.
void AppearUpCubeObject::placeAtStart(GameObject& cube) const {
    Transform& t = cube.transform();
    if (thePositionRotationAndScaleSameWithThisObject) {
        t.setPosition(transform().position() + CubeOffset);
        t.setEulerAngles(transform().eulerAngles());
        t.setLocalScale(transform().localScale());
    } else {
        t.setPosition(CubePosition + CubeOffset);
        t.setEulerAngles(CubeRotation);
        // CubeScale defaults to zero, so this mode needs an authored scale for the cube to have
        // any size.
        t.setLocalScale(CubeScale);
    }
}

void AppearUpCubeObject::Update() {
    if (resetsAtRestart(core.get(), CheckpointSort)) ResetObject();
    if (!restartInProgress(core.get())) hasBeenResetted = false;

    // Measured from this object, where the cube will end up, not from the cube's start.
    if (lineWithin(mov.get(), transform().position(), distFromPlayer)) {
        animate = true;
        if (!hasAnimate) {
            hasAnimate = true;
            // Stored at the first set-off alone; later approaches leave the count as it was.
            CheckpointSort = crownsReached(core.get());
        }
    }
    if (animate && TheSpawnedObject) {
        Transform& cube = TheSpawnedObject->transform();
        // The target is this object's position in both modes, even when CubePosition set the
        // start. Rotation and scale keep their start values. Each frame covers a share of the gap
        // left, so the cube slows as it arrives.
        cube.setPosition(lerp(cube.position(), transform().position(), speed * Time::deltaTime()));
    }
}

void AppearUpCubeObject::ResetObject() {
    // Limits a restart to one reset, though its condition holds over several frames.
    if (hasBeenResetted) return;
    if (TheSpawnedObject) placeAtStart(*TheSpawnedObject);
    hasBeenResetted = true;
}

} // namespace lr::game
