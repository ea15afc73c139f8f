#pragma once
// The player's volume settings: a master volume for all sound and a music volume for the songs.
// Every clip counts as music unless its scene marks it an effect (`effect: true`: a crash, an
// engine hum). A device backend multiplies them into each voice's own volume; the volume a
// scene sets and reads back stays the scene's. Stored as floats 0..1 under the keys below.
#include "platform/audio/audio_clip.h"

namespace lr {

struct AudioMix {
    static constexpr const char* kMasterKey = "MasterVolume";
    static constexpr const char* kMusicKey = "MusicVolume";

    float master = 1;
    float music = 1;

    // What a voice playing `clip` at volume 1 sounds at.
    float gain(const AudioClip* clip) const { return master * (clip && clip->isEffect() ? 1.0f : music); }
    bool operator==(const AudioMix&) const = default;
};

} // namespace lr
