#include "platform/audio/audio_source.h"

#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"

namespace lr {

LR_DEFINE_COMPONENT(AudioSource)

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.property("clip", &AudioSource::clip, &AudioSource::setClip)
        .field(LR_FIELD(playOnAwake))
        .property("enabled", &AudioSource::enabled, &AudioSource::setEnabled)
        .property("loop", &AudioSource::loop, &AudioSource::setLoop)
        .property("pitch", &AudioSource::pitch, &AudioSource::setPitch)
        .property("volume", &AudioSource::volume, &AudioSource::setVolume)
        .property("time", &AudioSource::time, &AudioSource::setTime)
        .property("isPlaying", &AudioSource::isPlaying, &AudioSource::setPlaying)
        .op("Play", &AudioSource::Play)
        .op("Pause", &AudioSource::Pause)
        .op("UnPause", &AudioSource::UnPause)
        .op("Stop", &AudioSource::Stop);
}

AudioSource::AudioSource() : voice_(AudioBackend::current().createVoice()) {}
AudioSource::~AudioSource() = default;

void AudioSource::Play() {
    // Play restarts a clip that is already playing (a replayed sound is heard from its start);
    // UnPause goes on from where it was.
    if (voice_->isPlaying()) voice_->setTime(0);
    voice_->play();
}

void AudioSource::setEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    if (!hasOwner() || !gameObject().activeInHierarchy()) return;
    onLiveChanged(e);
}

void AudioSource::onLiveChanged(bool live) {
    if (live && enabled_ && playOnAwake && voice_->clip()) Play();
    if (!live) voice_->stop();
}

}  // namespace lr
