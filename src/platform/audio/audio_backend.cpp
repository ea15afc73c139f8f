/*
 * Plays clips on a clock instead of a device: a voice only keeps a time that update() moves
 * forward, and no sample is read. Each voice enters itself in a list shared with its backend when
 * built and leaves it when destroyed. The process's backend sits in one static slot, filled with
 * the virtual one on first use.
 */
#include "platform/audio/audio_backend.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lr {

AudioVoice::~AudioVoice() = default;
AudioBackend::~AudioBackend() = default;

// NaN fails the comparison and so falls to 0 with the negatives; the same holds for the volume.
float clampPitch(float pitch) { return pitch > 0 ? pitch : 0.0f; }
float clampVolume(float volume) { return volume > 0 ? std::min(volume, 1.0f) : 0.0f; }

namespace {

class VirtualVoice;

// The voices a virtual backend advances; shared with its voices so either may go first.
struct VirtualMixer {
    // Not owned: the callers hold the voices, and each voice's destructor takes its own address
    // out.
    std::vector<VirtualVoice*> voices;
};

class VirtualVoice final : public AudioVoice {
  public:
    explicit VirtualVoice(std::shared_ptr<VirtualMixer> mixer) : mixer_(std::move(mixer)) {
        mixer_->voices.push_back(this);
    }
    ~VirtualVoice() override { std::erase(mixer_->voices, this); }

    void setClip(std::shared_ptr<AudioClip> clip) override {
        // Rewinds first, so a time reached in the old clip is never carried into the new one.
        stop();
        clip_ = std::move(clip);
    }
    const std::shared_ptr<AudioClip>& clip() const override { return clip_; }
    void play() override { playing_ = clip_ != nullptr; }
    void pause() override { playing_ = false; }
    void stop() override {
        playing_ = false;
        time_ = 0;
    }
    bool isPlaying() const override { return playing_; }
    float time() const override { return static_cast<float>(time_); }
    void setTime(float seconds) override {
        if (clip_)
            time_ = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(clip_->length()));
    }
    float pitch() const override { return pitch_; }
    void setPitch(float pitch) override { pitch_ = clampPitch(pitch); }
    float volume() const override { return volume_; }
    void setVolume(float volume) override { volume_ = clampVolume(volume); }
    bool loop() const override { return loop_; }
    void setLoop(bool loop) override { loop_ = loop; }

    // A step of 0.5 s at pitch 2 adds 1 s. From 9.75 s in a 10 s clip that makes 10.75: a looping
    // voice goes on at 0.75, any other stops at 0.
    void advance(float unscaledDt) {
        if (!playing_ || unscaledDt <= 0) return;
        time_ += static_cast<double>(unscaledDt) * pitch_;
        const double length = clip_->length();
        if (time_ < length) return;
        // An empty clip stops even when looping, because fmod by 0 would turn the time into NaN.
        if (loop_ && length > 0) {
            time_ = std::fmod(time_, length);
        } else {
            stop();
        }
    }

  private:
    std::shared_ptr<VirtualMixer> mixer_;
    std::shared_ptr<AudioClip> clip_;
    double time_ = 0; // double, so a long song accumulates no rounding
    float pitch_ = 1;
    float volume_ = 1;
    bool loop_ = false;
    bool playing_ = false;
};

class VirtualBackend final : public AudioBackend {
  public:
    std::unique_ptr<AudioVoice> createVoice() override { return std::make_unique<VirtualVoice>(mixer_); }
    void update(float unscaledDt) override {
        // advance() never adds or removes voices, so the list holds still during the walk.
        for (VirtualVoice* voice : mixer_->voices)
            voice->advance(unscaledDt);
    }

  private:
    std::shared_ptr<VirtualMixer> mixer_ = std::make_shared<VirtualMixer>();
};

// A static inside a function is built on the first call, so the slot is ready even for code that
// runs during static initialisation.
std::unique_ptr<AudioBackend>& installed() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

} // namespace

std::unique_ptr<AudioBackend> makeVirtualAudioBackend() { return std::make_unique<VirtualBackend>(); }

AudioBackend& AudioBackend::current() {
    // Also runs after setCurrent(nullptr): the next caller gets a new virtual backend, with none
    // of the earlier voices in its list.
    if (!installed()) installed() = makeVirtualAudioBackend();
    return *installed();
}

void AudioBackend::setCurrent(std::unique_ptr<AudioBackend> backend) { installed() = std::move(backend); }

} // namespace lr
