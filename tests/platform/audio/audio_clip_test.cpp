/*
 * Writes small sound files with libsndfile, or cuts and joins bundled songs, and checks what
 * AudioClip makes of them. Loading and decoding are tested as two steps: load() finds length, rate
 * and channels, and samples() decodes on the first call and keeps the result. Several tests change
 * or delete the file between the two steps to see whether the clip pads with silence or throws an
 * AudioError. All files go into a folder of the test's own, which TearDown removes.
 */
#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace lr {
namespace {

class AudioClipTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the folder name, so two tests never write to the same files.
        dir_ = std::filesystem::temp_directory_path() /
               ("lr_audio_clip_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // A file of `frames` frames in `format`, written by libsndfile, with `samples` interleaved.
    std::filesystem::path write(const std::string& name, int format, long frames, int frequency, int channels,
                                const std::vector<float>& samples) {
        std::filesystem::path path = dir_ / name;
        SF_INFO info{};
        // These three fields must be set before opening for writing, since there is no header to
        // take them from.
        info.samplerate = frequency;
        info.channels = channels;
        info.format = format;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
        // The count is in frames, so samples must hold at least frames * channels values.
        sf_writef_float(file, samples.data(), frames);
        sf_close(file);
        return path;
    }

    // A WAV of `frames` frames whose first channel counts up 0, 1/1000, 2/1000, ...
    std::filesystem::path writeWav(const std::string& name, long frames, int frequency, int channels) {
        std::vector<float> samples(static_cast<std::size_t>(frames) * channels, 0.0f);
        // Only the first channel is written; any others keep the zeros from above. The count
        // starts over every 1000 frames, so frame 1000 is 0 again.
        for (long i = 0; i < frames; ++i)
            samples[i * channels] = static_cast<float>(i % 1000) / 1000.0f;
        return write(name, SF_FORMAT_WAV | SF_FORMAT_FLOAT, frames, frequency, channels, samples);
    }

    // A stereo OGG Vorbis of `frames` frames: a 440 Hz tone on the left, 660 Hz on the right.
    std::filesystem::path writeStereoOgg(const std::string& name, long frames, int frequency) {
        std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
        for (long i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / frequency;
            // The sides differ in pitch and loudness, so swapped channels would show in a
            // comparison.
            samples[2 * i] = static_cast<float>(0.5 * std::sin(2 * M_PI * 440 * t));
            samples[2 * i + 1] = static_cast<float>(0.25 * std::sin(2 * M_PI * 660 * t));
        }
        return write(name, SF_FORMAT_OGG | SF_FORMAT_VORBIS, frames, frequency, 2, samples);
    }

    // The samples libsndfile decodes from `path`, interleaved, with its layout in `info`.
    static std::vector<float> decodeWithSndfile(const std::filesystem::path& path, SF_INFO& info) {
        // libsndfile wants the format cleared before it opens a file for reading, so whatever the
        // caller left in info is wiped first.
        info = {};
        SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
        EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
        if (!file) return {};
        std::vector<float> samples(static_cast<std::size_t>(info.frames) * info.channels);
        EXPECT_EQ(sf_readf_float(file, samples.data(), info.frames), info.frames);
        sf_close(file);
        return samples;
    }

    // A 42-byte FLAC: its stream header claims `frames` frames of 44.1 kHz stereo, and no audio follows.
    std::filesystem::path writeFlacClaiming(const std::string& name, std::uint64_t frames) {
        // The length is passed along because the bytes contain zeros, at which a plain string
        // constructor would stop.
        std::string flac("fLaC\x80\x00\x00\x22", 8); // the last (only) block, 34 bytes
        flac += std::string("\x10\x00\x10\x00\x00\x00\x00\x00\x00\x00",
                            10); // block sizes 4096, frame sizes unknown
        // FLAC packs these into 64 bits: 20 for the rate, 3 for channels less one, 5 for bits per
        // sample less one and 36 for the frame count. Two channels are therefore stored as 1 and
        // 16 bits as 15, and frames must stay below 2 to the 36th.
        const std::uint64_t packed =
            (std::uint64_t{44100} << 44) | (std::uint64_t{1} << 41) | (std::uint64_t{15} << 36) | frames;
        // Highest byte first, as FLAC stores numbers. The 8 bytes bring the file to 26, and the 16
        // that follow to 42.
        for (int shift = 56; shift >= 0; shift -= 8)
            flac += static_cast<char>((packed >> shift) & 0xff);
        flac += std::string(16, '\0'); // no checksum
        std::ofstream(dir_ / name, std::ios::binary) << flac;
        return dir_ / name;
    }

    // The first `bytes` bytes of a bundled song, or all of it.
    static std::string songBytes(const std::string& song, std::size_t bytes = std::string::npos) {
        std::ifstream in(std::string(LR_CONTENT_DIR) + "/songs/" + song, std::ios::binary);
        // The extra parentheses around the first iterator keep the line from being read as a
        // function declaration.
        std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // npos as the count takes everything, and a count beyond the end is cut to what there is.
        return data.substr(0, bytes);
    }
    std::filesystem::path cutShort(const std::string& song, std::size_t bytes, const std::string& name) {
        std::ofstream(dir_ / name, std::ios::binary) << songBytes(song, bytes);
        return dir_ / name;
    }
    // Two songs one after the other, the second cut after `bytes` bytes: a chain of two streams.
    std::filesystem::path chain(const std::string& first, const std::string& second, std::size_t bytes,
                                const std::string& name) {
        std::ofstream(dir_ / name, std::ios::binary) << songBytes(first) << songBytes(second, bytes);
        return dir_ / name;
    }

    std::filesystem::path dir_;
};

TEST_F(AudioClipTest, ReadsLengthAndLayoutFromTheFile) {
    // 33075 frames at 22050 a second are 1.5 s. The length counts frames, not the 66150 single
    // samples of the two channels.
    auto clip = AudioClip::load(writeWav("beat.wav", 33075, 22050, 2));
    EXPECT_FLOAT_EQ(clip->length(), 1.5f);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frames(), 33075);
    EXPECT_EQ(clip->name(), "beat");
    clip->setName("Song");
    EXPECT_EQ(clip->name(), "Song");
}

TEST_F(AudioClipTest, DecodesInterleavedSamplesOnce) {
    std::filesystem::path path = writeWav("ramp.wav", 4000, 8000, 2);
    auto clip = AudioClip::load(path);
    const std::vector<float>& samples = clip->samples();
    ASSERT_EQ(samples.size(), 8000u);
    // Frame 7 of a stereo clip sits at 14 for the left and 15 for the right; the left ramp is at
    // 7/1000 there.
    EXPECT_FLOAT_EQ(samples[2 * 7], 0.007f);
    EXPECT_FLOAT_EQ(samples[2 * 7 + 1], 0.0f);
    // Decoded once: the file is no longer needed.
    std::filesystem::remove(path);
    // The same address shows that the second call returned the stored samples, which it could not
    // have read from the deleted file.
    EXPECT_EQ(&clip->samples(), &samples);
}

TEST_F(AudioClipTest, AFileThatEndsEarlyIsPaddedWithSilence) {
    std::filesystem::path path = writeWav("short.wav", 4000, 8000, 1);
    auto clip = AudioClip::load(path);
    // Cut the file down after its header was read.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 4 * 1000);
    // One mono float frame takes 4 bytes, so the cut removed the last 1000 of 4000 frames. The
    // clip must keep the size read at load time. Sample 3999 was written as 0.999, so the 0 found
    // there is padding.
    const std::vector<float>& samples = clip->samples();
    ASSERT_EQ(samples.size(), 4000u);
    EXPECT_FLOAT_EQ(samples[5], 0.005f);
    EXPECT_FLOAT_EQ(samples[3999], 0.0f);
}

TEST_F(AudioClipTest, OggClipsDecodeToTheSamplesLibsndfileGives) {
    // One bundled song and one generated file, both compared with libsndfile's own decoding as the
    // reference.
    for (const std::filesystem::path& path : {std::filesystem::path(LR_CONTENT_DIR) / "songs/crash.ogg",
                                              writeStereoOgg("tones.ogg", 30000, 22050)}) {
        SCOPED_TRACE(path);
        SF_INFO info;
        const std::vector<float> expected = decodeWithSndfile(path, info);
        auto clip = AudioClip::load(path);
        EXPECT_EQ(clip->frames(), info.frames);
        EXPECT_EQ(clip->frequency(), info.samplerate);
        EXPECT_EQ(clip->channels(), info.channels);
        // Loading must not decode yet; the work is left to the samples() call below.
        EXPECT_FALSE(clip->isDecoded());
        const std::vector<float>& samples = clip->samples();
        ASSERT_EQ(samples.size(), expected.size());
        float loudest = 0, furthest = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            loudest = std::max(loudest, std::abs(samples[i]));
            furthest = std::max(furthest, std::abs(samples[i] - expected[i]));
        }
        // Two silent results would also agree, so the clip must hold real sound for the comparison
        // to mean anything.
        EXPECT_GT(loudest, 0.1f);
        EXPECT_LT(furthest, 1e-6f);
    }
}

TEST_F(AudioClipTest, AnOggThatEndsEarlyIsPaddedWithSilence) {
    // Ten seconds of sound. The reference has to be decoded here, before the file is cut in half.
    std::filesystem::path path = writeStereoOgg("tones.ogg", 10 * 22050, 22050);
    SF_INFO info;
    const std::vector<float> whole = decodeWithSndfile(path, info);
    auto clip = AudioClip::load(path);
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    const std::vector<float>& samples = clip->samples();
    ASSERT_EQ(samples.size(), whole.size());
    // The first quarter is there as it was; the last second was cut off.
    for (std::size_t i = 0; i < samples.size() / 4; ++i)
        ASSERT_NEAR(samples[i], whole[i], 1e-6f) << i;
    // The last second is 22050 frames of two channels. Only the first quarter and the last second
    // are checked, because half the bytes of a compressed file need not be exactly half of its
    // playing time.
    for (std::size_t i = samples.size() - 2 * 22050; i < samples.size(); ++i)
        ASSERT_EQ(samples[i], 0.0f) << i;
}

TEST_F(AudioClipTest, AFileChangedAfterLoadingIsReportedWhenItDecodes) {
    // Each replacement fails for its own reason: the first starts like an OGG but holds no Vorbis,
    // the second is a readable file of another rate and length, and the last stands for deleting
    // the file.
    const struct {
        std::string replacement;
        std::string reason;
    } cases[] = {
        {"noise.ogg", "not an OGG Vorbis stream"},
        {"other-rate.wav", "changed since it was loaded"},
        {"gone", "No such file"},
    };
    std::ofstream(dir_ / "noise.ogg") << "OggS, then nothing an OGG file holds";
    writeWav("other-rate.wav", 100, 8000, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.replacement);
        // Every round writes the clip again under the same name, since the round before replaced
        // or removed it.
        std::filesystem::path path = writeStereoOgg("clip.ogg", 1000, 22050);
        // Loading succeeds here, while the file is still whole; the error has to come from
        // samples().
        auto clip = AudioClip::load(path);
        if (c.replacement == "gone")
            std::filesystem::remove(path);
        else
            std::filesystem::copy_file(dir_ / c.replacement, path,
                                       std::filesystem::copy_options::overwrite_existing);
        try {
            clip->samples();
            ADD_FAILURE() << "decoded";
        } catch (const AudioError& e) {
            EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
        // A failed decode must not leave the clip marked as decoded.
        EXPECT_FALSE(clip->isDecoded());
    }
}

TEST_F(AudioClipTest, BadFilesAreReportedWithTheirPathAndReason) {
    std::ofstream(dir_ / "noise.ogg") << "this is not an ogg stream at all";
    // Here load() itself must refuse the file. The claimed 3000000000 frames exceed 2147483647,
    // the largest 32-bit signed number, and must be turned down on the header alone. An OGG cut at
    // different places gives different reasons: within its headers, or further on where no length
    // can be found. Two whole songs joined together are refused as well, not only the pair with a
    // damaged second part.
    const struct {
        std::filesystem::path path;
        std::string reason;
    } cases[] = {
        {dir_ / "missing.ogg", "No such file"},
        {dir_ / "noise.ogg", "cannot open"},
        {writeWav("empty.wav", 0, 44100, 1), "holds no audio"},
        {writeWav("surround.wav", 100, 44100, 6), "6 channels"},
        {writeFlacClaiming("claims.flac", 3000000000),
         "claims 3000000000 frames of 2 channel(s), more than the 2147483647"},
        {cutShort("crash.ogg", 1000, "headers.ogg"), "headers are damaged or cut short"},
        {cutShort("crash.ogg", 4000, "body.ogg"), "no length that can be read"},
        {cutShort("classic1.ogg", 20000, "pages.ogg"), "no length that can be read"},
        {chain("crash.ogg", "crown1.ogg", std::string::npos, "chain.ogg"), "no length that can be read"},
        // libvorbisfile leaks when it measures a chain whose later stream is damaged.
        {chain("crash.ogg", "crown1.ogg", 1000, "damaged-chain.ogg"), "no length that can be read"},
    };
    for (const auto& c : cases) {
        try {
            AudioClip::load(c.path);
            // Reached only when load() did not throw; without it, a file wrongly accepted would
            // pass unnoticed.
            ADD_FAILURE() << c.path << " loaded";
        } catch (const AudioError& e) {
            EXPECT_NE(std::string(e.what()).find(c.path.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST(AudioClip, SilentClipsHaveTheirLengthAndZeroSamples) {
    // 2.5 s at 1000 frames a second give 2500 frames, and with one channel as many samples.
    auto clip = AudioClip::silent(2.5f, 1000);
    EXPECT_FLOAT_EQ(clip->length(), 2.5f);
    EXPECT_EQ(clip->frames(), 2500);
    EXPECT_EQ(clip->channels(), 1);
    ASSERT_EQ(clip->samples().size(), 2500u);
    EXPECT_EQ(clip->samples()[1234], 0.0f);
    // A length of zero is allowed, while a negative one is an error.
    EXPECT_FLOAT_EQ(AudioClip::silent(0)->length(), 0.0f);
    EXPECT_THROW(AudioClip::silent(-1), AudioError);
    // NaN is not below zero in a comparison, so a check for negative lengths alone would let it
    // through.
    EXPECT_THROW(AudioClip::silent(std::nanf("")), AudioError);
    // The length is valid here; the rate of 0 is what must be refused.
    EXPECT_THROW(AudioClip::silent(1, 0), AudioError);
}

} // namespace
} // namespace lr
