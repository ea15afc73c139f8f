#pragma once
// Plays a clip on the current audio backend: play, pause, time (read and seek), pitch (the
// playback speed follows it), volume and loop. With playOnAwake the clip starts whenever the
// object becomes live (a level's song needs no script to start); deactivating the object stops it.
#include <memory>

#include "platform/audio/audio_backend.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr {

class AudioSource : public Component {
    LR_COMPONENT(AudioSource, Component)

  public:
    AudioSource();
    ~AudioSource() override;

    bool playOnAwake = true;

    std::shared_ptr<AudioClip> clip() const { return voice_->clip(); }
    void setClip(std::shared_ptr<AudioClip> c) { voice_->setClip(std::move(c)); }
    bool enabled() const { return enabled_; }
    void setEnabled(bool e);

    void Play();
    void Pause() { voice_->pause(); }
    void UnPause() { voice_->play(); }
    void Stop() { voice_->stop(); }
    bool isPlaying() const { return voice_->isPlaying(); }
    void setPlaying(bool p) { p ? Play() : Pause(); }
    float time() const { return voice_->time(); }
    void setTime(float t) { voice_->setTime(t); }
    float pitch() const { return voice_->pitch(); }
    void setPitch(float p) { voice_->setPitch(p); }
    float volume() const { return voice_->volume(); }
    void setVolume(float v) { voice_->setVolume(v); }
    bool loop() const { return voice_->loop(); }
    void setLoop(bool l) { voice_->setLoop(l); }

    void onLiveChanged(bool live) override;

  private:
    std::unique_ptr<AudioVoice> voice_;
    bool enabled_ = true;
};

} // namespace lr
