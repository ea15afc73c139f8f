/*
 * Turns button presses into window, quality and preference calls. The six size buttons go through
 * ask, which applies the portrait swap and passes on the full-screen flag that Update refreshes,
 * so resizing keeps the current mode. PhoneTryin and AsPCRes bypass ask and choose the mode
 * themselves. QualityStep and SkinToSort store their choice in the preferences; the other buttons
 * write none.
 */
#include "game/frontend/display_settings.h"

#include "game/frontend/menu_texts.h"
#include "game/vocabulary/keys.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/application.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(settingmenu)

void settingmenu::describe(TypeBuilder<settingmenu>& t) {
    t.field(LR_FIELD(PhoneMode))
        .means("Size buttons use the portrait form, width and height swapped")
        .field(LR_FIELD(fullScreenMode))
        .means("Whether the window is full screen now; sent with every size request")
        .op("VeryTooSmall", &settingmenu::VeryTooSmall)
        .op("VerySmall", &settingmenu::VerySmall)
        .op("TooSmall", &settingmenu::TooSmall)
        .op("Small", &settingmenu::Small)
        .op("Big", &settingmenu::Big)
        .op("VeryBig", &settingmenu::VeryBig)
        .op("PhoneModeChanging", &settingmenu::PhoneModeChanging)
        .op("SwitchWindowsMode", &settingmenu::SwitchWindowsMode)
        .op("PhoneTryin", &settingmenu::PhoneTryin)
        .op("AsPCRes", &settingmenu::AsPCRes)
        .op("QualitySettingsLow", &settingmenu::QualitySettingsLow)
        .op("QualitySettingsMed", &settingmenu::QualitySettingsMed)
        .op("QualitySettingsHig", &settingmenu::QualitySettingsHig)
        .op("QualitySettingsUlt", &settingmenu::QualitySettingsUlt)
        .op("QualityStep", &settingmenu::QualityStep)
        .op("SkinToSort", &settingmenu::SkinToSort)
        .op("NormalSkin", &settingmenu::NormalSkin)
        .op("HeadphoneSkin", &settingmenu::HeadphoneSkin);
}

void settingmenu::Update() { fullScreenMode = Screen::fullScreen(); }

void settingmenu::ask(WindowSize landscape) {
    // The size is passed by value, so the swap touches just this copy: 1280 by 720 is requested as
    // 720 by 1280.
    if (PhoneMode) std::swap(landscape.width, landscape.height);
    Screen::SetResolution(landscape.width, landscape.height, fullScreenMode);
}

// Five of the six sizes are exactly 16:9; 1366 by 768 is slightly wider, at about 1.7786 against
// 1.7778.
void settingmenu::VeryTooSmall() { ask({320, 180}); }
void settingmenu::VerySmall() { ask({640, 360}); }
void settingmenu::TooSmall() { ask({960, 540}); }
void settingmenu::Small() { ask({1280, 720}); }
void settingmenu::Big() { ask({1366, 768}); }
void settingmenu::VeryBig() { ask({1920, 1080}); }

// The window keeps its size for now; the new form applies from the next size button pressed.
void settingmenu::PhoneModeChanging(bool ToBe) { PhoneMode = ToBe; }

// Asks the platform for the current mode instead of using fullScreenMode, which is a copy from the
// last Update.
void settingmenu::SwitchWindowsMode() { Screen::SetFullScreen(!Screen::fullScreen()); }

// The phone's form in a window of its own: full screen would cover the display at the display's
// own shape, which is no preview of a phone.
void settingmenu::PhoneTryin() { Screen::SetResolution(360, 640, false); }

// Larger than any display: the platform clamps it to the display's own size.
void settingmenu::AsPCRes() { Screen::SetResolution(99999, 9999, true); }

// These four set levels 0, 1, 3 and 5 directly and leave the stored step under keys::qua as it
// was.
void settingmenu::QualitySettingsLow() { QualitySettings::SetQualityLevel(0); }
void settingmenu::QualitySettingsMed() { QualitySettings::SetQualityLevel(1); }
void settingmenu::QualitySettingsHig() { QualitySettings::SetQualityLevel(3); }
void settingmenu::QualitySettingsUlt() { QualitySettings::SetQualityLevel(5); }

void settingmenu::QualityStep(int step) {
    const int level = qualityLevelOfStep(step);
    // A step that maps to a negative level is dropped before anything is written, so the stored
    // step and the active quality stay as they were.
    if (level < 0) return;
    // The step is stored, not the level it maps to, so a reader of this key has to convert it
    // again.
    PlayerPrefs::SetInt(keys::qua, step);
    QualitySettings::SetQualityLevel(level);
}

// Changes the stored choice and nothing else; no line is altered by this call.
void settingmenu::SkinToSort(int Sort) { PlayerPrefs::SetInt(keys::LineSkin, Sort); }
void settingmenu::NormalSkin() {}
void settingmenu::HeadphoneSkin() {}

} // namespace lr::game
