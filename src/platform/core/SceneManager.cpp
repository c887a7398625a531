/*
 * Registers scene builders and switches between scenes. load() and loadAsync() only look up an
 * entry and store a pending request; the switch itself happens in endOfFrame(), which has to be
 * called every frame for requests to make progress. The switch clears the active scene, runs the
 * builder on a new one, activates its objects and calls the sceneLoaded callbacks. A builder that
 * throws leaves a failure behind, to be collected with takeFailure().
 */
#include "platform/core/SceneManager.h"

#include <algorithm>
#include <cctype>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {
namespace {

constexpr const char* kTag = "SceneManager";

// Sizes are compared first because std::equal reads as many characters from b as a has. The cast
// to unsigned char is needed as tolower() is undefined for most negative values.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

SceneManager::SceneManager(World& world)
    : world_(world),
      active_(std::make_unique<Scene>(world, "", -1)),
      persistent_(std::make_unique<Scene>(world, "DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() {
    world_.clearScene(*active_);
    world_.clearScene(*persistent_);
}

void SceneManager::add(std::string name, int buildIndex, SceneBuilder builder) {
    // Held by unique_ptr so that the pointers in byIndex_ stay valid when entries_ grows.
    auto entry = std::make_unique<Entry>(Entry{std::move(name), buildIndex, std::move(builder)});
    if (buildIndex >= 0) {
        // Gaps are filled with null: adding index 3 to an empty table gives size 4, and entryAt()
        // then returns null for 0 to 2.
        if (static_cast<size_t>(buildIndex) >= byIndex_.size()) byIndex_.resize(buildIndex + 1);
        byIndex_[buildIndex] = entry.get();
    }
    entries_.push_back(std::move(entry));
}

std::vector<std::string> SceneManager::names() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) out.push_back(e->name);
    return out;
}

std::string SceneManager::nameOf(int buildIndex) const {
    const Entry* e = entryAt(buildIndex);
    return e ? e->name : std::string();
}

std::vector<std::string> SceneManager::namedOnly() const {
    std::vector<std::string> names;
    for (const auto& e : entries_) {
        if (e->buildIndex < 0) names.push_back(e->name);
    }
    return names;
}

// An exact match wins. Otherwise a name that differs in letter case is taken only if it is the
// single one: with 'Menu' and 'MENU' registered, 'menu' gives nothing.
std::optional<const SceneManager::Entry*> SceneManager::resolve(std::string_view name,
                                                                bool warn) const {
    for (auto& e : entries_) {
        if (e->name == name) return e.get();
    }
    const Entry* match = nullptr;
    int matches = 0;
    for (auto& e : entries_) {
        if (equalsIgnoreCase(e->name, name)) {
            match = e.get();
            ++matches;
        }
    }
    if (matches != 1) return std::nullopt;
    if (warn) {
        log::warn(kTag, "scene '" + std::string(name) + "' taken as '" + match->name +
                            "' (names differ only in letter case)");
    }
    return match;
}

const SceneManager::Entry* SceneManager::entryAt(int buildIndex) const {
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= byIndex_.size()) return nullptr;
    return byIndex_[buildIndex];
}

std::shared_ptr<AsyncOperation> SceneManager::request(const Entry* entry, bool async) {
    if (!entry) return nullptr;
    auto operation = std::make_shared<AsyncOperation>();
    // Replaces a request that is still pending, so the last one before the switch counts.
    pending_ = Pending{entry, operation, async ? kAsyncFrames : 0};
    return operation;
}

static void reportUnknown(std::string_view what) {
    log::error(kTag, "cannot load scene " + std::string(what) + ": no such scene");
}

bool SceneManager::load(std::string_view name) {
    auto entry = resolve(name, true);
    if (!entry) {
        reportUnknown("'" + std::string(name) + "'");
        return false;
    }
    return request(*entry, false) != nullptr;
}

bool SceneManager::load(int buildIndex) {
    const Entry* entry = entryAt(buildIndex);
    if (!entry) {
        reportUnknown("with build index " + std::to_string(buildIndex));
        return false;
    }
    return request(entry, false) != nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::loadAsync(std::string_view name) {
    auto entry = resolve(name, true);
    if (!entry) {
        reportUnknown("'" + std::string(name) + "'");
        return nullptr;
    }
    return request(*entry, true);
}

std::shared_ptr<AsyncOperation> SceneManager::loadAsync(int buildIndex) {
    const Entry* entry = entryAt(buildIndex);
    if (!entry) {
        reportUnknown("with build index " + std::to_string(buildIndex));
        return nullptr;
    }
    return request(entry, true);
}

bool SceneManager::loadNow(std::string_view name) {
    if (!load(name)) return false;
    // Drops an older failure so that the result below speaks only of this load. A new failure
    // stays stored for takeFailure().
    failure_.reset();
    endOfFrame();
    return !failure_;
}

bool SceneManager::loadNow(int buildIndex) {
    if (!load(buildIndex)) return false;
    failure_.reset();
    endOfFrame();
    return !failure_;
}

std::optional<SceneFailure> SceneManager::takeFailure() {
    std::optional<SceneFailure> failure = std::move(failure_);
    // Moving from an optional leaves it engaged, so without this a second call would report a
    // failure again.
    failure_.reset();
    return failure;
}

void SceneManager::endOfFrame() {
    if (!pending_) return;
    Pending& p = *pending_;
    if (p.framesLeft > 0) {
        --p.framesLeft;
        // Progress climbs to 0.9 and stays there until the switch; if kAsyncFrames were 3, the
        // steps would be 0.3, 0.6 and 0.9.
        p.operation->setProgress(0.9f * static_cast<float>(kAsyncFrames - p.framesLeft) /
                                 static_cast<float>(kAsyncFrames));
        if (p.framesLeft > 0 || !p.operation->allowSceneActivation) return;
    } else if (!p.operation->allowSceneActivation) {
        return;
    }
    Pending done = std::move(*pending_);
    // Emptied before the switch so that a load requested by the builder or a callback stays
    // pending for the next call.
    pending_.reset();
    switchTo(*done.entry);
    // Completed last, so a routine waiting on the operation goes on only once the switch and its
    // callbacks are over.
    done.operation->complete();
}

void SceneManager::switchTo(const Entry& entry) {
    std::string previous = active_->name();
    world_.clearScene(*active_);
    active_ = std::make_unique<Scene>(world_, entry.name, entry.buildIndex);
    Lifecycle& lifecycle = world_.lifecycle();
    lifecycle.beginBuild();
    std::optional<std::string> error;
    try {
        if (entry.builder) entry.builder(*active_);
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown error";
    }
    // Reached after a failed build as well, since both handlers only record the error, so
    // beginBuild() is matched on either path.
    lifecycle.endBuild();
    if (error) {
        log::error(kTag, "building scene '" + entry.name + "' failed: " + *error);
        // What was built so far never wakes: its references may dangle half-made.
        world_.clearScene(*active_);
        // The previous scene is not restored: only its name is recorded, and the cleared new scene
        // stays active for the steps below, callbacks included.
        failure_ = SceneFailure{entry.name, std::move(*error), std::move(previous)};
    }
    // Every creation step of the scene runs before any first-frame step.
    for (GameObject* root : active_->roots()) lifecycle.activateTree(*root);
    log::debug(kTag, "loaded scene '" + entry.name + "'");
    for (auto& callback : sceneLoaded) callback(*active_);
}

}  // namespace engine
