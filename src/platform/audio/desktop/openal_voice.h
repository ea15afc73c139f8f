#pragma once
// A voice on an OpenAL device: one source playing one static buffer (short clips), or a song
// streamed from its file through a short queue of buffers refilled every frame (clip_stream.h).
// Its time is the device's position smoothed against the frame clock.
#include <AL/al.h>

#include <array>
#include <deque>
#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/clip_stream.h"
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
    // How far the device was ahead of the voice's clock at its latest read.
    double clockGap() const { return clock_.gap(); }
    // Sets the source's gain from the voice's volume and the device's mix.
    void applyGain();

    // A streamed song is decoded this far ahead of what is heard: kQueued buffers of kChunk
    // frames (370 ms at 44.1 kHz), 64 KiB of samples for a stereo song of any length.
    static constexpr long kChunk = 4096;
    static constexpr int kQueued = 4;

  private:
    void releaseBuffer();
    // After the clip's buffers are set: an OpenAL error lets go of the clip and throws.
    void checkPlayable();
    // Streamed songs: start the queue at `frame`; top it up as buffers are played.
    void restartStream(long frame);
    void refillStream();
    bool queueNext(ALuint buffer);
    double length() const { return clip_ ? clip_->length() : 0.0; }
    // The device's position as heard, seconds into the clip, at the song time of the voice's
    // clock: the latency the library reports and the device's lead (OpenAlDevice::lead) taken off.
    double deviceTime() const;
    // How far into the clip the device is ahead of the voice's clock.
    double ahead() const;
    // Puts the source at `seconds`, kept inside the buffer as OpenAL requires.
    void seekSource(double seconds);

    std::shared_ptr<OpenAlDevice> device_;
    std::shared_ptr<AudioClip> clip_;
    ALuint source_ = 0;
    ALuint buffer_ = 0;
    std::unique_ptr<ClipStream> stream_;
    std::array<ALuint, kQueued> queue_{};
    long queuedFrom_ = 0;           // the clip's frame where the oldest queued buffer starts
    std::deque<long> queuedFrames_; // frames in each queued buffer, oldest first
    std::vector<short> chunk_;
    SmoothedClock clock_;
    float pitch_ = 1;
    float volume_ = 1;
    bool loop_ = false;
    bool playing_ = false;
};

} // namespace lr
