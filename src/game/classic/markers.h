#pragma once
// Components that act on the classic lines from outside: autoplay markers that step the turn
// counters, tutorial markers that play "perfect" when the line reaches them, and the focus
// watch that freezes the level's time while the game has no focus.
#include "platform/anim/animator.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "platform/scene/type_info.h"

namespace lr::game {

// Turns whichever line passes: both classic counters step, and an editor-built line turns.
class autoline : public Behaviour {
    LR_COMPONENT(autoline, Behaviour)

  public:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};

// Steps Control1's counter for anything that enters it.
class autoplayforcontrolone : public Behaviour {
    LR_COMPONENT(autoplayforcontrolone, Behaviour)

  public:
    void OnTriggerEnter(Collider& other) override;
};

// Tutorial markers. Each plays "perfect" when reached; if a press was just signalled through
// Control's `change`, it plays it again and removes its object one second later.
class TutorialMarker : public Behaviour {
    LR_COMPONENT(TutorialMarker, Behaviour)

  public:
    Ref<Animator> anim;

  protected:
    void playPerfect();
    void checkPress();

  private:
    Routine DestoryOBJ();
};

class tab : public TutorialMarker {
    LR_COMPONENT(tab, TutorialMarker)

  public:
    void OnTriggerEnter(Collider& other) override;
};

class guide : public TutorialMarker {
    LR_COMPONENT(guide, TutorialMarker)

  public:
    void OnCollisionEnter(Collision& other) override;
};

class Runbackgroundcheck : public Behaviour {
    LR_COMPONENT(Runbackgroundcheck, Behaviour)

  public:
    bool Focus = true;
    void Update() override;
};

} // namespace lr::game
