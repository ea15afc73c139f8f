#pragma once
// An audio file opened for reading: its layout from the headers, then its samples in order. OGG
// files are read by libvorbisfile (ogg_vorbis_reader.cpp), every other file by libsndfile
// (sndfile_reader.cpp).
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace lr {

struct ClipLayout {
    int frequency = 0;
    int channels = 0;
    std::optional<long long> frames; // none when the end of the audio cannot be found
};

class ClipReader {
  public:
    explicit ClipReader(const ClipLayout& layout) : layout_(layout) {}
    virtual ~ClipReader() = default;
    ClipReader(const ClipReader&) = delete;
    ClipReader& operator=(const ClipReader&) = delete;

    const ClipLayout& layout() const { return layout_; }
    // Reads up to `frames` interleaved frames into `out` and returns how many it read: fewer when
    // the file ends early, or is damaged past the point where its audio can be read.
    virtual long read(float* out, long frames) = 0;
    // The title the file's tags give (a Vorbis comment, an ID3 or RIFF tag), or "".
    virtual std::string title() const { return ""; }
    // Goes to `frame`, exactly, so that the next read starts there; false when the file cannot
    // seek (an OGG file whose end could not be found) or `frame` is past its end.
    virtual bool seek(long frame) = 0;

  private:
    ClipLayout layout_;
};

// Throws AudioError naming the file and the reason when it cannot be opened or its headers read.
std::unique_ptr<ClipReader> openClipReader(const std::filesystem::path& path);

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// The readers of each kind of file; openClipReader picks one by the file's first bytes and hands
// an OGG file over open, at its start.
std::unique_ptr<ClipReader> openOggVorbis(const std::filesystem::path& path, FileHandle file);
std::unique_ptr<ClipReader> openWithSndfile(const std::filesystem::path& path);

inline std::string describeClipFile(const std::filesystem::path& path) {
    return "audio file '" + path.string() + "'";
}

} // namespace lr
