// The web build reads OGG clips only: libsndfile, which reads WAV and FLAC on the desktop, is
// not part of it.
#include "platform/audio/audio_clip.h"
#include "platform/audio/clip_reader.h"

namespace lr {

std::unique_ptr<ClipReader> openWithSndfile(const std::filesystem::path& path) {
    throw AudioError("cannot read " + describeClipFile(path) +
                     ": the browser build plays OGG Vorbis clips only (WAV and FLAC need the desktop game)");
}

} // namespace lr
