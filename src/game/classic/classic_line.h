#pragma once
// What the two classic line controllers share: their fields, in declared order, and the steps
// that are the same in both (song request, material blends, the running step, contact handling,
// the respawn). Control and Control1 differ in how the heading follows their turn counters.
#include <memory>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr::game {

class ClassicLine : public Behaviour {
    LR_COMPONENT(ClassicLine, Behaviour)

  public:
    Ref<GameObject> Actor;
    float speed = 10;
    std::shared_ptr<Material> mat;
    bool onGround = true;
    float distFromGround = 0.6f;
    bool isAlive = true;
    bool Started = false;
    Ref<GameObject> deathsound;
    Ref<GameObject> music;
    std::shared_ptr<Material> matToChange, matToChange2, matToChange3;
    bool matchange = false, matchange2 = false, matchange3 = false;
    bool turn = false;
    Ref<GameObject> restart, checkpoint;
    Ref<GameObject> ref_pos;
    Ref<Animator> cubeanim;
    float matspeed = 0;
    Ref<GameObject> deathgui;
    Ref<GameObject> Finishgui;
    Ref<AudioSource> song;
    int playsong = 0;
    bool up = false;

    bool isGrounded();
    void _checkpoint();

    void OnCollisionEnter(Collision& other) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // The press and the Space press of this frame, the same for every step that asks.
    static bool press();
    static bool spacePress();

  protected:
    // The turn counter this controller owns; the finish zone sets it to 4.
    virtual int& turnCounter() = 0;

    void startLine();
    void songStart();
    void materialBlends();
    // The running step: "pawn" gathering, the animator, the ground probe, the move, the tail.
    void runStep();
    void deadStep();
    void setHeading(float yaw);

    Vector3 pos;
    Ref<MeshRenderer> _renderer;
    std::vector<Ref<GameObject>> collection;

  private:
    void blend(const std::shared_ptr<Material>& target);
    void layTailCube();
    void die();
};

} // namespace lr::game
