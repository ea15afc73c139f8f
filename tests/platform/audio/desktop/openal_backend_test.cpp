#include "platform/audio/desktop/openal_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace lr {
namespace {

// OpenAL reads its driver list once, on its first call: choose the silent driver before any test
// runs, so no test depends on a sound card.
const bool silentDriver = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

constexpr float frame = 1.0f / 60.0f;
constexpr float tolerance = 0.005f;
// A play or seek in the middle of the device's mix period is heard from the next mix on, so it
// may land up to one period (1024 frames) early or late; from then on the time holds steady.
constexpr float seekTolerance = 1024.0f / 44100.0f + tolerance;

// The loopback device mixes as the frame clock advances, so these runs are deterministic.
class OpenAlLoopbackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        song_ = AudioClip::silent(5.0f);
        voice_->setClip(song_);
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i)
            backend_->update(frame);
    }

    std::unique_ptr<AudioBackend> backend_ = makeOpenAlLoopbackBackend();
    std::unique_ptr<AudioVoice> voice_ = backend_->createVoice();
    std::shared_ptr<AudioClip> song_;
};

TEST_F(OpenAlLoopbackTest, PlaysPausesAndResumesOnTheFrameClock) {
    voice_->play();
    run(60);
    EXPECT_TRUE(voice_->isPlaying());
    EXPECT_NEAR(voice_->time(), 1.0f, tolerance);
    voice_->pause();
    run(60);
    EXPECT_FALSE(voice_->isPlaying());
    const float paused = voice_->time();
    EXPECT_NEAR(paused, 1.0f, tolerance);
    voice_->play();
    run(60);
    EXPECT_NEAR(voice_->time(), 2.0f, seekTolerance);
    voice_->stop();
    EXPECT_EQ(voice_->time(), 0.0f);
    voice_->play();
    run(30);
    EXPECT_NEAR(voice_->time(), 0.5f, seekTolerance);
}

TEST_F(OpenAlLoopbackTest, TicksThatRunLateAreHeardOnTheirBeat) {
    // Ticks run in batches when the display draws: each tick here runs 0.25 s, then 0.1 s,
    // after its own time, so the device is set that far ahead, and the song still reads the
    // ticks' time (it would lean a quarter second ahead otherwise).
    auto ticks = [&](int count, double late) {
        for (int i = 0; i < count; ++i) {
            backend_->setLead(late);
            backend_->update(frame);
        }
    };
    backend_->setLead(0.25);
    voice_->play();
    ticks(60, 0.25);
    EXPECT_NEAR(voice_->time(), 1.0f, seekTolerance);
    voice_->pause();
    ticks(30, 0.25);
    backend_->setLead(0.1);
    voice_->play();
    ticks(60, 0.1);
    EXPECT_NEAR(voice_->time(), 2.0f, seekTolerance);
}

TEST_F(OpenAlLoopbackTest, SeeksWhilePlayingOrPaused) {
    voice_->play();
    run(30);
    voice_->setTime(3);
    EXPECT_FLOAT_EQ(voice_->time(), 3);
    run(60);
    EXPECT_NEAR(voice_->time(), 4.0f, seekTolerance);
    voice_->pause();
    voice_->setTime(1.5f);
    voice_->play();
    run(30);
    EXPECT_NEAR(voice_->time(), 2.0f, seekTolerance);
    voice_->setTime(99);
    EXPECT_FLOAT_EQ(voice_->time(), 5);
}

// A song longer than a few seconds plays from its file through a short queue: it keeps the
// frame clock, seeks, loops and ends as a clip held whole does, and is never decoded whole.
TEST_F(OpenAlLoopbackTest, ASongStreamsFromItsFileOnTheSameClock) {
    auto song = AudioClip::load(std::filesystem::path(LR_CONTENT_DIR) / "songs/cube.ogg");
    ASSERT_TRUE(song->streams());
    const float length = song->length();
    voice_->setClip(song);
    voice_->play();
    run(120);
    EXPECT_NEAR(voice_->time(), 2.0f, tolerance);
    voice_->setTime(10.5f);
    EXPECT_FLOAT_EQ(voice_->time(), 10.5f);
    run(60);
    EXPECT_NEAR(voice_->time(), 11.5f, seekTolerance);
    voice_->pause();
    run(30);
    voice_->play();
    run(60);
    EXPECT_NEAR(voice_->time(), 12.5f, seekTolerance);

    voice_->setLoop(true);
    voice_->setTime(length - 0.5f);
    run(60);
    EXPECT_TRUE(voice_->isPlaying());
    EXPECT_NEAR(voice_->time(), 0.5f, seekTolerance) << "wrapped round to the start";

    voice_->setLoop(false);
    voice_->setTime(length - 0.5f);
    run(60);
    EXPECT_FALSE(voice_->isPlaying()) << "ran out and stopped";
    EXPECT_EQ(voice_->time(), 0.0f);
    EXPECT_FALSE(song->isDecoded());
}

TEST_F(OpenAlLoopbackTest, PitchSetsThePlaybackSpeed) {
    voice_->setPitch(0.5f);
    voice_->play();
    run(120);
    EXPECT_NEAR(voice_->time(), 1.0f, tolerance);
    voice_->setPitch(2);
    run(60);
    EXPECT_NEAR(voice_->time(), 3.0f, tolerance);
    EXPECT_FLOAT_EQ(voice_->pitch(), 2);
    voice_->setPitch(0);
    run(60);
    EXPECT_NEAR(voice_->time(), 3.0f, tolerance);
    EXPECT_TRUE(voice_->isPlaying());
    voice_->setVolume(4);
    EXPECT_FLOAT_EQ(voice_->volume(), 1);
}

TEST_F(OpenAlLoopbackTest, TheEndStopsAndRewindsUnlessLooping) {
    voice_->setTime(4.5f);
    voice_->play();
    run(40);
    EXPECT_FALSE(voice_->isPlaying());
    EXPECT_EQ(voice_->time(), 0.0f);

    voice_->setLoop(true);
    voice_->setTime(4.5f);
    voice_->play();
    run(60);
    EXPECT_TRUE(voice_->isPlaying());
    EXPECT_NEAR(voice_->time(), 0.5f, seekTolerance);
}

TEST_F(OpenAlLoopbackTest, VoicesWithoutAClipOrWithAnEmptyOneDoNothing) {
    auto bare = backend_->createVoice();
    bare->play();
    bare->setTime(2);
    run(2);
    EXPECT_FALSE(bare->isPlaying());
    EXPECT_EQ(bare->time(), 0.0f);
    bare->setClip(AudioClip::silent(0));
    bare->play();
    run(2);
    EXPECT_FALSE(bare->isPlaying());
}

TEST_F(OpenAlLoopbackTest, AVoiceMayOutliveItsBackend) {
    voice_->play();
    backend_.reset();
    voice_->pause();
    voice_->setTime(1);
    EXPECT_FLOAT_EQ(voice_->time(), 1);
}

TEST(OpenAlDevice, TheNullDriverPlaysAndSeeks) {
    ASSERT_TRUE(silentDriver);
    auto backend = makeOpenAlBackend();
    auto voice = backend->createVoice();
    voice->setClip(AudioClip::silent(3.0f));
    voice->play();
    backend->update(frame);
    EXPECT_TRUE(voice->isPlaying());
    voice->pause();
    voice->setTime(2);
    EXPECT_FLOAT_EQ(voice->time(), 2);
    voice->play();
    backend->update(frame);
    EXPECT_GE(voice->time(), 2.0f);
    EXPECT_LT(voice->time(), 2.5f);
}

} // namespace
} // namespace lr
