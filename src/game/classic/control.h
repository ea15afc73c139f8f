#pragma once
// The classic player line: the heading follows the process-wide turn counter in every frame
// (1 yaw 90, 2 yaw 0), a grounded press steps the counter, and inside a "turn" zone a press
// swings the head the other way at once.
#include "game/classic/classic_line.h"

namespace lr::game {

class Control : public ClassicLine {
    LR_COMPONENT(Control, ClassicLine)

  public:
    // The turn counter: 0 before the first turn, 1 yaw 90, 2 yaw 0, 3 wraps to 1, 4 finish.
    static inline int loopCount = 0;
    // A tap signal for the tutorial markers: raised by a press that the heading step applies and
    // kept up until a later heading step that follows at least one physics step, so the
    // contact handlers of the next physics step see it. A Control that goes (its scene unloads)
    // lowers it, so a tap that left the level is not seen by the next one's markers.
    static inline bool change = false;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerStay(Collider& other) override;
    void onDestroy() override;

  protected:
    int& turnCounter() override { return loopCount; }

  private:
    void headingStep();
    bool stepSinceChange_ = false;
};

} // namespace lr::game
