// Every sound the game names has a clip in the library and a recipe that makes it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/DataTables.h"
#include "game/menus/SoundHandler.h"
#include "game/session/GamePlayFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"

namespace {

using gameplay_test::GamePlay;

}  // namespace

TEST(SoundContent, EveryClipInTheTableHasARecipeOfItsLength) {
    const content::DataTables data =
        content::DataTables::load(content::DataTables::defaultDirectory());
    // An empty table would let the loop below pass without checking a clip.
    ASSERT_FALSE(data.clips.empty());
    for (const content::ClipData& clip : data.clips) {
        SCOPED_TRACE(clip.name);
        EXPECT_TRUE(engine::ClipSynth::knows(clip.name));
        const engine::ClipSamples samples = engine::ClipSynth::synthesize(clip.name, clip.length);
        // Samples divided by the rate give seconds. At 44100 samples a second, a clip of 0.5 s
        // should hold about 22050 samples, and the tolerance allows 441 either way.
        EXPECT_NEAR(static_cast<double>(samples.data.size()) / samples.sampleRate, clip.length,
                    0.01);
    }
}

TEST(SoundContent, EverySoundOfTheLevelIsInTheLibraryAndHasARecipe) {
    GamePlay g;
    g.start({{game::keys::kCurrentLevel, 6}});
    g.world.advanceSeconds(20);
    std::set<std::string> names;
    // Names come from three places: the clips set on audio sources, the lists held by sound
    // handlers, and the sounds played during the 20 seconds. The set drops repeats.
    g.world.forEachObject(
        [&](engine::GameObject& o) {
            for (auto* source : o.getComponents<engine::AudioSource>()) {
                if (!source->clip.empty()) names.insert(source->clip);
            }
            for (auto* voice : o.getComponents<game::SoundHandler>()) {
                names.insert(voice->sounds.begin(), voice->sounds.end());
            }
            return true;
        },
        true);
    // Played events add clips that no source or handler names at the moment of the search.
    for (const auto& e : g.audio().events()) names.insert(e.clip);
    // At least four different names must turn up, or the loop below would prove little.
    EXPECT_GT(names.size(), 3u);
    const auto& clips = engine::AudioSystem::of(g.world).clips();
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_NE(clips.find(name), nullptr);
        EXPECT_TRUE(engine::ClipSynth::knows(name));
    }
}
