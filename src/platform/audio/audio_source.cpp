/*
 * Exposes one backend voice to scenes as a component. Clip, time, pitch, volume and loop are held
 * by the voice, while this class adds only playOnAwake and the enabled flag. Both flags meet in
 * onLiveChanged, which setEnabled also calls when the owner is active, so enabling and activating
 * share one path.
 */
#include "platform/audio/audio_source.h"

#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"

namespace lr {

LR_DEFINE_COMPONENT(AudioSource)

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.property("clip", &AudioSource::clip, &AudioSource::setClip)
        .means("The sound played")
        .field(LR_FIELD(playOnAwake))
        .means("Starts playing as soon as the object is active")
        .property("enabled", &AudioSource::enabled, &AudioSource::setEnabled)
        .means("Whether the source can be heard")
        .property("loop", &AudioSource::loop, &AudioSource::setLoop)
        .means("Starts again from the beginning when the sound ends")
        .property("pitch", &AudioSource::pitch, &AudioSource::setPitch)
        .means("Playback speed factor: 1 is as recorded")
        .property("volume", &AudioSource::volume, &AudioSource::setVolume)
        .means("Loudness, 0 silent to 1 full")
        .property("time", &AudioSource::time, &AudioSource::setTime)
        .means("Playback position in seconds")
        .property("isPlaying", &AudioSource::isPlaying, &AudioSource::setPlaying)
        .means("Whether the sound is playing now")
        .op("Play", &AudioSource::Play)
        .means("Plays from the start")
        .op("Pause", &AudioSource::Pause)
        .means("Stops where it is, to go on later")
        .op("UnPause", &AudioSource::UnPause)
        .means("Goes on from where it was paused")
        .op("Stop", &AudioSource::Stop)
        .means("Stops and goes back to the start");
}

// The voice comes from the backend that is current at construction, so that backend has to be
// chosen before any source is made.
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
    // Stored before onLiveChanged runs, because that method reads enabled_ to decide whether to
    // start. With no owner or an inactive one, only the flag changes.
    enabled_ = e;
    if (!hasOwner() || !gameObject().activeInHierarchy()) return;
    onLiveChanged(e);
}

void AudioSource::onLiveChanged(bool live) {
    // Going live starts nothing if the source is disabled, playOnAwake is off or there is no clip;
    // going not live stops the voice whatever the flags say.
    if (live && enabled_ && playOnAwake && voice_->clip()) Play();
    if (!live) voice_->stop();
}

} // namespace lr
