// The player's volumes: the master volume scales every clip, the music volume only the clips a
// scene does not mark as effects.
#include "platform/audio/audio_mix.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"

namespace lr {
namespace {

TEST(AudioMix, MusicVolumeLeavesClipsMarkedAsEffectsAlone) {
    auto scene = loadSceneText("assets:\n"
                               "  clips:\n"
                               "    song: {silent: 2}\n"
                               "    crash: {silent: 0.5, effect: true}\n"
                               "objects:\n"
                               "  - {name: Song, components: [{type: AudioSource, clip: song}]}\n"
                               "  - {name: Crash, components: [{type: AudioSource, clip: crash}]}\n",
                               ".", "mix");
    const auto song = scene->find("/Song")->getComponent<AudioSource>()->clip();
    const auto crash = scene->find("/Crash")->getComponent<AudioSource>()->clip();
    // Stops the test here if either clip is missing, since the lines below dereference both.
    ASSERT_TRUE(song && crash);
    EXPECT_FALSE(song->isEffect());
    EXPECT_TRUE(crash->isEffect());

    // The song gets both volumes, 0.5 * 0.2 = 0.1, while the crash, being an effect, gets the
    // master's 0.5 alone. A default mix must leave a clip at full gain, so an AudioMix that nobody
    // has set mutes nothing.
    const AudioMix mix{.master = 0.5f, .music = 0.2f};
    EXPECT_FLOAT_EQ(mix.gain(song.get()), 0.1f);
    EXPECT_FLOAT_EQ(mix.gain(crash.get()), 0.5f);
    EXPECT_FLOAT_EQ(AudioMix{}.gain(song.get()), 1.0f);
}

TEST(AudioMix, AnEffectFlagThatIsNotABooleanIsAnError) {
    // A word where a boolean belongs has to throw, not quietly read as false, which would put the
    // clip under the music volume.
    EXPECT_THROW(loadSceneText("assets:\n  clips:\n    crash: {silent: 1, effect: loud}\n", ".", "bad"),
                 std::exception);
}

} // namespace
} // namespace lr
