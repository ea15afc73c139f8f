#pragma once
// The display settings menu of window builds: six window sizes in a landscape and a portrait
// (phone) form, full screen or window, a phone preview, the largest size the display allows,
// four quality buttons and the line-skin choice.
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr::game {

struct WindowSize {
    int width, height;
};

class settingmenu : public Behaviour {
    LR_COMPONENT(settingmenu, Behaviour)

  public:
    bool PhoneMode = false;      // size buttons ask for the portrait form
    bool fullScreenMode = false; // the platform's full-screen state as of this frame's step

    void Update() override;

    void VeryTooSmall();
    void VerySmall();
    void TooSmall();
    void Small();
    void Big();
    void VeryBig();
    void PhoneModeChanging(bool ToBe);
    void SwitchWindowsMode();
    void PhoneTryin();
    void AsPCRes();
    void QualitySettingsLow();
    void QualitySettingsMed();
    void QualitySettingsHig();
    void QualitySettingsUlt();
    // One of the six quality steps of the settings panel (1 .. 6), stored as the panel stores it
    // and applied at once, so both screens show and keep the same step.
    void QualityStep(int step);
    void SkinToSort(int Sort);
    void NormalSkin();
    void HeadphoneSkin();

  private:
    void ask(WindowSize landscape);
};

} // namespace lr::game
