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
    t.field("CubePosition", &AppearUpCubeObject::CubePosition)
        .field("CubeRotation", &AppearUpCubeObject::CubeRotation)
        .field("CubeScale", &AppearUpCubeObject::CubeScale)
        .field("CubeOffset", &AppearUpCubeObject::CubeOffset)
        .field("distFromPlayer", &AppearUpCubeObject::distFromPlayer)
        .field("speed", &AppearUpCubeObject::speed)
        .field("tagTo", &AppearUpCubeObject::tagTo)
        .field("TheSpawnedObject", &AppearUpCubeObject::TheSpawnedObject)
        .field("core", &AppearUpCubeObject::core)
        .field("CheckpointSort", &AppearUpCubeObject::CheckpointSort)
        .field("mov", &AppearUpCubeObject::mov)
        .field("thePositionRotationAndScaleSameWithThisObject",
               &AppearUpCubeObject::thePositionRotationAndScaleSameWithThisObject)
        .field("disableMeshWhenPlaying", &AppearUpCubeObject::disableMeshWhenPlaying)
        .field("animate", &AppearUpCubeObject::animate)
        .field("hasBeenResetted", &AppearUpCubeObject::hasBeenResetted)
        .field("hasAnimate", &AppearUpCubeObject::hasAnimate)
        .op("ResetObject", &AppearUpCubeObject::ResetObject);
}

void AppearUpCubeObject::Start() {
    core = scene().findObjectOfType<GameEditor>();
    auto* ownMesh = gameObject().getComponent<MeshRenderer>();
    if (disableMeshWhenPlaying && ownMesh) ownMesh->enabled = false;

    GameObject& cube = scene().createObject(gameObject().name + " Cube");
    addPrimitiveCube(cube, ownMesh ? ownMesh->sharedMaterial() : nullptr);
    TheSpawnedObject = &cube;
    placeAtStart(cube);
    if (thePositionRotationAndScaleSameWithThisObject) cube.setTag(gameObject().tag());
    else if (!tagTo.empty()) cube.setTag(tagTo);

    mov = scene().findObjectOfType<MainLine>();
}

void AppearUpCubeObject::placeAtStart(GameObject& cube) const {
    Transform& t = cube.transform();
    if (thePositionRotationAndScaleSameWithThisObject) {
        t.setPosition(transform().position() + CubeOffset);
        t.setEulerAngles(transform().eulerAngles());
        t.setLocalScale(transform().localScale());
    } else {
        t.setPosition(CubePosition + CubeOffset);
        t.setEulerAngles(CubeRotation);
        t.setLocalScale(CubeScale);
    }
}

void AppearUpCubeObject::Update() {
    if (resetsAtRestart(core.get(), CheckpointSort)) ResetObject();
    if (!restartInProgress(core.get())) hasBeenResetted = false;

    if (lineWithin(mov.get(), transform().position(), distFromPlayer)) {
        animate = true;
        if (!hasAnimate) {
            hasAnimate = true;
            CheckpointSort = crownsReached(core.get());
        }
    }
    if (animate && TheSpawnedObject) {
        Transform& cube = TheSpawnedObject->transform();
        cube.setPosition(lerp(cube.position(), transform().position(), speed * Time::deltaTime()));
    }
}

void AppearUpCubeObject::ResetObject() {
    if (hasBeenResetted) return;
    if (TheSpawnedObject) placeAtStart(*TheSpawnedObject);
    hasBeenResetted = true;
}

}  // namespace lr::game
