#pragma once
// A crown on the course. The first pass of the running line collects it and records what a
// restart from here needs (song time; the line's speed, heading and colour; the follow camera,
// the sky, the fog and the colours of every mesh the level's colour zones reach); the next pass
// uncounts it. The session calls RestartHere while its fade
// covers the screen.
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_info.h"

namespace lr {
class MeshRenderer;
}

namespace lr::game {

class MainLine;
class GameEditor;
class NewCameraController;

class Checkpoint : public Behaviour {
    LR_COMPONENT(Checkpoint, Behaviour)

  public:
    int TargetTurn = 0;
    Ref<MainLine> line;
    float GetTimeMusic = 0;
    bool Arrived = false;
    bool SecondArrive = false;
    Vector3 dist;
    Vector3 pivotOff;
    float posSmooth = 0;
    float rotSmooth = 0;
    Ref<GameObject> CrownObject;
    Ref<Transform> SpawnPoint;
    Ref<GameEditor> core;
    float lineSpeed = 0;
    Vector3 lineHeading;
    Color lineColor = Color::white();
    Ref<Transform> camTarget;
    Color skyColor = Color::white();
    Color fogColor = Color::white();
    float fogDensity = 0;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void RestartHere();
    void NormCam();

  private:
    // The follow camera on the scene's main camera, looked up at each use.
    NewCameraController* followCamera() const;
    void recordLook();
    void restoreLook();
    void stopFades();
    std::vector<MeshRenderer*> recolourable() const;

    struct MeshColour {
        Ref<MeshRenderer> mesh;
        Color color;
    };
    std::vector<MeshColour> meshColours_; // at the first arrival
};

} // namespace lr::game
