#pragma once
// A voice on an OpenAL device: one source playing one static buffer. Its time is the device's
// position smoothed against the frame clock.
#include <AL/al.h>

#include <memory>

#include "platform/audio/audio_backend.h"
#include "platform/audio/desktop/openal_device.h"
#include "platform/audio/smoothed_clock.h"

namespace lr {

class OpenAlVoice final : public AudioVoice {
  public:
    explicit OpenAlVoice(std::shared_ptr<OpenAlDevice> device); // throws AudioError when out of sources
    ~OpenAlVoice() override;
    OpenAlVoice(const OpenAlVoice&) = delete;
    OpenAlVoice& operator=(const OpenAlVoice&) = delete;

    void setClip(std::shared_ptr<AudioClip> clip) override; // throws AudioError if the device refuses it
    const std::shared_ptr<AudioClip>& clip() const override { return clip_; }
    void play() override;
    void pause() override;
    void stop() override;
    bool isPlaying() const override { return playing_; }
    float time() const override { return static_cast<float>(clock_.time()); }
    void setTime(float seconds) override;
    float pitch() const override { return pitch_; }
    void setPitch(float pitch) override;
    float volume() const override { return volume_; }
    void setVolume(float volume) override;
    bool loop() const override { return loop_; }
    void setLoop(bool loop) override;

    // Once per frame, after the device has mixed: notices the end of the clip and moves the clock.
    void update(float unscaledDt);
    // Sets the source's gain from the voice's volume and the device's mix.
    void applyGain();

  private:
    void releaseBuffer();
    double length() const { return clip_ ? clip_->length() : 0.0; }
    // The device's position, seconds into the clip.
    double deviceTime() const;
    // Puts the source at `seconds`, kept inside the buffer as OpenAL requires.
    void seekSource(double seconds);

    std::shared_ptr<OpenAlDevice> device_;
    std::shared_ptr<AudioClip> clip_;
    ALuint source_ = 0;
    ALuint buffer_ = 0;
    SmoothedClock clock_;
    float pitch_ = 1;
    float volume_ = 1;
    bool loop_ = false;
    bool playing_ = false;
};

} // namespace lr
