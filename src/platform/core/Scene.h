#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class World;

// A loaded scene: the root objects it owns. Its objects die with it unless they were
// moved to the persistent scene.
class Scene {
  public:
    Scene(World& world, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    World& world() const { return world_; }

    // A new object under `parent` (which must belong to this scene), or a new root.
    GameObject& createObject(std::string name, Transform* parent = nullptr);

    int rootCount() const { return static_cast<int>(roots_.size()); }
    GameObject& root(int index) const { return *roots_.at(index); }
    std::vector<GameObject*> roots() const;

  private:
    friend class Transform;
    friend class World;
    friend class SceneManager;
    std::unique_ptr<GameObject> takeRoot(GameObject& object);
    void addRoot(std::unique_ptr<GameObject> object, int index = -1);
    int rootIndex(const GameObject& object) const;

    World& world_;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
