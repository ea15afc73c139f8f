#include "platform/audio/desktop/openal_backend.h"

#include "platform/audio/desktop/openal_device.h"
#include "platform/audio/desktop/openal_voice.h"

namespace lr {
namespace {

class OpenAlBackend : public AudioBackend {
  public:
    explicit OpenAlBackend(std::shared_ptr<OpenAlDevice> device) : device_(std::move(device)) {}

    std::unique_ptr<AudioVoice> createVoice() override { return std::make_unique<OpenAlVoice>(device_); }
    void update(float unscaledDt) override {
        for (OpenAlVoice* voice : device_->voices)
            voice->update(unscaledDt);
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
