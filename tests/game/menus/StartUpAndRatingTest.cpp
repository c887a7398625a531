// The first-launch dialog, the rating prompt after a won level and the gated menu sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/SceneKit.h"
#include "game/GameTypes.h"
#include "game/menus/ConsentScript.h"
#include "game/menus/RateUsHelper.h"
#include "game/menus/SfxCheck.h"
#include "game/menus/oneneblecomplete.h"
#include "game/progress/PrefKeys.h"
#include "game/session/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/Application.h"
#include "platform/sdk/Links.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using engine::GameObject;
namespace keys = game::keys;
namespace kit = content::kit;

// Build index 0 is the dialog, 1 the menu it leads to.
class Consent : public ::testing::Test {
  protected:
    engine::World world;
    game::ConsentScript* consent = nullptr;

    void SetUp() override {
        game::registerGameTypes();
        engine::Links::of(world).setAddress("privacyPolicy", "https://example.org/privacy");
        engine::Links::of(world).setAddress("termsAndConditions", "https://example.org/terms");
        world.scenes().add("Consent", 0, [this](engine::Scene& scene) {
            GameObject& root = kit::root(scene, "Consent");
            // The dialog is never handed to the component: ConsentScript has to find it by itself,
            // which is why a test first asserts that the pointer is set.
            kit::object(root, "Dialog", {}, false);
            consent = &root.addComponent<game::ConsentScript>();
        });
        world.scenes().add("Menu", 1, [](engine::Scene&) {});
    }
    // One launch: the dialog scene and its first frame.
    void launch() {
        // Each launch builds the scene anew and replaces consent, while the preferences stay. That
        // is how a second launch can remember the first answer.
        ASSERT_TRUE(world.scenes().loadNow(0));
        world.advanceFrames(1);
    }
    std::string scene() { return world.scenes().active().name(); }
};

TEST_F(Consent, FirstLaunchShowsTheDialogUntilAccepted) {
    launch();
    EXPECT_TRUE(engine::Analytics::of(world).initialized());
    ASSERT_TRUE(consent->dialog);
    EXPECT_TRUE(consent->dialog->activeSelf());
    // Thirty idle frames show that the dialog waits for an answer and does not move on with time.
    world.advanceFrames(30);
    EXPECT_EQ(scene(), "Consent");

    consent->Yes();
    // The dialog closes at once but the scene changes on the next frame, so this is read before
    // that frame runs.
    EXPECT_FALSE(consent->dialog->activeSelf());
    world.advanceFrames(1);
    EXPECT_EQ(scene(), "Menu");
    EXPECT_EQ(world.prefs().getInt(keys::kIsFirstTime), 1);

    // The second launch goes straight on.
    launch();
    EXPECT_EQ(scene(), "Menu");
}

TEST_F(Consent, DecliningGoesOnAndAsksAgainNextLaunch) {
    launch();
    consent->No();
    world.advanceFrames(1);
    EXPECT_EQ(scene(), "Menu");
    // Declining leads to the menu just as accepting does. The difference is the flag, which stays
    // 0 and makes the next launch ask again.
    EXPECT_EQ(world.prefs().getInt(keys::kIsFirstTime), 0);
    launch();
    EXPECT_EQ(scene(), "Consent");
    EXPECT_TRUE(consent->dialog->activeSelf());
}

TEST_F(Consent, TheLinksOpenTheSettingsPages) {
    launch();
    consent->openPrivacyPolicy();
    consent->openTermPolicy();
    consent->PrivacyPolicyLink = "file:///etc/passwd";  // a bad scene value opens nothing
    consent->openPrivacyPolicy();
    // Three calls but two entries: the refused address leaves no trace in the list, and the others
    // appear in the order they were opened.
    EXPECT_EQ(
        engine::Links::of(world).opened(),
        (std::vector<std::string>{"https://example.org/privacy", "https://example.org/terms"}));
}

// Turning the win panel on is what makes oneneblecomplete decide between the rating prompt and the
// native ad, so each test drives it by switching the panel.
class Rating : public ::testing::Test {
  protected:
    engine::World world;
    GameObject* panel = nullptr;  // the win dialog's rating area
    GameObject* prompt = nullptr;
    GameObject* nativeAd = nullptr;
    game::RateUsHelper* helper = nullptr;
    game::GameManager* session = nullptr;

    void SetUp() override {
        game::registerGameTypes();
        session = &world.createObject("GameManager").addComponent<game::GameManager>();
        panel = &world.createObject("WinPanel");
        // The panel is off before its component is added, so nothing is decided until the fields
        // are filled in and win turns it on.
        panel->setActive(false);
        prompt = &kit::object(*panel, "RateUs", {}, false);
        nativeAd = &kit::object(*panel, "NativeAd", {}, false);
        auto& complete = panel->addComponent<game::oneneblecomplete>();
        complete.rateus = prompt;
        complete.nativead = nativeAd;
        helper = &prompt->addComponent<game::RateUsHelper>();
        helper->rateUsGoldStarts = "star_gold";
        helper->infoText = &kit::text(*prompt, "Info", "Rate us!", {0, 0});
        // Star i passes i + 1 to RateUs, so startButtons[2] stands for three stars and
        // startButtons[4] for five.
        for (int i = 0; i < game::RateUsHelper::kStars; ++i) {
            auto& star = kit::button(*prompt, "Star" + std::to_string(i + 1), "", {0, 0}, *helper,
                                     "RateUs", i + 1);
            // All stars start grey, so goldStars counts only those the helper has repainted.
            star.gameObject().getComponent<engine::Image>()->sprite = "star_grey";
            helper->startButtons.push_back(&star);
        }
    }
    // The win dialog of the level with this 0-based index.
    void win(int levelIndex) {
        // The panel goes off first so that turning it on is a real change even after an earlier
        // win. The level number is set in between because it is read when the panel comes on.
        panel->setActive(false);
        session->levelNo = levelIndex;
        panel->setActive(true);
    }
    int goldStars() {
        int n = 0;
        for (auto& star : helper->startButtons) {
            n += star->getComponent<engine::Image>()->sprite == "star_gold" ? 1 : 0;
        }
        return n;
    }
};

TEST_F(Rating, ThePromptComesAfterTheThirdSixthAndTenthLevel) {
    for (int level = 0; level < 12; ++level) {
        SCOPED_TRACE(level);
        win(level);
        // The indexes count from 0, so 2, 5 and 9 are the third, sixth and tenth level.
        const bool listed = level == 2 || level == 5 || level == 9;
        EXPECT_EQ(prompt->activeSelf(), listed);
        EXPECT_FALSE(nativeAd->activeSelf());
        // Nothing in win hides the prompt, so it is cleared by hand; otherwise index 3 would still
        // show the one from index 2.
        prompt->setActive(false);
    }
}

TEST_F(Rating, ThreeStarsThankButAskAgainFiveStarsOpenTheStorePage) {
    win(5);
    ASSERT_TRUE(helper->startButtons[2]->press());
    EXPECT_EQ(goldStars(), 3);
    EXPECT_EQ(helper->infoText->text, game::RateUsHelper::kThanks);
    EXPECT_FALSE(prompt->activeSelf());
    // Three stars leave the flag at 0, which is why the prompt comes back at index 9, the next
    // listed level.
    EXPECT_EQ(world.prefs().getInt(keys::kRateUs), 0);
    EXPECT_TRUE(engine::Links::of(world).opened().empty());

    win(9);
    ASSERT_TRUE(prompt->activeSelf());
    ASSERT_TRUE(helper->startButtons[4]->press());
    EXPECT_EQ(goldStars(), 5);
    EXPECT_EQ(world.prefs().getInt(keys::kRateUs), 1);
    EXPECT_EQ(engine::Links::of(world).opened(), std::vector<std::string>{engine::storePageUrl()});

    // Rated: the native-ad view shows on the panel from now on, and the prompt never.
    win(2);
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_TRUE(nativeAd->activeSelf());
    panel->setActive(false);
    // activeSelf reads the object's own switch, not its parent's, so the ad view was turned off
    // itself and not merely hidden along with the panel.
    EXPECT_FALSE(nativeAd->activeSelf());
}

TEST_F(Rating, StarCountsOutsideTheRowDoNothing) {
    win(2);
    engine::LogCapture log;
    // RateUs accepts 1 to 5, so 0, 6 and -1 fall just outside or below. FillStart counts from 0
    // and already refuses 5. Together that makes the four warnings.
    for (int bad : {0, 6, -1}) helper->RateUs(bad);
    helper->FillStart(5);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 4);
    EXPECT_EQ(goldStars(), 0);
    EXPECT_TRUE(prompt->activeSelf());
    EXPECT_EQ(world.prefs().getInt(keys::kRateUs), 0);

    helper->MoreApps("https://example.org/more");
    helper->MoreApps("javascript:alert(1)");
    // Only the web address reaches the list; the script one is dropped.
    EXPECT_EQ(engine::Links::of(world).opened(),
              std::vector<std::string>{"https://example.org/more"});
}

TEST(MenuSound, PlaysOnlyWhenTheSwitchIsOn) {
    // The value 2 shows that the switch must be exactly 1, not just different from 0. Each value
    // gets a world of its own, so no setting or sound carries over.
    for (int active : {0, 1, 2}) {
        SCOPED_TRACE(active);
        engine::World world;
        game::registerGameTypes();
        world.prefs().setInt(keys::kSFXPlayerActive, active);
        engine::AudioSystem::of(world).clips().add("menu_music", 10.0);
        GameObject& o = world.createObject("Music");
        // The object stays off while it is put together, so SfxCheck first runs at the final
        // setActive, with the clip and the stored switch in place.
        o.setActive(false);
        auto& source = o.addComponent<engine::AudioSource>();
        source.clip = "menu_music";
        // The source must not start on its own, or it would play whatever the switch says.
        source.playOnAwake = false;
        auto& check = o.addComponent<game::SfxCheck>();
        o.setActive(true);
        // AudioPlayer was never assigned here: the component picked up the source on its own
        // object.
        EXPECT_EQ(check.AudioPlayer.get(), &source);
        EXPECT_EQ(source.isPlaying(), active == 1);
    }
}

}  // namespace
