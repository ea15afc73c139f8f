/*
 * Steps a volume kept in the preferences and shows it as a percentage. The preference is the one
 * copy of the value: change() reads, steps and stores it, and show() reads it back for the label.
 */
#include "game/frontend/volume_setting.h"

#include <cmath>

#include "platform/audio/audio_backend.h"
#include "platform/prefs/pref_store.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/ui_element.h"

namespace lr::game {

LR_DEFINE_COMPONENT(VolumeSetting)

void VolumeSetting::describe(TypeBuilder<VolumeSetting>& t) {
    t.field(LR_FIELD(key))
        .means("Preference key of the volume: \"MasterVolume\" or \"MusicVolume\" (0..1, absent 1)")
        .field(LR_FIELD(caption))
        .means("Word shown before the percentage on the label")
        .field(LR_FIELD(step))
        .means("How much louder() and quieter() change the volume")
        .field(LR_FIELD(label))
        .means("Text that shows the volume as \"<caption> 80%\"")
        .op("louder", &VolumeSetting::louder)
        .op("quieter", &VolumeSetting::quieter);
}

void VolumeSetting::Start() { show(); }
void VolumeSetting::louder() { change(step); }
void VolumeSetting::quieter() { change(-step); }

// Kept on whole percent, so ten steps of 0.1 land on 0 and 1 exactly.
void VolumeSetting::change(float by) {
    // A key that was never stored reads as 1, so the first quieter() with the default step gives
    // 0.9.
    const float now = clampVolume(PlayerPrefs::GetFloat(key, 1));
    PlayerPrefs::SetFloat(key, clampVolume(std::round((now + by) * 100) / 100));
    show();
}

void VolumeSetting::show() {
    if (!label) return;
    // Rounded rather than cut off, so a product that lands just under a whole number, such as
    // 28.999, shows as 29.
    const int percent = static_cast<int>(std::lround(clampVolume(PlayerPrefs::GetFloat(key, 1)) * 100));
    label->text = caption + " " + std::to_string(percent) + "%";
}

} // namespace lr::game
