#pragma once
// A song read from its file a little at a time, as 16-bit samples, for a voice that plays it
// through a short queue of buffers instead of holding it whole. Reads start at any frame, exactly.
// A file that ends early goes on in silence up to the clip's length, as a whole decode does.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/clip_reader.h"

namespace lr {

class AudioClip;

class ClipStream {
  public:
    // Opens the clip's file; throws AudioError when it cannot be read any more.
    explicit ClipStream(const AudioClip& clip);

    // The next read starts at `frame` (clamped into the clip). Throws AudioError when the file
    // cannot seek there.
    void seek(long frame);
    // Up to `frames` interleaved 16-bit frames from where the stream is; fewer only at the
    // clip's end. Returns how many.
    long read(short* out, long frames);
    long position() const { return position_; }

  private:
    std::unique_ptr<ClipReader> reader_;
    std::string name_;
    long frames_;
    int channels_;
    long position_ = 0;
    bool fileEnded_ = false;
    std::vector<float> scratch_;
};

} // namespace lr
