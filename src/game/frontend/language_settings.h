#pragma once
// The settings panel's language and quality buttons. `languagesettings` re-applies the stored
// language to the menu's labels every frame and the stored quality step to the platform;
// `autoplaylan` writes a level's autoplay notice in the stored language once. `Language` and
// `qualitysettings` are older buttons that count a value of their own that nothing reads.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr {
class Text;
}

namespace lr::game {

class languagesettings : public Behaviour {
    LR_COMPONENT(languagesettings, Behaviour)

  public:
    Ref<Text> journey, settings, quality, language, quit, ays, yes, no, guidelines, autoplay, discord, about,
        quatextbox, first;
    std::string qtext; // the quality name in the current language
    int qua = 0;       // the quality step, 1 .. 6 (7 for a frame after a press at 6)
    static int lan;    // the language index

    void Start() override;
    void Update() override;
    void Lanbutton();
    void quabutton();

  private:
    void applyQuality();
    void applyTexts();
    void applyLanguageLabel();
};

class autoplaylan : public Behaviour {
    LR_COMPONENT(autoplaylan, Behaviour)

  public:
    int lan = 0;
    Ref<Text> autoplay;
    bool work = false; // whether autoplay works in this level

    void Start() override;
};

class Language : public Behaviour {
    LR_COMPONENT(Language, Behaviour)

  public:
    static int lan;
    void Lanbutton();
};

class qualitysettings : public Behaviour {
    LR_COMPONENT(qualitysettings, Behaviour)

  public:
    static int qua;
    void quabutton();
};

} // namespace lr::game
