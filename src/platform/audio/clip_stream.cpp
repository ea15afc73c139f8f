/*
 * Turns a reader's float frames into 16-bit ones, keeping position_ within the clip's length even
 * when the file runs out sooner.
 */
#include "platform/audio/clip_stream.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"

namespace lr {

ClipStream::ClipStream(const AudioClip& clip)
    : reader_(clip.openReader()), name_(clip.name()), frames_(clip.frames()), channels_(clip.channels()) {}

void ClipStream::seek(long frame) {
    frame = std::clamp(frame, 0L, frames_);
    fileEnded_ = false;
    // Seeking to the very end skips the reader, since the next read is clamped to 0 frames anyway.
    if (frame < frames_ && !reader_->seek(frame))
        throw AudioError("cannot seek to frame " + std::to_string(frame) + " of clip '" + name_ + "'");
    position_ = frame;
}

long ClipStream::read(short* out, long frames) {
    // With 10000 frames in the clip and position_ at 8192, a request for 4096 gives 1808.
    frames = std::clamp(frames, 0L, frames_ - position_);
    scratch_.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels_));
    long got = fileEnded_ ? 0 : reader_->read(scratch_.data(), frames);
    if (got < frames) fileEnded_ = true;
    std::fill(scratch_.begin() + got * channels_, scratch_.end(), 0.0f);
    std::transform(scratch_.begin(), scratch_.end(), out, [](float s) {
        return static_cast<short>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    position_ += frames;
    return frames;
}

} // namespace lr
