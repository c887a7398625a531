// Voice-over lines, sources that ignore the muted listener, and the start-up scene chain.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "game/GameTypes.h"
#include "game/menus/IgnoreAudioListener.h"
#include "game/menus/SoundHandler.h"
#include "game/progress/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/World.h"

namespace {

// Plays voice lines into a silent device that records its events, so the tests can count what was
// played without any sound.
class Voice : public ::testing::Test {
  protected:
    engine::World world;
    game::SoundHandler* voice = nullptr;

    void SetUp() override {
        game::registerGameTypes();
        for (const char* clip : {"line0", "line1", "line2", "line3"}) {
            engine::AudioSystem::of(world).clips().add(clip, 1.0);
        }
        engine::GameObject& o = world.createObject("Voice");
        auto& source = o.addComponent<engine::AudioSource>();
        // With this off, the source starts nothing by itself, and the recorded events come from
        // PlayVoiceOverSound alone.
        source.playOnAwake = false;
        voice = &o.addComponent<game::SoundHandler>();
        voice->audioSource = &source;
    }
    // Counts one-shot events by clip name; a clip that was not played has no entry at all. The
    // cast is to a reference, so it throws if the world uses some other device.
    std::map<std::string, int> played() {
        std::map<std::string, int> out;
        auto& device =
            dynamic_cast<engine::SilentAudioDevice&>(engine::AudioSystem::of(world).device());
        for (const auto& e : device.events()) {
            if (e.kind == engine::AudioEvent::Kind::OneShot) ++out[e.clip];
        }
        return out;
    }
};

TEST_F(Voice, NeverPlaysTheLastLine) {
    voice->sounds = {"line0", "line1", "line2", "line3"};
    EXPECT_EQ(game::SoundHandler::instance.get(), voice);
    // The calls must be many enough that no playable line is missed by chance. If the three are
    // equally likely, missing one in 300 calls is far less likely than one in a billion.
    for (int i = 0; i < 300; ++i) voice->PlayVoiceOverSound();
    const auto counts = played();
    EXPECT_EQ(counts.size(), 3u);
    for (const char* clip : {"line0", "line1", "line2"}) EXPECT_GT(counts.count(clip), 0u) << clip;
    EXPECT_EQ(counts.count("line3"), 0u);
}

TEST_F(Voice, ASingleLineIsPlayedAndNoLinesPlayNothing) {
    // Leaving out the last line does not apply to a list of one, or a single line would stay
    // silent.
    voice->sounds = {"line2"};
    voice->PlayVoiceOverSound();
    voice->PlayVoiceOverSound();
    EXPECT_EQ(played(), (std::map<std::string, int>{{"line2", 2}}));
    voice->sounds.clear();
    voice->PlayVoiceOverSound();
    // The one entry is line2 from the earlier calls; the empty list added none.
    EXPECT_EQ(played().size(), 1u);
}

TEST(UnmutedSources, KeepTheirOwnVolumeUnderTheMutedListener) {
    engine::World world;
    game::registerGameTypes();
    engine::AudioSystem::of(world).clips().add("win", 2.0);
    engine::GameObject& o = world.createObject("Sounds");
    auto& kept = o.addComponent<engine::AudioSource>();
    auto& other = o.addComponent<engine::AudioSource>();
    // The two sources are set up alike, so being listed in ignorelistner is the only difference
    // between them.
    for (auto* s : {&kept, &other}) {
        s->clip = "win";
        s->playOnAwake = false;
        s->setVolume(0.8f);
    }
    o.addComponent<game::IgnoreAudioListener>().ignorelistner = {&kept};
    EXPECT_FALSE(kept.ignoreListenerVolume);  // set before the first frame, not at creation
    world.advanceFrames(1);
    EXPECT_TRUE(kept.ignoreListenerVolume);
    EXPECT_FALSE(other.ignoreListenerVolume);
    // A listener volume of 0 silences the ordinary source, 0.8 * 0 = 0, while the listed one stays
    // at its own 0.8.
    world.setListenerVolume(0);
    EXPECT_FLOAT_EQ(kept.effectiveVolume(), 0.8f);
    EXPECT_FLOAT_EQ(other.effectiveVolume(), 0);
}

TEST(SceneChain, BuildIndexZeroLeadsThroughTheConsentDialogToTheMenu) {
    engine::World world;
    game::registerGameTypes();
    content::registerScenes(world);
    std::vector<std::string> loaded;
    // Collects scene names in load order, so the checks cover the route taken and not just where
    // it ends.
    world.scenes().sceneLoaded.push_back([&](engine::Scene& s) { loaded.push_back(s.name()); });
    // A first launch waits at the dialog.
    ASSERT_TRUE(world.scenes().loadNow(0));
    // Long enough for the whole chain to run, so a list that stops at Consent means the dialog is
    // really waiting.
    world.advanceSeconds(5);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Splash", "Consent"}));
    // Once it has been accepted, a launch goes on to the menu and stays there.
    world.prefs().setInt(game::keys::kIsFirstTime, 1);
    // The world and its preferences carry over from the first launch; only the record is emptied,
    // so the second list starts at Splash again.
    loaded.clear();
    ASSERT_TRUE(world.scenes().loadNow(0));
    world.advanceSeconds(5);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Splash", "Consent", "MainMenu"}));
    EXPECT_EQ(world.scenes().active().buildIndex(), content::kMainMenu);
    // Ties each index constant to its scene name, so reordering the scenes without updating the
    // constants shows up here.
    EXPECT_EQ(world.scenes().nameOf(content::kSplash), "Splash");
    EXPECT_EQ(world.scenes().nameOf(content::kConsent), "Consent");
    EXPECT_EQ(world.scenes().nameOf(content::kMainMenu), "MainMenu");
    EXPECT_EQ(world.scenes().nameOf(content::kGamePlay), "GamePlay");
    EXPECT_TRUE(world.scenes().has(content::kEmptyScene));
}

}  // namespace
