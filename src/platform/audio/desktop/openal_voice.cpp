#include "platform/audio/desktop/openal_voice.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lr {
namespace {

std::vector<short> toPcm16(const std::vector<float>& samples) {
    std::vector<short> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        return static_cast<short>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return pcm;
}

} // namespace

OpenAlVoice::OpenAlVoice(std::shared_ptr<OpenAlDevice> device)
    : device_(std::move(device)), clock_(device_->mixPeriod()) {
    device_->use();
    alGetError();
    alGenSources(1, &source_);
    checkAl("cannot create an OpenAL source");
    device_->voices.push_back(this);
}

OpenAlVoice::~OpenAlVoice() {
    device_->use();
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
    if (buffer_) alDeleteBuffers(1, &buffer_);
    std::erase(device_->voices, this);
}

void OpenAlVoice::releaseBuffer() {
    alSourcei(source_, AL_BUFFER, 0);
    if (buffer_) alDeleteBuffers(1, &buffer_);
    buffer_ = 0;
}

void OpenAlVoice::setClip(std::shared_ptr<AudioClip> clip) {
    stop();
    device_->use();
    releaseBuffer();
    clip_ = std::move(clip);
    applyGain(); // music and effects mix at different volumes
    if (!clip_ || clip_->frames() == 0) return;
    const std::vector<short> pcm = toPcm16(clip_->samples());
    alGetError();
    alGenBuffers(1, &buffer_);
    alBufferData(buffer_, clip_->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(short)), clip_->frequency());
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer_));
    try {
        checkAl("OpenAL cannot play clip '" + clip_->name() + "'");
    } catch (const AudioError&) {
        releaseBuffer();
        clip_.reset();
        throw;
    }
}

void OpenAlVoice::play() {
    if (!clip_ || playing_) return;
    device_->use();
    seekSource(clock_.time());
    alSourcePlay(source_);
    clock_.reset(clock_.time(), deviceTime());
    playing_ = true;
}

void OpenAlVoice::pause() {
    if (!playing_) return;
    device_->use();
    alSourcePause(source_);
    playing_ = false;
}

void OpenAlVoice::stop() {
    device_->use();
    alSourceStop(source_);
    alSourceRewind(source_);
    clock_.reset(0);
    playing_ = false;
}

void OpenAlVoice::setTime(float seconds) {
    if (!clip_) return;
    const double time = std::clamp(static_cast<double>(seconds), 0.0, length());
    clock_.reset(time);
    if (playing_) {
        device_->use();
        seekSource(time);
        clock_.reset(time, deviceTime());
    }
}

void OpenAlVoice::seekSource(double seconds) {
    if (!buffer_) return;
    const long frame = std::min(static_cast<long>(seconds * clip_->frequency()), clip_->frames() - 1);
    alSourcei(source_, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
}

void OpenAlVoice::setPitch(float pitch) {
    pitch_ = clampPitch(pitch);
    device_->use();
    alSourcef(source_, AL_PITCH, pitch_);
}

void OpenAlVoice::setVolume(float volume) {
    volume_ = clampVolume(volume);
    applyGain();
}

void OpenAlVoice::applyGain() {
    device_->use();
    alSourcef(source_, AL_GAIN, volume_ * device_->mix.gain(clip_.get()));
}

void OpenAlVoice::setLoop(bool loop) {
    loop_ = loop;
    device_->use();
    alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

double OpenAlVoice::deviceTime() const {
    if (!buffer_) return 0;
    ALint frame = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &frame);
    return static_cast<double>(frame) / clip_->frequency();
}

void OpenAlVoice::update(float unscaledDt) {
    if (!playing_) return;
    device_->use();
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
        clock_.reset(0);
        playing_ = false;
        return;
    }
    clock_.advance(std::max(unscaledDt, 0.0f), pitch_, deviceTime(), length(), loop_);
}

} // namespace lr
