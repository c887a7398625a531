#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Invoker.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Random.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/prefs/PrefStore.h"

namespace engine {

struct WorldOptions {
    std::unique_ptr<Clock> clock;      // default: virtual 1/60 s frames
    std::unique_ptr<PrefStore> prefs;  // default: in memory
    uint32_t seed = 1;
    std::filesystem::path dataDirectory;  // empty: nothing is written to disk
};

// The running game: scenes and their objects, the clock, and the services the game calls.
//
// One frame (step), in this order:
//   1. begin-frame hooks (input polling: window, gamepad, bot);
//   2. physics steps, while 0.02 s of scaled time is due: physics step of components,
//      routines waiting for the physics step, the simulation hooks (contacts delivered there);
//   3. first-frame steps of components enabled since the last pass;
//   4. per-frame steps, then the per-frame hooks (navigation agents);
//   5. due delayed calls, then routines waiting a frame, seconds, a condition or a load;
//   6. after-frame steps (cameras follow here);
//   7. render hooks (none headless), routines waiting for the end of the frame;
//   8. queued destruction, then a pending scene switch; input edges are cleared.
class World {
  public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Clock& clock() { return *clock_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    PrefStore& prefs() { return *prefs_; }
    Lifecycle& lifecycle() { return lifecycle_; }
    Invoker& invoker() { return invoker_; }
    RoutineScheduler& routines() { return routines_; }
    SceneManager& scenes() { return scenes_; }
    Templates& templates() { return templates_; }
    const std::filesystem::path& dataDirectory() const { return dataDirectory_; }

    // The global listener volume (0..1) every audio source is heard through.
    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float volume);

    // A new object in the active scene, or under `parent` in the parent's scene.
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    // A copy of the named template; null (and a logged error) for an unknown name.
    GameObject* instantiate(std::string_view templateName, Vec3 position, Quat rotation,
                            Transform* parent = nullptr);
    GameObject* instantiate(const TemplateRef& ref, Vec3 position, Quat rotation,
                            Transform* parent = nullptr) {
        return instantiate(ref.name, position, rotation, parent);
    }
    // Queued to the end of the frame, or `delay` seconds of scaled time later.
    void destroy(GameObject& object, float delay = 0);
    void destroy(Component& component, float delay = 0);
    void dontDestroyOnLoad(GameObject& object);

    // Active objects only, in the loaded scenes.
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    // Depth-first in hierarchy order over the active scene, then the persistent one.
    void forEachObject(const std::function<bool(GameObject&)>& fn, bool includeInactive) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        forEachObject([&](GameObject& o) { return !(found = o.getComponent<T>()); },
                      includeInactive);
        return found;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        forEachObject(
            [&](GameObject& o) {
                for (T* t : o.getComponents<T>()) out.push_back(t);
                return true;
            },
            includeInactive);
        return out;
    }

    void step();
    void advanceFrames(int frames);
    // Runs frames until `seconds` of clock time have passed.
    void advanceSeconds(double seconds);

    // Application services.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void setPaused(bool paused);
    void setFocused(bool focused);

    struct Hooks {
        std::vector<std::function<void()>> beginFrame;
        std::vector<std::function<void()>> physicsStep;
        std::vector<std::function<void()>> update;
        std::vector<std::function<void()>> render;
    };
    Hooks& hooks() { return hooks_; }

    // Platform modules (audio, physics, analytics, ads) keyed by type, owned here.
    template <class T>
    T* service() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    T& setService(std::unique_ptr<T> service) {
        T& ref = *service;
        services_[typeid(T)] = std::shared_ptr<void>(std::move(service));
        return ref;
    }

  private:
    friend class SceneManager;
    void destroyNow(GameObject& object);
    void runDestroyQueue();
    void clearScene(Scene& scene);
    template <class Fn>
    void forEachComponent(Fn&& fn);

    std::unique_ptr<Clock> clock_;
    std::unique_ptr<PrefStore> prefs_;
    std::filesystem::path dataDirectory_;
    Time time_;
    Random random_;
    Input input_;
    Lifecycle lifecycle_;
    Invoker invoker_;
    RoutineScheduler routines_;
    Templates templates_;
    Hooks hooks_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    float listenerVolume_ = 1.0f;
    bool quitRequested_ = false;

    struct Doomed {
        Ref<GameObject> object;
        Ref<Component> component;
        double due;
    };
    std::vector<Doomed> doomed_;
    // Declared last: its scenes' objects reach the members above while they are destroyed.
    SceneManager scenes_;
};

}  // namespace engine
