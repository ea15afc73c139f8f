// WAV, FLAC and whatever else is not OGG, through libsndfile, which is loaded on the first such file.
#include "platform/audio/audio_clip.h"
#include "platform/audio/clip_reader.h"
#include "platform/audio/sndfile_library.h"

namespace lr {
namespace {

struct LoadedSndfile {
    std::string why;
    std::optional<SndfileLibrary> library;
};

const SndfileLibrary& sndfile(const std::filesystem::path& path) {
    // Built once, on the first call. A failed load is kept along with its reason, so later files
    // throw at once with their own path and the library is not tried again.
    static const LoadedSndfile loaded = [] {
        LoadedSndfile l;
        l.library = SndfileLibrary::open(SndfileLibrary::kFile, l.why);
        return l;
    }();
    if (!loaded.library) throw AudioError("cannot open " + describeClipFile(path) + ": " + loaded.why);
    return *loaded.library;
}

class SndfileReader final : public ClipReader {
  public:
    SndfileReader(const SndfileLibrary& library, SNDFILE* file, const SF_INFO& info)
        : ClipReader(layoutOf(info)), library_(library), file_(file) {}
    ~SndfileReader() override { library_.close(file_); }

    long read(float* out, long frames) override {
        // Counts are in frames, not single samples: 4096 frames of stereo fill 8192 floats of
        // `out`.
        return static_cast<long>(library_.readfFloat(file_, out, frames));
    }

    std::string title() const override {
        const char* title = library_.getString(file_, SF_STR_TITLE);
        return title ? title : "";
    }

    // sf_seek returns the new offset from the start, or -1 on failure, so only landing exactly on
    // `frame` counts as success.
    bool seek(long frame) override { return library_.seek(file_, frame, SEEK_SET) == frame; }

  private:
    // libsndfile reports the largest count there is for a stream whose end it cannot find.
    static ClipLayout layoutOf(const SF_INFO& info) {
        ClipLayout layout{info.samplerate, info.channels, info.frames};
        // An empty length means unknown; left at SF_COUNT_MAX, it would make readSongForAnalysis
        // refuse the song as too long.
        if (info.frames == SF_COUNT_MAX) layout.frames.reset();
        return layout;
    }

    const SndfileLibrary& library_;
    SNDFILE* file_;
};

} // namespace

std::unique_ptr<ClipReader> openWithSndfile(const std::filesystem::path& path) {
    const SndfileLibrary& library = sndfile(path);
    // Zeroed because libsndfile wants `format` to be 0 before it opens a file for reading.
    SF_INFO info{};
    SNDFILE* file = library.openFile(path.c_str(), SFM_READ, &info);
    // There is no handle to ask after a failed open; given null, sf_strerror describes that latest
    // failure.
    if (!file) throw AudioError("cannot open " + describeClipFile(path) + ": " + library.strError(nullptr));
    return std::make_unique<SndfileReader>(library, file, info);
}

} // namespace lr
