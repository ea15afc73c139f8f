// OGG Vorbis through libvorbisfile alone. Opening reads the three Vorbis headers and finds the
// stream's length from its last page; the decoder (codebooks, windows) is set up only when the
// first samples are read, so a clip that is never played costs its headers and nothing more.
#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <strings.h>
#include <sys/types.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/clip_reader.h"

namespace lr {
namespace {

// The largest an Ogg page can be: its 27-byte header, 255 lacing values and 255 x 255 bytes.
constexpr long kMaxPageBytes = 27 + 255 + 255 * 255;

std::FILE* fileOf(void* source) { return static_cast<std::FILE*>(source); }
std::size_t readFile(void* out, std::size_t size, std::size_t count, void* source) {
    return std::fread(out, size, count, fileOf(source));
}
int seekFile(void* source, ogg_int64_t offset, int whence) {
    return fseeko(fileOf(source), static_cast<off_t>(offset), whence);
}
long tellFile(void* source) { return static_cast<long>(ftello(fileOf(source))); }

// The file is the reader's to close: libvorbisfile is given no close call, so that a stream it
// refuses leaves nothing open, and nothing to free twice. Without a seek call libvorbisfile
// reads the file once from its start, as it would a stream from the network: it finds no
// length, and never looks past the first stream.
const ov_callbacks kSeekingCalls = {readFile, seekFile, nullptr, tellFile};
const ov_callbacks kStreamingCalls = {readFile, nullptr, nullptr, nullptr};

struct PageEnd {
    long serial;     // of the stream the page belongs to
    bool endsStream; // the page is the last of its stream
};

// The last whole page in the file's tail; none when the tail holds none.
std::optional<PageEnd> lastPageOfTail(std::FILE* file) {
    if (fseeko(file, 0, SEEK_END) != 0) return std::nullopt;
    const off_t size = ftello(file);
    const off_t tail = std::min<off_t>(size, kMaxPageBytes);
    if (tail <= 0 || fseeko(file, size - tail, SEEK_SET) != 0) return std::nullopt;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(tail));
    ogg_sync_wrote(&sync, static_cast<long>(std::fread(buffer, 1, static_cast<std::size_t>(tail), file)));
    std::optional<PageEnd> last;
    ogg_page page;
    for (long step; (step = ogg_sync_pageseek(&sync, &page)) != 0;)
        if (step > 0) last = PageEnd{static_cast<long>(ogg_page_serialno(&page)), ogg_page_eos(&page) != 0};
    ogg_sync_clear(&sync);
    return last;
}

// Whether the file's last page ends the Vorbis stream whose headers `vorbis` has read. A file
// cut short ends inside a page, or after one that does not end the stream: libvorbisfile would
// give the length up to its last whole page, but how long the clip was meant to be cannot be
// known. A file whose last page belongs to another stream is a chain of streams, or damaged.
// libvorbisfile reads on from where it left the file, so the file is put back where it was.
bool endsTheStream(std::FILE* file, OggVorbis_File& vorbis) {
    const off_t at = ftello(file);
    const std::optional<PageEnd> last = at >= 0 ? lastPageOfTail(file) : std::nullopt;
    return fseeko(file, at, SEEK_SET) == 0 && last && last->endsStream &&
           last->serial == ov_serialnumber(&vorbis, -1);
}

struct VorbisCloser {
    void operator()(OggVorbis_File* vorbis) const {
        ov_clear(vorbis);
        delete vorbis;
    }
};
// libvorbisfile clears the state itself when it refuses a stream, and clearing it again does
// nothing, so a handle is cleared whatever became of it.
using VorbisHandle = std::unique_ptr<OggVorbis_File, VorbisCloser>;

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

    std::string title() const override {
        const vorbis_comment* tags = ov_comment(vorbis_.get(), -1);
        for (int i = 0; tags && i < tags->comments; ++i) {
            const std::string tag(tags->user_comments[i], static_cast<std::size_t>(tags->comment_lengths[i]));
            if (tag.size() > 6 && strncasecmp(tag.c_str(), "TITLE=", 6) == 0) return tag.substr(6);
        }
        return "";
    }

    bool seek(long frame) override { return ov_pcm_seek(vorbis_.get(), frame) == 0; }

  private:
    FileHandle file_;
    VorbisHandle vorbis_; // cleared before the file closes
};

} // namespace

std::unique_ptr<ClipReader> openOggVorbis(const std::filesystem::path& path, FileHandle file) {
    const std::string damaged = "cannot open " + describeClipFile(path) +
                                ": not an OGG Vorbis stream, or its headers are damaged or cut short";
    VorbisHandle vorbis(new OggVorbis_File{});
    if (ov_test_callbacks(file.get(), vorbis.get(), nullptr, 0, kSeekingCalls) != 0)
        throw AudioError(damaged);
    const vorbis_info* info = ov_info(vorbis.get(), -1);
    ClipLayout layout{info->rate <= INT_MAX ? static_cast<int>(info->rate) : 0, info->channels, std::nullopt};
    // Finishing the open (ov_test_open) walks the file back from its end to find where each
    // stream of a chain begins and ends, and leaks when a later stream is damaged (libvorbisfile
    // 1.3.7). So it is finished only on a file whose last page ends the stream it began, where
    // that walk has one stream to measure, and gives the length.
    if (endsTheStream(file.get(), *vorbis) && ov_test_open(vorbis.get()) == 0) {
        const ogg_int64_t frames = ov_pcm_total(vorbis.get(), -1);
        if (frames >= 0) layout.frames = frames;
        return std::make_unique<OggVorbisReader>(layout, std::move(file), std::move(vorbis));
    }
    // Any other file has no length, but its first stream can still be read from its start: it
    // may have been cut short after it loaded.
    ov_clear(vorbis.get());
    std::rewind(file.get());
    if (ov_open_callbacks(file.get(), vorbis.get(), nullptr, 0, kStreamingCalls) != 0)
        throw AudioError(damaged);
    return std::make_unique<OggVorbisReader>(layout, std::move(file), std::move(vorbis));
}

} // namespace lr
