#pragma once
// The main menu's small helpers: its intro animation, the quit dialog and its confirming
// button, and a button that plays two animator states.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "platform/scene/type_info.h"

namespace lr {
class Animator;
class Text;
} // namespace lr

namespace lr::game {

class jormenu : public Behaviour {
    LR_COMPONENT(jormenu, Behaviour)

  public:
    Ref<Animator> anim;
    Ref<GameObject> levelbutton; // the way to level select, shown once the intro has begun

    void Start() override;
};

class textbox : public Behaviour {
    LR_COMPONENT(textbox, Behaviour)

  public:
    Ref<Text> text;              // the quit question
    Ref<GameObject> obj;         // the dialog
    static std::string Username; // appended to the question; nothing sets it

    void Start() override;
    void quitbutton();

  private:
    Routine WaitAndPrint();
};

class quit : public Behaviour {
    LR_COMPONENT(quit, Behaviour)

  public:
    void quitbutton();
};

class buttonanim : public Behaviour {
    LR_COMPONENT(buttonanim, Behaviour)

  public:
    Ref<Animator> anim;
    std::string anim1, anim2;

    void Animbutton();
};

} // namespace lr::game
