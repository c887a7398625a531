/*
 * Owns the root objects of a scene and passes them in and out by unique_ptr. A new object is held
 * either in roots_ or in its parent's children_ list, and takeRoot() and addRoot() hand ownership
 * over, so a root taken out and not stored again is destroyed.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {

Scene::Scene(World& world, std::string name, int buildIndex)
    : world_(world), name_(std::move(name)), buildIndex_(buildIndex) {}

// Roots die from last to first, while the rest of the scene still exists.
Scene::~Scene() {
    while (!roots_.empty()) roots_.pop_back();
}

GameObject& Scene::createObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(world_, *this, std::move(name));
    GameObject& ref = *object;
    if (parent) {
        ref.transform().parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return ref;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

int Scene::rootIndex(const GameObject& object) const {
    for (size_t i = 0; i < roots_.size(); ++i) {
        if (roots_[i].get() == &object) return static_cast<int>(i);
    }
    return -1;
}

std::unique_ptr<GameObject> Scene::takeRoot(GameObject& object) {
    const int index = rootIndex(object);
    // Null tells the caller that the object is not a root of this scene.
    if (index < 0) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(roots_[index]);
    roots_.erase(roots_.begin() + index);
    return owned;
}

void Scene::addRoot(std::unique_ptr<GameObject> object, int index) {
    // With three roots, an index of -1 or 7 becomes 3, which appends.
    if (index < 0 || index > static_cast<int>(roots_.size()))
        index = static_cast<int>(roots_.size());
    roots_.insert(roots_.begin() + index, std::move(object));
}

}  // namespace engine
