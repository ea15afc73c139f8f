// OGG Vorbis through libvorbisfile alone. Opening reads the three Vorbis headers and finds the
// stream's length from its last page; the decoder (codebooks, windows) is set up only when the
// first samples are read, so a clip that is never played costs its headers and nothing more.
#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <sys/types.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/clip_reader.h"

namespace lr {
namespace {

// The largest an Ogg page can be: its 27-byte header, 255 lacing values and 255 x 255 bytes.
constexpr long kMaxPageBytes = 27 + 255 + 255 * 255;

std::FILE* fileOf(void* source) { return static_cast<std::FILE*>(source); }

// The file is the reader's to close: libvorbisfile is given no close call, so that a stream it
// refuses leaves nothing open, and nothing to free twice.
const ov_callbacks kFileCalls = {
    [](void* out, std::size_t size, std::size_t count, void* source) {
        return std::fread(out, size, count, fileOf(source));
    },
    [](void* source, ogg_int64_t offset, int whence) {
        return fseeko(fileOf(source), static_cast<off_t>(offset), whence);
    },
    nullptr,
    [](void* source) { return static_cast<long>(ftello(fileOf(source))); },
};

// Whether the last whole page in the file's tail ends its stream. A file cut short ends inside a
// page, or after one that does not end the stream: libvorbisfile gives the length up to its last
// whole page, but how long the clip was meant to be cannot be known.
bool tailEndsTheStream(std::FILE* file) {
    if (fseeko(file, 0, SEEK_END) != 0) return false;
    const off_t size = ftello(file);
    const off_t tail = std::min<off_t>(size, kMaxPageBytes);
    if (tail <= 0 || fseeko(file, size - tail, SEEK_SET) != 0) return false;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(tail));
    ogg_sync_wrote(&sync, static_cast<long>(std::fread(buffer, 1, static_cast<std::size_t>(tail), file)));
    bool ends = false;
    ogg_page page;
    for (long step; (step = ogg_sync_pageseek(&sync, &page)) != 0;)
        if (step > 0) ends = ogg_page_eos(&page) != 0;
    ogg_sync_clear(&sync);
    return ends;
}

struct VorbisCloser {
    void operator()(OggVorbis_File* vorbis) const {
        ov_clear(vorbis);
        delete vorbis;
    }
};
using VorbisHandle = std::unique_ptr<OggVorbis_File, VorbisCloser>;

// libvorbisfile reads on from where it left the file, so the tail is read from where it was
// left and the file put back.
bool endsItsStream(std::FILE* file) {
    const off_t at = ftello(file);
    const bool ends = at >= 0 && tailEndsTheStream(file);
    return fseeko(file, at, SEEK_SET) == 0 && ends;
}

ClipLayout layoutOf(OggVorbis_File& vorbis, std::FILE* file) {
    const vorbis_info* info = ov_info(&vorbis, -1);
    ClipLayout layout{info->rate <= INT_MAX ? static_cast<int>(info->rate) : 0, info->channels, std::nullopt};
    const ogg_int64_t frames = ov_pcm_total(&vorbis, -1);
    if (frames >= 0 && endsItsStream(file)) layout.frames = frames;
    return layout;
}

class OggVorbisReader final : public ClipReader {
  public:
    // `vorbis` is open on `file`.
    OggVorbisReader(const ClipLayout& layout, FileHandle file, VorbisHandle vorbis)
        : ClipReader(layout), file_(std::move(file)), vorbis_(std::move(vorbis)) {}

    long read(float* out, long frames) override {
        const int channels = layout().channels;
        long done = 0;
        while (done < frames) {
            float** pcm = nullptr;
            int link = 0;
            const long got =
                ov_read_float(vorbis_.get(), &pcm, static_cast<int>(std::min(frames - done, 4096L)), &link);
            if (got == OV_HOLE) continue; // a gap in the data: the audio goes on after it
            // The end, damage past which nothing can be read, or a chained stream going on in
            // another layout.
            const vorbis_info* info = got > 0 ? ov_info(vorbis_.get(), link) : nullptr;
            if (!info || info->channels != channels) break;
            for (long i = 0; i < got; ++i)
                for (int c = 0; c < channels; ++c)
                    out[(done + i) * channels + c] = pcm[c][i];
            done += got;
        }
        return done;
    }

  private:
    FileHandle file_;
    VorbisHandle vorbis_; // closed before the file
};

} // namespace

std::unique_ptr<ClipReader> openOggVorbis(const std::filesystem::path& path, FileHandle file) {
    // ov_open_callbacks frees everything it made when it refuses a stream, damaged ones included.
    auto opening = std::make_unique<OggVorbis_File>();
    if (ov_open_callbacks(file.get(), opening.get(), nullptr, 0, kFileCalls) != 0)
        throw AudioError("cannot open " + describeClipFile(path) +
                         ": not an OGG Vorbis stream, or its headers are damaged or cut short");
    VorbisHandle vorbis(opening.release());
    const ClipLayout layout = layoutOf(*vorbis, file.get());
    return std::make_unique<OggVorbisReader>(layout, std::move(file), std::move(vorbis));
}

} // namespace lr
