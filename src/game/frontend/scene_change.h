#pragma once
// Moving between the front end's scenes: the start gate that sends a new player to the
// first-run screen (and everyone else onwards), the button that passes that screen, and the
// button that goes to a scene after a short wait. Scene numbers are build indices.
#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "platform/scene/type_info.h"

namespace lr::game {

class firstcheck : public Behaviour {
    LR_COMPONENT(firstcheck, Behaviour)

  public:
    bool reset = false; // forget the first-run flag at start, so the first-run screen shows again
    int scene = 0;      // loaded while the first-run screen has not been passed
    int scene1 = 0;     // loaded once it has
    int wait = 0;       // seconds before either load
    static int check;   // the first-run flag: 0 not passed, 1 passed

    void Start() override;
    void checkfirst();

  private:
    Routine WaitAndPrint();
    Routine WaitAndPrintt();
};

// The first-run screen's "go on" button: it sets the same flag as firstcheck.checkfirst.
class check : public Behaviour {
    LR_COMPONENT(check, Behaviour)

  public:
    void checkfirst();
};

class gotoscene : public Behaviour {
    LR_COMPONENT(gotoscene, Behaviour)

  public:
    int scene = 0;
    float wait = 0;        // seconds between the press and the load
    bool autoLoad = false; // "auto": load the target as soon as this starts

    void Start() override;
    void goscene();

  private:
    Routine WaitAndPrint();
};

// Passes the first-run screen for good: the flag reads 1 on every later start.
void passFirstRun();

} // namespace lr::game
