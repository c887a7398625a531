#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "content/GamePlayScene.h"
#include "content/Scenes.h"
#include "game/GameTypes.h"
#include "game/ads/AdmobVantaAds_Multiple.h"
#include "game/outcome/UIManager.h"
#include "game/progress/PrefKeys.h"
#include "game/session/GameManager.h"
#include "game/session/LevelStats.h"
#include "game/session/TimerUI.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/World.h"
#include "platform/packages/MinimapController.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The real "GamePlay" scene with chosen preferences, driven by the virtual clock (1/60 s
// frames). Shared by the session, outcome, menu and content tests.
namespace gameplay_test {

struct Pref {
    const char* key;
    int value;
};

class GamePlay {
  public:
    engine::World world;

    GamePlay() {
        game::registerGameTypes();
        content::registerScenes(world);
    }

    // Builds the scene; its creation steps have run, its first frame has not.
    void load(std::initializer_list<Pref> prefs = {}) {
        for (const Pref& p : prefs) world.prefs().setInt(p.key, p.value);
        ASSERT_TRUE(world.scenes().loadNow(game::scenes::kGamePlay));
    }
    // load, then the first frame: the level has started.
    void start(std::initializer_list<Pref> prefs = {}) {
        load(prefs);
        world.advanceFrames(1);
    }

    // An ad manager that survives scene loads, so it is there for the creation steps.
    game::AdmobVantaAds_Multiple& addAdManager() {
        engine::GameObject& o = world.createObject("Ads");
        auto& ads = o.addComponent<game::AdmobVantaAds_Multiple>();
        world.dontDestroyOnLoad(o);
        return ads;
    }

    game::GameManager& gm() const { return *game::GameManager::instance; }
    game::UIManager& ui() const { return *game::UIManager::instance; }
    game::TimerUI& timer() const { return *game::TimerUI::instance; }

    // Spawned enemies: the roots tagged "Enemy" in the active scene.
    std::vector<engine::GameObject*> enemies() {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* root : world.scenes().active().roots()) {
            if (root->compareTag("Enemy") && !root->destroyed()) out.push_back(root);
        }
        return out;
    }
    int enemyCount() { return static_cast<int>(enemies().size()); }
    int rootsNamed(const std::string& name) {
        int n = 0;
        for (engine::GameObject* root : world.scenes().active().roots()) {
            if (root->name() == name && !root->destroyed()) ++n;
        }
        return n;
    }

    // Index of the child of `group` at `position`; nothing when none is there.
    static std::optional<int> pointIndex(const engine::GameObject& group, engine::Vec3 position) {
        const engine::Transform& t = group.transform();
        for (int i = 0; i < t.childCount(); ++i) {
            if (engine::distance(t.child(i).position(), position) < 1e-3f) return i;
        }
        return std::nullopt;
    }

    std::vector<std::string> progressionNames() {
        std::vector<std::string> out;
        for (const auto& e : engine::Analytics::of(world).events()) {
            if (e.event == "progression") out.push_back(e.status + ": " + e.name);
        }
        return out;
    }

    engine::SilentAudioDevice& audio() {
        return dynamic_cast<engine::SilentAudioDevice&>(engine::AudioSystem::of(world).device());
    }

    // One-shots played so far (voice-over lines, footsteps, roars...).
    int oneShots() {
        int n = 0;
        for (const auto& e : audio().events()) n += e.kind == engine::AudioEvent::Kind::OneShot;
        return n;
    }
    // Voice-over lines played so far.
    int voiceLines() {
        int n = 0;
        for (const auto& e : audio().events()) {
            n += e.kind == engine::AudioEvent::Kind::OneShot && e.clip.rfind("vo_", 0) == 0;
        }
        return n;
    }

    bool shown(const engine::Ref<engine::GameObject>& object) const {
        return object && object->activeInHierarchy();
    }
    int pref(const char* key) { return world.prefs().getInt(key); }
    float timeScale() const { return world.time().timeScale(); }
};

}  // namespace gameplay_test
