/*
 * Picks the decoder by the file's first four bytes, not its extension.
 */
#include "platform/audio/clip_reader.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace lr {

std::unique_ptr<ClipReader> openClipReader(const std::filesystem::path& path) {
    FileHandle file(std::fopen(path.c_str(), "rb"));
    if (!file) throw AudioError("cannot open " + describeClipFile(path) + ": " + std::strerror(errno));
    char magic[4] = {};
    // A file shorter than four bytes counts as not OGG and goes to libsndfile.
    const bool ogg = std::fread(magic, 1, sizeof magic, file.get()) == sizeof magic &&
                     std::string_view(magic, sizeof magic) == "OggS";
    if (ogg) {
        // The check consumed four bytes that the OGG reader needs to see again.
        std::rewind(file.get());
        return openOggVorbis(path, std::move(file));
    }
    file.reset();
    return openWithSndfile(path);
}

} // namespace lr
