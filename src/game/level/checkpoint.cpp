/*
 * Records the state of the run when the started line first enters a crown, and puts it back when
 * the session restarts there. OnTriggerEnter takes a crown from uncollected to collected to passed
 * again, and keeps the session's counts in step. RestartHere reads the recorded values without
 * changing them, so it can run many times during one fade. The follow camera's easing is restored
 * a moment later, by NormCam. The recorded fields hold defaults until the first arrival, so a
 * restart needs one to have happened.
 */
#include "game/level/checkpoint.h"

#include <unordered_set>

#include "game/level/game_editor.h"
#include "game/level/main_line.h"
#include "game/level/new_camera_controller.h"
#include "game/level/player_color.h"
#include "game/level/trig.h"
#include "game/vocabulary/keys.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(Checkpoint)

void Checkpoint::describe(TypeBuilder<Checkpoint>& t) {
    t.field(LR_FIELD(TargetTurn))
        .means("Turn count the line restarts with here: the turns taken before the crown's leg plus one, so "
               "the press that continues takes the leg's heading")
        .field(LR_FIELD(line))
        .means("The line; found at start")
        .field(LR_FIELD(GetTimeMusic))
        .means("Song time in seconds at the first arrival")
        .field(LR_FIELD(Arrived))
        .means("The crown has been collected")
        .field(LR_FIELD(SecondArrive))
        .means("The line has passed through the collected crown again")
        .field(LR_FIELD(dist))
        .means("The follow camera's Distance at the first arrival")
        .field(LR_FIELD(pivotOff))
        .means("The follow camera's pivotOffset at the first arrival")
        .field(LR_FIELD(posSmooth))
        .means("The follow camera's Smoothing at the first arrival")
        .field(LR_FIELD(rotSmooth))
        .means("The follow camera's RotationSmoothing at the first arrival")
        .field(LR_FIELD(CrownObject))
        .means("The visible crown; deactivated at the first arrival")
        .field(LR_FIELD(SpawnPoint))
        .means("Where the line is placed at a restart from this crown")
        .field(LR_FIELD(core))
        .means("The level session; found at start")
        .field(LR_FIELD(lineSpeed))
        .means("The line's speed at the first arrival")
        .field(LR_FIELD(lineHeading))
        .means("The line's heading (Euler angles) at the first arrival")
        .field(LR_FIELD(lineColor))
        .means("The colour of the line's material at the first arrival")
        .field(LR_FIELD(camTarget))
        .means("What the follow camera followed at the first arrival")
        .field(LR_FIELD(skyColor))
        .means("The main camera's background colour at the first arrival")
        .field(LR_FIELD(fogColor))
        .means("The fog's colour at the first arrival")
        .field(LR_FIELD(fogDensity))
        .means("The fog's density at the first arrival")
        .op("RestartHere", &Checkpoint::RestartHere)
        .op("NormCam", &Checkpoint::NormCam);
}

void Checkpoint::Start() {
    line = scene().findObjectOfType<MainLine>();
    core = scene().findObjectOfType<GameEditor>();
}

// Null when the scene has no main camera or that camera has no follow controller; callers then
// leave the camera alone.
NewCameraController* Checkpoint::followCamera() const {
    Camera* cam = Camera::main(scene());
    return cam ? cam->gameObject().getComponent<NewCameraController>() : nullptr;
}

void Checkpoint::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(tags::Player) || !line || !core) return;
    // Arrived is set at the very end of a first pass, so this branch needs a separate, later
    // entry. SecondArrive then keeps further passes from taking off another point.
    if (!SecondArrive && line->started && Arrived) {
        SecondArrive = true;
        // Only the result count drops. CheckpointGot stays, so the crown remains a restart point:
        // after two crowns with one passed again, CheckpointGot is 2 and CheckpointPoint is 1.
        core->CheckpointPoint -= 1;
    }
    // A line that has not started is ignored, so being placed inside the trigger by a restart
    // counts as neither a first nor a second pass.
    if (Arrived || SecondArrive || !line->started) return;

    // The latest new crown replaces the earlier one as the restart point; passing an old crown
    // again does not reach this line.
    core->LastChekpointHitted = this;
    if (NewCameraController* cam = followCamera()) {
        dist = cam->Distance;
        pivotOff = cam->pivotOffset;
        // The easing is recorded here and not in RestartHere, which overwrites it with its snap
        // value and may run again before NormCam.
        posSmooth = cam->Smoothing;
        rotSmooth = cam->RotationSmoothing;
    }
    recordLook();
    if (CrownObject) CrownObject->SetActive(false);
    core->CheckpointGot += 1;
    core->CheckpointPoint += 1;
    if (AudioSource* song = line->gameObject().getComponent<AudioSource>()) GetTimeMusic = song->time();
    Arrived = true;
}

// The session calls this in each frame while its cover clears, so every step must give the same
// result when repeated. The line ends up alive, at the spawn point and waiting for a press.
void Checkpoint::RestartHere() {
    if (!line) return;
    if (NewCameraController* cam = followCamera()) {
        // Snap to the recorded placement while the screen is covered; NormCam gives the easing back.
        cam->Smoothing = 99999;
        cam->RotationSmoothing = 99999;
        cam->Distance = dist;
        cam->pivotOffset = pivotOff;
        if (camTarget) cam->Target = camTarget;
    }
    restoreLook();
    // The short delay lets the camera use the snap values before its recorded easing returns.
    Invoke(steps::NormCam, 0.01f);
    AudioSource* song = line->gameObject().getComponent<AudioSource>();
    if (song) song->setVolume(1);
    line->isAlive = true;
    line->Finished = false;
    line->DestroyTails();
    if (song) {
        // The song is moved to the crown's time and held there, so that it does not run ahead
        // while the line waits.
        song->setTime(GetTimeMusic);
        song->Pause();
    }
    if (SpawnPoint) line->transform().setPosition(SpawnPoint->position());
    line->loopCount = TargetTurn;
    // Marks the line as waiting, which also makes OnTriggerEnter ignore it until it starts.
    line->started = false;
}

// Every mesh a colour zone of the level can recolour: the targets of the MeshColor zones and of
// the colour fades, by reference or by tag.
std::vector<MeshRenderer*> Checkpoint::recolourable() const {
    std::vector<MeshRenderer*> out;
    // Several zones may reach the same mesh; the set lets it into the list once, in the order
    // found.
    std::unordered_set<MeshRenderer*> seen;
    auto add = [&](GameObject* object) {
        MeshRenderer* mesh = object ? object->getComponent<MeshRenderer>() : nullptr;
        if (mesh && seen.insert(mesh).second) out.push_back(mesh);
    };
    auto addTagged = [&](const std::string& tag) {
        for (GameObject* tagged : scene().findWithTag(tag))
            add(tagged);
    };
    for (Trig* zone : scene().findObjectsOfType<Trig>()) {
        if (zone->TriggerTypes != TrigType::MeshColor) continue;
        // A mesh zone uses either its tag or its renderer, whereas a PlayerColor zone below can
        // contribute both its object and its tag.
        if (zone->meshByTag)
            addTagged(zone->byTag);
        else if (zone->renderers)
            add(&zone->renderers->gameObject());
    }
    for (PlayerColor* zone : scene().findObjectsOfType<PlayerColor>()) {
        if (zone->OneObject) add(zone->TargetObject.get());
        if (zone->Tags) addTagged(zone->WhatTag);
    }
    return out;
}

// Zones passed after the crown change the line's speed and colour, the camera, the sky, the fog
// and the colours of the course; a run resumed from here has to meet the course as it was when
// the crown was reached.
void Checkpoint::recordLook() {
    lineSpeed = line->speed;
    lineHeading = line->transform().eulerAngles();
    if (MeshRenderer* mesh = line->gameObject().getComponent<MeshRenderer>())
        lineColor = mesh->material().color;
    if (NewCameraController* cam = followCamera()) camTarget = cam->Target;
    if (Camera* cam = Camera::main(scene())) skyColor = cam->backgroundColor;
    fogColor = scene().fog.color;
    fogDensity = scene().fog.density;
    // Starts the list afresh, so it holds one entry per mesh from this recording.
    meshColours_.clear();
    // Read with color(), as asking for material() would give each mesh a material of its own.
    for (MeshRenderer* mesh : recolourable())
        meshColours_.push_back({mesh, mesh->color()});
}

void Checkpoint::restoreLook() {
    // Comes first, so that no zone is still fading when the recorded colours are written.
    stopFades();
    line->speed = lineSpeed;
    line->transform().setEulerAngles(lineHeading);
    if (MeshRenderer* mesh = line->gameObject().getComponent<MeshRenderer>())
        mesh->material().color = lineColor;
    if (Camera* cam = Camera::main(scene())) cam->backgroundColor = skyColor;
    scene().fog.color = fogColor;
    scene().fog.density = fogDensity;
    // Only a mesh whose colour changed gets a material of its own.
    for (const MeshColour& kept : meshColours_)
        if (kept.mesh && kept.mesh->color() != kept.color) kept.mesh->material().color = kept.color;
}

// A fade still under way at the death would go on colouring over what the restart put back.
void Checkpoint::stopFades() {
    for (Trig* zone : scene().findObjectsOfType<Trig>())
        zone->EndedLerping();
    for (PlayerColor* zone : scene().findObjectsOfType<PlayerColor>())
        zone->EndLerping();
}

// Gives back only the two easing values; the distance, pivot and target set by RestartHere stay.
void Checkpoint::NormCam() {
    if (NewCameraController* cam = followCamera()) {
        cam->Smoothing = posSmooth;
        cam->RotationSmoothing = rotSmooth;
    }
}

} // namespace lr::game
