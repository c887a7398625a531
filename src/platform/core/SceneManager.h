#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Scene.h"

namespace engine {

class World;

// Builds a scene's objects; what an editor would hold. Throws when the scene cannot be built
// (a broken data file, say); the message names what and where.
using SceneBuilder = std::function<void(Scene&)>;

// A scene whose builder threw: nothing of it runs, and the host decides what follows.
struct SceneFailure {
    std::string scene;
    std::string error;
    std::string previous;  // the scene active before the attempt ("" at start-up)
};

// Scenes by name and by build index; loading at once (at the end of the frame) or over a
// few frames; the persistent scene for objects that survive loads.
class SceneManager {
  public:
    static constexpr int kAsyncFrames = 4;

    explicit SceneManager(World& world);
    ~SceneManager();

    // Registers a scene. `buildIndex` < 0 registers it by name only.
    void add(std::string name, int buildIndex, SceneBuilder builder);
    bool has(std::string_view name) const { return resolve(name, false).has_value(); }
    int sceneCount() const { return static_cast<int>(byIndex_.size()); }
    // Every registered scene, in the order they were added.
    std::vector<std::string> names() const;
    std::string nameOf(int buildIndex) const;
    // Names of the scenes registered by name only (no build index), in order of registration.
    std::vector<std::string> namedOnly() const;

    // The switch happens at the end of the current frame. An unknown scene is a logged
    // error; the current scene stays.
    bool load(std::string_view name);
    bool load(int buildIndex);
    std::shared_ptr<AsyncOperation> loadAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> loadAsync(int buildIndex);
    // Between frames (scripts, start-up): switches now. False also when the scene could not
    // be built.
    bool loadNow(std::string_view name);
    bool loadNow(int buildIndex);

    // The last scene that could not be built, until the host takes it. The active scene is
    // then an empty one of that name: a half-built scene never runs.
    std::optional<SceneFailure> takeFailure();
    bool hasFailure() const { return failure_.has_value(); }

    Scene& active() const { return *active_; }
    Scene& persistent() const { return *persistent_; }
    bool switchPending() const { return pending_.has_value(); }

    // Frame loop: advances asynchronous loads and performs a pending switch.
    void endOfFrame();

    // Called after every switch, with the new active scene.
    std::vector<std::function<void(Scene&)>> sceneLoaded;

  private:
    struct Entry {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };
    struct Pending {
        const Entry* entry;
        std::shared_ptr<AsyncOperation> operation;
        int framesLeft = 0;
    };
    // Exact name, else the one scene whose name matches without regard to case.
    std::optional<const Entry*> resolve(std::string_view name, bool warn) const;
    const Entry* entryAt(int buildIndex) const;
    std::shared_ptr<AsyncOperation> request(const Entry* entry, bool async);
    void switchTo(const Entry& entry);

    World& world_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<Entry*> byIndex_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::optional<Pending> pending_;
    std::optional<SceneFailure> failure_;
};

}  // namespace engine
