// Audio files: any bytes load and decode within the clip limit, or end in an AudioError.
#include <cstddef>
#include <cstdint>

#include "fuzz/scratch_file.h"
#include "platform/audio/audio_clip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file = lr::fuzz::scratchPath("clip");
    lr::fuzz::writeFile(file, data, size);
    try {
        auto clip = lr::AudioClip::load(file);
        if (clip->samples().size() != static_cast<std::size_t>(clip->frames()) * clip->channels())
            __builtin_trap();
    } catch (const lr::AudioError&) {
    }
    return 0;
}
