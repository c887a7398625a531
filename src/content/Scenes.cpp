#include "content/Scenes.h"

#include <memory>

#include "content/AdScenes.h"
#include "content/DataTables.h"
#include "content/GamePlayScene.h"
#include "content/HangarScene.h"
#include "content/MenuScenes.h"
#include "game/GameTypes.h"
#include "game/ads/AdSettings.h"
#include "game/progress/PrefKeys.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/scenefile/SceneFile.h"

namespace content {
namespace {

// A scene laid out in data/scenes/<name>.json, read at every load; `part` builds what
// carries logic, after the file's objects and before its references are resolved.
engine::SceneBuilder fromFile(const DataTables& data, const char* name,
                              engine::SceneBuilder part = {}) {
    return engine::sceneFromFile(data.directory / "scenes" / (std::string(name) + ".json"),
                                 std::move(part));
}

}  // namespace

void registerScenes(engine::World& world) {
    // Scene files name types, fields and operations: every type is known by name first.
    game::registerGameTypes();
    auto data =
        std::make_shared<const DataTables>(DataTables::load(DataTables::defaultDirectory()));
    game::AdSettings::install(world, DataTables::defaultDirectory() / game::AdSettings::kFileName,
                              world.dataDirectory().empty()
                                  ? std::filesystem::path()
                                  : world.dataDirectory() / game::AdSettings::kFileName);
    engine::SceneManager& scenes = world.scenes();
    scenes.add(kSplashScene, kSplash, fromFile(*data, kSplashScene, applyAdSettings));
    scenes.add(kConsentScene, kConsent, fromFile(*data, kConsentScene));
    scenes.add(game::scenes::kMainMenu, kMainMenu,
               fromFile(*data, game::scenes::kMainMenu, applyAdSettings));
    scenes.add(game::scenes::kGamePlay, kGamePlay,
               fromFile(*data, game::scenes::kGamePlay, [data](engine::Scene& scene) {
                   buildGamePlay(scene, *data);
                   applyAdSettings(scene);
               }));
    scenes.add(game::scenes::kLevelSelection, -1, fromFile(*data, game::scenes::kLevelSelection));
    scenes.add(game::scenes::kCarShop, -1, fromFile(*data, game::scenes::kCarShop));
    scenes.add(kAdsLabScene, -1, fromFile(*data, kAdsLabScene, applyAdSettings));
    scenes.add(kHangarScene, -1, [data](engine::Scene& scene) { buildHangar(scene, *data); });
    // Nothing in it: scripts and tests can run without the game's scenes.
    scenes.add(kEmptyScene, -1, [](engine::Scene&) {});
    registerGamePlayTemplates(world, *data);
    registerMenuTemplates(world);
    // Level grounds are large and flat: a coarser grid builds their mesh quickly.
    engine::NavBuildSettings nav = engine::NavMesh::of(world).settings();
    nav.cellSize = 0.5f;
    nav.cellHeight = 0.25f;
    engine::NavMesh::of(world).setSettings(nav);
    engine::AudioClips& clips = engine::AudioSystem::of(world).clips();
    for (const ClipData& clip : data->clips) clips.add(clip.name, clip.length);
}

}  // namespace content
