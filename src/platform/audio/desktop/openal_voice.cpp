/*
 * Plays a clip through one OpenAL source, from a single buffer or, for a streamed clip, from a
 * rotating queue. The clock holds the song time the game sees, and play() and setTime() place the
 * source ahead of it by the device's lead and latency. Each update() refills the queue, checks
 * whether the source still runs, then moves the clock using deviceTime(), which takes that same
 * advance off again. OpenAL calls act on the current context, so the public methods call use()
 * before touching the source.
 */
#include "platform/audio/desktop/openal_voice.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lr {
namespace {

// Samples are clamped first, so a value of 1.5 becomes 32767 instead of overflowing a short.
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
    // Registered last, so a constructor that throws leaves no dangling pointer in the device's
    // list.
    device_->voices.push_back(this);
}

OpenAlVoice::~OpenAlVoice() {
    device_->use();
    alSourceStop(source_);
    // OpenAL refuses to delete a buffer that is still attached to a source, so the source lets go
    // of it first.
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
    if (buffer_) alDeleteBuffers(1, &buffer_);
    if (queue_[0]) alDeleteBuffers(kQueued, queue_.data());
    std::erase(device_->voices, this);
}

void OpenAlVoice::releaseBuffer() {
    alSourcei(source_, AL_BUFFER, 0);
    if (buffer_) alDeleteBuffers(1, &buffer_);
    buffer_ = 0;
    if (queue_[0]) alDeleteBuffers(kQueued, queue_.data());
    queue_ = {};
    queuedFrames_.clear();
    stream_.reset();
}

void OpenAlVoice::setClip(std::shared_ptr<AudioClip> clip) {
    // The source has to be stopped before releaseBuffer(), as OpenAL does not let a playing source
    // change its buffer.
    stop();
    device_->use();
    releaseBuffer();
    clip_ = std::move(clip);
    applyGain(); // music and effects mix at different volumes
    if (!clip_ || clip_->frames() == 0) return;
    alGetError();
    if (clip_->streams()) {
        try {
            stream_ = std::make_unique<ClipStream>(*clip_);
        } catch (const AudioError&) {
            // Without its stream the clip could not be played, so the voice is left with no clip.
            clip_.reset();
            throw;
        }
        alGenBuffers(kQueued, queue_.data());
        alSourcei(source_, AL_LOOPING, AL_FALSE); // the stream wraps by itself
        checkPlayable();
        return;
    }
    const std::vector<short> pcm = toPcm16(clip_->samples());
    alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
    alGenBuffers(1, &buffer_);
    alBufferData(buffer_, clip_->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(short)), clip_->frequency());
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer_));
    checkPlayable();
}

void OpenAlVoice::checkPlayable() {
    try {
        checkAl("OpenAL cannot play clip '" + clip_->name() + "'");
    } catch (const AudioError&) {
        releaseBuffer();
        clip_.reset();
        throw;
    }
}

// Lead and latency are real seconds, and pitch turns them into clip seconds: 0.1 + 0.05 at pitch 2
// is 0.3.
double OpenAlVoice::ahead() const { return (device_->lead + device_->latency(source_)) * pitch_; }

void OpenAlVoice::play() {
    if (!clip_ || playing_) return;
    device_->use();
    // Started as far into the clip as the device runs ahead of the tick that starts it, so the
    // sound heard is the song time the game holds.
    seekSource(clock_.time() + ahead());
    alSourcePlay(source_);
    clock_.reset(clock_.time(), deviceTime());
    playing_ = true;
}

void OpenAlVoice::pause() {
    if (!playing_) return;
    device_->use();
    alSourcePause(source_);
    // The clock keeps its time, and a later play() seeks the source from there.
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
        seekSource(time + ahead());
        clock_.reset(time, deviceTime());
    }
}

void OpenAlVoice::seekSource(double seconds) {
    if (stream_) {
        restartStream(std::min(static_cast<long>(seconds * clip_->frequency()), clip_->frames() - 1));
        // restartStream() stopped the source, so a seek during playback must start it again. When
        // play() calls this, playing_ is still false and play() starts the source itself.
        if (playing_) alSourcePlay(source_);
        return;
    }
    if (!buffer_) return;
    // The last valid offset is one frame before the end: second 1.0 of a 44100-frame clip at 44100
    // Hz becomes frame 44099.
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
    // A stream needs no source flag: queueNext() reads loop_ when it reaches the clip's end.
    alSourcei(source_, AL_LOOPING, loop && !stream_ ? AL_TRUE : AL_FALSE);
}

void OpenAlVoice::restartStream(long frame) {
    alSourceStop(source_);
    // Detaching buffer 0 empties the whole queue, which frees every buffer in queue_ to be filled
    // again.
    alSourcei(source_, AL_BUFFER, 0);
    queuedFrames_.clear();
    stream_->seek(frame);
    queuedFrom_ = frame;
    for (ALuint buffer : queue_)
        if (!queueNext(buffer)) break;
}

bool OpenAlVoice::queueNext(ALuint buffer) {
    chunk_.resize(static_cast<size_t>(kChunk) * static_cast<size_t>(clip_->channels()));
    long got = stream_->read(chunk_.data(), kChunk);
    // Chunks never span the loop point: the last one is short, and the next read finds 0 frames
    // and starts over from frame 0.
    if (got == 0 && loop_) {
        stream_->seek(0);
        got = stream_->read(chunk_.data(), kChunk);
    }
    // At the end of a clip that does not loop, the buffer stays out of the queue, which then
    // drains until the source stops.
    if (got == 0) return false;
    alBufferData(buffer, clip_->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, chunk_.data(),
                 static_cast<ALsizei>(got * clip_->channels() * static_cast<long>(sizeof(short))),
                 clip_->frequency());
    alSourceQueueBuffers(source_, 1, &buffer);
    queuedFrames_.push_back(got);
    return true;
}

void OpenAlVoice::refillStream() {
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        // The modulo carries the count over a loop: in a 10000-frame clip, 8192 plus a last chunk
        // of 1808 gives 0.
        queuedFrom_ = (queuedFrom_ + queuedFrames_.front()) % clip_->frames();
        queuedFrames_.pop_front();
        queueNext(buffer);
    }
}

double OpenAlVoice::deviceTime() const {
    if (!buffer_ && !stream_) return 0;
    double seconds = 0;
    // With nothing to correct for, the whole-frame offset is read and no fractional position is
    // needed.
    if (device_->lead == 0 && device_->latency(source_) == 0) {
        ALint frame = 0;
        alGetSourcei(source_, AL_SAMPLE_OFFSET, &frame);
        seconds = static_cast<double>(frame) / clip_->frequency();
    } else {
        seconds = device_->heardOffset(source_, pitch_) - device_->lead * pitch_;
    }
    if (!stream_) return seconds;
    // A queue's offset counts from the oldest buffer still in it; a looping stream wraps.
    seconds += static_cast<double>(queuedFrom_) / clip_->frequency();
    // fmod keeps the sign, so a corrected position of -0.1 s in a 60 s clip becomes 59.9.
    const double wrapped = std::fmod(seconds, length());
    return wrapped < 0 ? wrapped + length() : wrapped;
}

void OpenAlVoice::update(float unscaledDt) {
    if (!playing_) return;
    device_->use();
    // Comes before deviceTime(), because unqueuing shifts both the source's offset and
    // queuedFrom_, and the two must agree.
    if (stream_) refillStream();
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    // A stream that ran dry before its refill (a long stall) picks up where its queue is.
    if (state != AL_PLAYING && stream_ && !queuedFrames_.empty()) {
        alSourcePlay(source_);
        state = AL_PLAYING;
    }
    // Only a finished clip gets here: a stream with buffers still queued was restarted above. The
    // clock returns to 0, so the next play() begins at the start.
    if (state != AL_PLAYING) {
        clock_.reset(0);
        playing_ = false;
        return;
    }
    clock_.advance(std::max(unscaledDt, 0.0f), pitch_, deviceTime(), length(), loop_);
}

} // namespace lr
