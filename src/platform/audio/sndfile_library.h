#pragma once
// libsndfile, opened with dlopen when the first WAV or FLAC clip loads: OGG clips are read by
// libvorbisfile alone, so a run whose clips are all OGG never maps libsndfile and the codec
// libraries it pulls in (FLAC, Opus, MPEG, LAME, the Vorbis encoder). The table holds the calls
// the clip reader makes, typed from libsndfile's header.
#include <sndfile.h>

#include <optional>
#include <string>

namespace lr {

struct SndfileLibrary {
    decltype(&sf_open) openFile;
    decltype(&sf_close) close;
    decltype(&sf_strerror) strError;
    decltype(&sf_readf_float) readfFloat;
    decltype(&sf_get_string) getString;
    decltype(&sf_seek) seek;

    static constexpr const char* kFile = "libsndfile.so.1";

    // The library in `file`, which stays loaded until the process ends; nothing when it cannot be
    // opened or lacks one of the calls, with the reason (naming the file) in `why`.
    static std::optional<SndfileLibrary> open(const char* file, std::string& why);
};

} // namespace lr
