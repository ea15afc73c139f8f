#pragma once
// Voices (one playing sound each) and the backend that makes and advances them. The headless
// backend is a virtual clock; device backends live in desktop/.
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mix.h"

namespace lr {

class AudioVoice {
  public:
    virtual ~AudioVoice();
    // Stops the voice and rewinds it; a voice without a clip ignores play and seeks.
    virtual void setClip(std::shared_ptr<AudioClip> clip) = 0;
    virtual const std::shared_ptr<AudioClip>& clip() const = 0;
    // Plays from the current time: 0 after stop or after the clip ran out, where it was after pause.
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    // Seconds into the clip, at the pitch's speed; a seek is clamped to [0, length].
    virtual float time() const = 0;
    virtual void setTime(float seconds) = 0;
    // Playback speed: 1 is normal, 0 holds the time still; below 0 counts as 0.
    virtual float pitch() const = 0;
    virtual void setPitch(float pitch) = 0;
    virtual float volume() const = 0;
    virtual void setVolume(float volume) = 0; // clamped to 0..1
    virtual bool loop() const = 0;
    virtual void setLoop(bool loop) = 0;
};

class AudioBackend {
  public:
    virtual ~AudioBackend();
    // Voices keep what they need of their backend alive, so they may outlive it.
    virtual std::unique_ptr<AudioVoice> createVoice() = 0;
    // Once per frame, after the frame's steps: advances every playing voice by the unscaled frame
    // time x its pitch.
    virtual void update(float unscaledDt) = 0;
    // The player's volumes, applied at once to every voice; the virtual clock has nothing to hear.
    virtual void setMix(const AudioMix&) {}
    // Seconds by which the moment now lies past the start of the tick about to run. Ticks run
    // in batches when the display draws, so a voice started, paused or sought in a tick is set
    // as far ahead on the device as the wall clock is past that tick, and is heard on the beat.
    // The virtual clock runs on ticks alone and has nothing to make up.
    virtual void setLead(double) {}
    // How far the device is ahead of the song the game hears (its longest playing clip), in
    // seconds, at its latest read: the player moves its ticks towards it, so ticks and song keep
    // one timeline. 0 for the virtual clock, which is the ticks' own.
    virtual double clockGap() const { return 0; }

    // The process's backend; the virtual one unless a device backend was installed. Install it
    // before the first scene loads: voices stay with the backend that made them.
    static AudioBackend& current();
    static void setCurrent(std::unique_ptr<AudioBackend> backend); // null restores the virtual one
};

// Exact and repeatable: time advances by unscaledDt x pitch in update() while playing; at the end
// of the clip a voice stops and rewinds, or wraps when it loops.
std::unique_ptr<AudioBackend> makeVirtualAudioBackend();

// Keeps a number in range for voices: pitch to [0, inf), volume to [0, 1]; NaN gives 0.
float clampPitch(float pitch);
float clampVolume(float volume);

} // namespace lr
