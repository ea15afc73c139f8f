/*
 * Checks the voices of the virtual audio backend, whose playing time moves on when update() is
 * called and not with the real clock, so seconds of sound can be played in a loop. The fixture
 * gives one voice a ten-second silent clip, and run() steps the backend frame by frame. The
 * remaining tests cover a voice without a clip, voices and backend ending in either order, and the
 * backend installed as the current one.
 */
#include "platform/audio/audio_backend.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lr {
namespace {

// Sixty updates of this length make one second.
constexpr float frame = 1.0f / 60.0f;

class VirtualVoiceTest : public ::testing::Test {
  protected:
    void SetUp() override { voice_->setClip(AudioClip::silent(10.0f)); }
    void run(int frames) {
        for (int i = 0; i < frames; ++i)
            backend_->update(frame);
    }

    // Members are built in this order and destroyed in reverse: the voice needs the backend to be
    // created, and goes before it.
    std::unique_ptr<AudioBackend> backend_ = makeVirtualAudioBackend();
    std::unique_ptr<AudioVoice> voice_ = backend_->createVoice();
};

TEST_F(VirtualVoiceTest, TimeFollowsTheFrameClockTimesPitch) {
    voice_->play();
    run(60);
    EXPECT_NEAR(voice_->time(), 1.0f, 1e-5f);
    // A second at half pitch adds 0.5 to the 1.0 already played. At pitch 0 time stands still, but
    // the voice still counts as playing.
    voice_->setPitch(0.5f);
    run(60);
    EXPECT_NEAR(voice_->time(), 1.5f, 1e-5f);
    voice_->setPitch(0);
    run(60);
    EXPECT_NEAR(voice_->time(), 1.5f, 1e-5f);
    EXPECT_TRUE(voice_->isPlaying());
}

TEST_F(VirtualVoiceTest, PauseHoldsTheTimeAndStopRewinds) {
    voice_->play();
    run(30);
    voice_->pause();
    run(30);
    EXPECT_FALSE(voice_->isPlaying());
    EXPECT_NEAR(voice_->time(), 0.5f, 1e-5f);
    voice_->play();
    run(30);
    EXPECT_NEAR(voice_->time(), 1.0f, 1e-5f);
    voice_->stop();
    EXPECT_EQ(voice_->time(), 0.0f);
    voice_->play();
    // Six frames are 0.1 s; had stop() kept the old position, the time would be 1.1.
    run(6);
    EXPECT_NEAR(voice_->time(), 0.1f, 1e-5f);
}

TEST_F(VirtualVoiceTest, SeeksAreClampedToTheClip) {
    // Below the start goes to 0, and 25 goes to the clip's length of 10.
    const struct { float seek, expected; } cases[] = {{4.25f, 4.25f}, {-3, 0}, {25, 10}};
    for (const auto& c : cases) {
        voice_->setTime(c.seek);
        EXPECT_FLOAT_EQ(voice_->time(), c.expected) << c.seek;
    }
    // A seek while paused is where play continues.
    voice_->setTime(7);
    voice_->play();
    run(60);
    EXPECT_NEAR(voice_->time(), 8.0f, 1e-5f);
}

TEST_F(VirtualVoiceTest, TheEndStopsAndRewindsUnlessLooping) {
    voice_->setTime(9.5f);
    voice_->play();
    // 29 frames reach 9.5 + 29/60 = 9.983, just short of the end; two more would make 10.017,
    // which is past it.
    run(29);
    EXPECT_TRUE(voice_->isPlaying());
    run(2);
    EXPECT_FALSE(voice_->isPlaying());
    EXPECT_EQ(voice_->time(), 0.0f);

    voice_->setLoop(true);
    voice_->setTime(9.5f);
    voice_->play();
    // 9.5 + 1 is 10.5, and looping carries the 0.5 beyond the end over to the start.
    run(60);
    EXPECT_TRUE(voice_->isPlaying());
    EXPECT_NEAR(voice_->time(), 0.5f, 1e-4f);
}

TEST_F(VirtualVoiceTest, PitchAndVolumeStayInRange) {
    const struct {
        float set, pitch, volume;
    } cases[] = {{0.25f, 0.25f, 0.25f}, {-2, 0, 0}, {3, 3, 1}, {std::nanf(""), 0, 0}};
    // The same number goes to both setters. Volume is capped at 1 while a pitch of 3 is kept, and
    // negative numbers and NaN become 0 for both.
    for (const auto& c : cases) {
        voice_->setPitch(c.set);
        voice_->setVolume(c.set);
        EXPECT_EQ(voice_->pitch(), c.pitch) << c.set;
        EXPECT_EQ(voice_->volume(), c.volume) << c.set;
    }
}

TEST_F(VirtualVoiceTest, ANewClipStopsAndRewinds) {
    voice_->play();
    run(60);
    auto other = AudioClip::silent(3.0f);
    voice_->setClip(other);
    EXPECT_EQ(voice_->clip(), other);
    EXPECT_FALSE(voice_->isPlaying());
    EXPECT_EQ(voice_->time(), 0.0f);
}

TEST(VirtualVoice, WithoutAClipNothingHappens) {
    auto backend = makeVirtualAudioBackend();
    auto voice = backend->createVoice();
    voice->play();
    voice->setTime(3);
    backend->update(frame);
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_EQ(voice->time(), 0.0f);
}

TEST(VirtualVoice, VoicesAndBackendMayEndInEitherOrder) {
    auto backend = makeVirtualAudioBackend();
    auto first = backend->createVoice();
    auto second = backend->createVoice();
    first->setClip(AudioClip::silent(5));
    first->play();
    // The backend must stop updating a voice that has ended, or the update below would reach a
    // destroyed object.
    second.reset();
    backend->update(1);
    EXPECT_FLOAT_EQ(first->time(), 1);
    // The other order: a voice that outlives its backend must still accept calls.
    backend.reset();
    first->stop();
}

TEST(AudioBackend, TheVirtualBackendIsCurrentUntilAnotherIsInstalled) {
    AudioBackend* replacement = nullptr;
    {
        auto backend = makeVirtualAudioBackend();
        // The address is taken before ownership moves away, and serves only for the comparison
        // below.
        replacement = backend.get();
        AudioBackend::setCurrent(std::move(backend));
    }
    EXPECT_EQ(&AudioBackend::current(), replacement);
    // Passing null removes the installed backend, and current() must still give one that can
    // create voices.
    AudioBackend::setCurrent(nullptr);
    EXPECT_NE(AudioBackend::current().createVoice(), nullptr);
}

} // namespace
} // namespace lr
