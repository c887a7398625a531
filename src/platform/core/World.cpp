/*
 * Runs the frame loop and the creation, lookup and destruction of objects. A step advances the
 * clock, then runs physics steps, starts, updates, delayed calls, routines, late updates and
 * rendering, and ends with queued destruction and a pending scene switch. destroy() merely queues,
 * so references stay usable until the frame's end. Lookups walk the active scene before the
 * persistent one. Standard exceptions from hooks and template builders are logged and the frame
 * goes on.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefStore.h"

namespace engine {
namespace {

constexpr const char* kTag = "World";

// Visits parents before children. False means "stop" and is passed up through all levels; an
// inactive object returns true, so its subtree is skipped but its siblings are still visited.
template <class Fn>
bool walk(GameObject& object, bool includeInactive, const Fn& fn) {
    if (!includeInactive && !object.activeInHierarchy()) return true;
    if (!fn(object)) return false;
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        if (!walk(t.child(i).gameObject(), includeInactive, fn)) return false;
    }
    return true;
}

// The try block sits inside the loop so that one failing hook does not keep the later ones from
// running.
template <class Hooks>
void runHooks(Hooks& hooks, const char* what) {
    for (auto& hook : hooks) {
        try {
            hook();
        } catch (const std::exception& e) {
            log::error(kTag, std::string(what) + " failed: " + e.what());
        }
    }
}

}  // namespace

// Without a clock or preference store in the options, the world falls back to a virtual clock and
// a store in memory.
World::World(WorldOptions options)
    : clock_(options.clock ? std::move(options.clock) : std::make_unique<VirtualClock>()),
      prefs_(options.prefs ? std::move(options.prefs) : std::make_unique<MemoryPrefStore>()),
      dataDirectory_(std::move(options.dataDirectory)),
      random_(options.seed),
      lifecycle_(*this),
      routines_(time_),
      scenes_(*this) {}

World::~World() = default;

void World::setListenerVolume(float volume) {
    // NaN compares false both ways and would pass the clamp: it means silence.
    listenerVolume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

GameObject& World::createObject(std::string name, Transform* parent) {
    Scene& scene = parent ? parent->gameObject().scene() : scenes_.active();
    return scene.createObject(std::move(name), parent);
}

GameObject* World::instantiate(std::string_view templateName, Vec3 position, Quat rotation,
                               Transform* parent) {
    const TemplateBuilder* builder = templates_.find(templateName);
    if (!builder) {
        log::error(kTag,
                   "cannot instantiate '" + std::string(templateName) + "': no such template");
        return nullptr;
    }
    lifecycle_.beginBuild();
    GameObject& root = createObject(std::string(templateName), parent);
    try {
        (*builder)(root);
    } catch (const std::exception& e) {
        // A failed builder does not undo the object: the root, with whatever was built so far, is
        // still activated and returned. Null means an unknown template.
        log::error(kTag, "template '" + std::string(templateName) + "' failed: " + e.what());
    }
    lifecycle_.endBuild();
    // The pose is set before activation, so creation code finds the object in place. These are
    // world values, even under a parent.
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    // Creation and enable of the copy run at once; its first frame comes next frame.
    lifecycle_.activateTree(root);
    return &root;
}

void World::destroy(GameObject& object, float delay) {
    // Due times use scaled time, so a delay does not run out while the time scale is 0. A negative
    // delay counts as 0.
    doomed_.push_back({Ref<GameObject>(object), {}, time_.timePrecise() + std::max(0.0f, delay)});
    // An object with a delay is not marked, as it lives on normally until its time comes.
    if (delay <= 0) object.destroyQueued_ = true;
}

void World::destroy(Component& component, float delay) {
    // The transform owns the child objects, so removing it alone would take the subtree with it.
    if (dynamic_cast<Transform*>(&component)) {
        log::error(kTag, "a transform cannot be destroyed; destroy its object '" +
                             component.gameObject().name() + "' instead");
        return;
    }
    doomed_.push_back({{}, Ref<Component>(component), time_.timePrecise() + std::max(0.0f, delay)});
}

void World::dontDestroyOnLoad(GameObject& object) {
    // Scenes own roots, so the whole tree moves even when the call names a child deep inside it.
    Transform* root = object.transform().root();
    GameObject& top = root->gameObject();
    if (&top.scene() == &scenes_.persistent()) return;
    std::unique_ptr<GameObject> owned = top.scene().takeRoot(top);
    if (!owned) return;
    top.setSceneRecursive(scenes_.persistent());
    scenes_.persistent().addRoot(std::move(owned));
}

void World::forEachObject(const std::function<bool(GameObject&)>& fn, bool includeInactive) const {
    for (Scene* scene : {&scenes_.active(), &scenes_.persistent()}) {
        for (GameObject* root : scene->roots()) {
            if (!walk(*root, includeInactive, fn)) return;
        }
    }
}

GameObject* World::find(std::string_view name) const {
    GameObject* found = nullptr;
    // The comma expression stores the match and yields false, which ends the walk at the first
    // hit.
    forEachObject([&](GameObject& o) { return o.name() == name ? (found = &o, false) : true; },
                  false);
    return found;
}

GameObject* World::findWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    forEachObject([&](GameObject& o) { return o.compareTag(tag) ? (found = &o, false) : true; },
                  false);
    return found;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    forEachObject(
        [&](GameObject& o) {
            if (o.compareTag(tag)) out.push_back(&o);
            return true;
        },
        false);
    return out;
}

void World::destroyNow(GameObject& object) {
    // The lifecycle runs while the object is still linked into the tree; the owning pointer is
    // taken out afterwards and frees the object when it leaves its scope.
    lifecycle_.destroyTree(object);
    Transform& t = object.transform();
    if (Transform* parent = t.parent()) {
        auto& list = parent->children_;
        auto it =
            std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &object; });
        if (it != list.end()) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            list.erase(it);
        }
    } else {
        std::unique_ptr<GameObject> owned = object.scene().takeRoot(object);
    }
}

// Entries are split off in request order. The limit of 16 passes keeps destruction code that
// queues more each time from holding the frame forever; what remains waits for the next frame.
void World::runDestroyQueue() {
    // A destruction step may destroy more; those due now go in the same frame.
    for (int pass = 0; pass < 16; ++pass) {
        const double now = time_.timePrecise() + kTimeEpsilon;
        std::vector<Doomed> due;
        auto split = std::stable_partition(doomed_.begin(), doomed_.end(),
                                           [&](const Doomed& d) { return d.due > now; });
        // Due entries move to a list of their own, because destruction code may call destroy() and
        // grow doomed_ during the loop.
        due.assign(std::make_move_iterator(split), std::make_move_iterator(doomed_.end()));
        doomed_.erase(split, doomed_.end());
        if (due.empty()) return;
        for (Doomed& d : due) {
            // Looked up afresh for each entry, as an earlier one may have removed it already, such
            // as a parent queued before its child.
            if (GameObject* o = d.object.get()) {
                destroyNow(*o);
            } else if (Component* c = d.component.get()) {
                lifecycle_.destroyComponent(*c);
                auto& list = c->gameObject().components_;
                auto it =
                    std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
                if (it != list.end()) list.erase(it);
            }
        }
    }
}

void World::clearScene(Scene& scene) {
    for (GameObject* root : scene.roots()) lifecycle_.destroyTree(*root);
    // The scene's list is emptied before anything is freed, so destructors do not meet
    // half-destroyed roots there. Objects are then freed from last to first.
    std::vector<std::unique_ptr<GameObject>> roots = std::move(scene.roots_);
    scene.roots_.clear();
    while (!roots.empty()) roots.pop_back();
}

void World::step() {
    time_.beginFrame(clock_->nextFrameSeconds());
    input_.setStage(InputStage::BeginFrame);
    runHooks(hooks_.beginFrame, "input");
    input_.setStage(InputStage::InFrame);

    while (time_.nextFixedStep()) {
        // While the flag is set, time and deltaTime give physics values. A first frame of 0.05 s
        // runs two steps of 0.02 and carries 0.01 over.
        time_.setInFixedStep(true);
        lifecycle_.runFixedUpdates();
        routines_.runFixedStep();
        runHooks(hooks_.physicsStep, "physics step");
        time_.setInFixedStep(false);
    }

    // Starts come before updates, so an object is started before its first update.
    lifecycle_.runStarts();
    lifecycle_.runUpdates();
    runHooks(hooks_.update, "frame update");

    invoker_.run(time_.timePrecise());
    routines_.runFrame();

    lifecycle_.runLateUpdates();

    runHooks(hooks_.render, "render");
    routines_.runEndOfFrame();

    // Destruction follows rendering, so an object destroyed in this frame is still present when it
    // is drawn. It also precedes the scene switch, which may replace the active scene.
    runDestroyQueue();
    scenes_.endOfFrame();
    input_.endFrame();
    input_.setStage(InputStage::BetweenFrames);
}

void World::advanceFrames(int frames) {
    // A quit request is checked between steps, so a frame that has begun runs to its end.
    for (int i = 0; i < frames && !quitRequested_; ++i) step();
}

void World::advanceSeconds(double seconds) {
    // Unscaled time lets this finish even when the time scale is 0. The slack makes one second of
    // 1/60 s frames take 60 steps, not 61.
    const double end = time_.unscaledTimePrecise() + seconds - kTimeEpsilon;
    while (time_.unscaledTimePrecise() < end && !quitRequested_) step();
}

template <class Fn>
void World::forEachComponent(Fn&& fn) {
    // Handles are collected first because a callback may create or destroy objects during the
    // loop. Each is checked again before its call, so a component removed or disabled by an
    // earlier callback is skipped.
    std::vector<Ref<Component>> all;
    forEachObject(
        [&](GameObject& o) {
            for (auto& c : o.components()) all.emplace_back(c.get());
            return true;
        },
        false);
    for (auto& ref : all) {
        if (Component* c = ref.get(); c && c->isActiveAndEnabled()) {
            Lifecycle::guarded(*c, "application event", [&] { fn(*c); });
        }
    }
}

void World::setPaused(bool paused) {
    // The result is kept in a local so that it lives until the callbacks are done; a discarded
    // temporary would end before them.
    auto outside = input_.operate({InputEvent::Kind::Pause, {}, {}, paused ? 1.0f : 0.0f});
    forEachComponent([&](Component& c) { c.onApplicationPause(paused); });
}

void World::setFocused(bool focused) {
    auto outside = input_.operate({InputEvent::Kind::Focus, {}, {}, focused ? 1.0f : 0.0f});
    forEachComponent([&](Component& c) { c.onApplicationFocus(focused); });
}

}  // namespace engine
