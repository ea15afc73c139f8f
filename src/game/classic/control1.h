#pragma once
// The autoplay twin of Control: the head turns only in the frame of a pointer press, to the
// heading its own counter names (1 yaw 90, or yaw -90 inside a "turn" zone; 2 yaw 0), so
// markers and `auto` can step the counter without turning the head.
#include "game/classic/classic_line.h"

namespace lr::game {

class Control1 : public ClassicLine {
    LR_COMPONENT(Control1, ClassicLine)

  public:
    // The turn counter: 1 before the first turn; 3 wraps to 1; 4 (finish) and above turn nothing.
    static inline int loopCount = 0;

    void Start() override;
    void Update() override;
    void OnTriggerStay(Collider& other) override;
    void auto_();

  protected:
    int& turnCounter() override { return loopCount; }
};

} // namespace lr::game
