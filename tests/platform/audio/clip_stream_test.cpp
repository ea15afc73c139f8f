// Songs read a chunk at a time from any frame: what a streamed voice queues must be the very
// samples a whole decode gives from that frame on.
#include "platform/audio/clip_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace lr {
namespace {

// Clamps before scaling, because a decoded float may lie past full scale and would not fit a
// short. The ends map to 32767 and -32767, and 0.5 gives 16383.5, which rounds to 16384.
short pcm(float s) { return static_cast<short>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); }

// A mono 16-bit WAV whose sample i is (i % 20000) - 10000.
std::filesystem::path rampWav(long frames) {
    // The process id keeps test processes that run side by side from writing over each other's
    // file.
    const auto path =
        std::filesystem::temp_directory_path() / ("linerunner-ramp-" + std::to_string(::getpid()) + ".wav");
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size counts what follows it: 36 bytes of header and two bytes for each mono frame.
    u32(static_cast<std::uint32_t>(36 + frames * 2));
    out << "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(44100), u32(44100 * 2), u16(2), u16(16);
    out << "data";
    u32(static_cast<std::uint32_t>(frames * 2));
    for (long i = 0; i < frames; ++i)
        u16(static_cast<std::uint16_t>(static_cast<short>(i % 20000 - 10000)));
    return path;
}

TEST(ClipStream, ASeekLandsOnItsSampleAndReadsGoOnFromThere) {
    // Twelve seconds, 529200 frames, is long enough for the clip to stream, which the assertion
    // below confirms.
    const auto path = rampWav(44100 * 12);
    auto clip = AudioClip::load(path);
    ASSERT_TRUE(clip->streams());
    ClipStream stream(*clip);
    // The start, a frame whose sample is 2345, and a point 1234 frames from the end, where a read
    // of 5000 must come back short. It has to stay last: the empty read after the loop relies on
    // the stream standing at the clip's end.
    for (long frame : {0L, 12345L, clip->frames() - 1234}) {
        SCOPED_TRACE(frame);
        stream.seek(frame);
        std::vector<short> out(5000);
        const long got = stream.read(out.data(), 5000);
        ASSERT_EQ(got, std::min(5000L, clip->frames() - frame));
        for (long i = 0; i < got; ++i)
            ASSERT_NEAR(out[static_cast<size_t>(i)], (frame + i) % 20000 - 10000, 1) << i;
        EXPECT_EQ(stream.position(), frame + got);
    }
    std::vector<short> out(10);
    EXPECT_EQ(stream.read(out.data(), 10), 0) << "the last read ended at the clip's end";
    EXPECT_FALSE(clip->isDecoded()) << "streaming never decodes the clip whole";
    std::filesystem::remove(path);
}

TEST(ClipStream, AnOggSongSeeksToTheSamplesItsWholeDecodeHas) {
    auto clip = AudioClip::load(std::filesystem::path(LR_CONTENT_DIR) / "songs/cube.ogg");
    ASSERT_TRUE(clip->streams());
    ClipStream stream(*clip);
    const long frame = 441001; // ten seconds in, and one frame
    stream.seek(frame);
    const int channels = clip->channels();
    // Reads count frames but the buffer holds interleaved samples, so it needs one slot per
    // channel for each frame.
    std::vector<short> out(static_cast<size_t>(4096 * channels));
    ASSERT_EQ(stream.read(out.data(), 4096), 4096);
    // Asked for only after the streamed read, so that read cannot have drawn on these samples.
    const std::vector<float>& whole = clip->samples();
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_NEAR(out[i], pcm(whole[static_cast<size_t>(frame * channels) + i]), 1) << i;
}

} // namespace
} // namespace lr
