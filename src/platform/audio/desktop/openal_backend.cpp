#include "platform/audio/desktop/openal_backend.h"

#include <algorithm>

#include "platform/audio/desktop/openal_device.h"
#include "platform/audio/desktop/openal_voice.h"

namespace lr {
namespace {

class OpenAlBackend : public AudioBackend {
  public:
    explicit OpenAlBackend(std::shared_ptr<OpenAlDevice> device) : device_(std::move(device)) {}

    std::unique_ptr<AudioVoice> createVoice() override { return std::make_unique<OpenAlVoice>(device_); }
    void update(float unscaledDt) override {
        // The voices' clocks move on to the end of the tick: the moment now is that much nearer.
        device_->lead = std::max(0.0, device_->lead - std::max(0.0f, unscaledDt));
        for (OpenAlVoice* voice : device_->voices)
            voice->update(unscaledDt);
    }
    void setLead(double seconds) override { device_->lead = seconds; }
    double clockGap() const override {
        const OpenAlVoice* song = nullptr;
        for (const OpenAlVoice* voice : device_->voices)
            if (voice->isPlaying() && voice->clip() &&
                (!song || voice->clip()->length() > song->clip()->length()))
                song = voice;
        return song ? song->clockGap() : 0;
    }
    void setMix(const AudioMix& mix) override {
        device_->mix = mix;
        for (OpenAlVoice* voice : device_->voices)
            voice->applyGain();
    }

  protected:
    OpenAlDevice& device() { return *device_; }

  private:
    std::shared_ptr<OpenAlDevice> device_;
};

// Mixes as the frame clock advances, a whole period at a time, like a sound card's mixer thread.
class OpenAlLoopbackBackend final : public OpenAlBackend {
  public:
    OpenAlLoopbackBackend(int frequency, int periodFrames)
        : OpenAlBackend(OpenAlDevice::openLoopback(frequency, periodFrames)), periodFrames_(periodFrames) {}

    void update(float unscaledDt) override {
        if (unscaledDt > 0) owedFrames_ += static_cast<double>(unscaledDt) * device().frequency();
        while (owedFrames_ >= periodFrames_) {
            device().render(periodFrames_);
            owedFrames_ -= periodFrames_;
        }
        // This device's "now" moves with the ticks it is given, so the moment now stays as far
        // past the tick as it was (a sound card's runs on while a batch of ticks does not).
        device().lead += std::max(0.0f, unscaledDt);
        OpenAlBackend::update(unscaledDt);
    }

  private:
    int periodFrames_;
    double owedFrames_ = 0;
};

} // namespace

std::unique_ptr<AudioBackend> makeOpenAlBackend() {
    return std::make_unique<OpenAlBackend>(OpenAlDevice::openDefault());
}

std::unique_ptr<AudioBackend> makeOpenAlLoopbackBackend(int frequency, int periodFrames) {
    return std::make_unique<OpenAlLoopbackBackend>(frequency, periodFrames);
}

} // namespace lr
