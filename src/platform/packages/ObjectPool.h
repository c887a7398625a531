#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace engine {

class World;

// Marks an object that belongs to a pool: instead of being destroyed it goes back to the
// pool, hidden, for the next spawn to reuse.
class PoolMember : public Component {
    MM_COMPONENT(PoolMember, Component)

  public:
    static void describe(TypeBuilder<PoolMember>& t);

    std::string poolName;
    void returnToPool();
};

// Pools of template copies, by template name. Spawning reuses a hidden member when there
// is one and copies the template otherwise; a pooled copy lives in the active scene and
// dies with it like any other object.
class ObjectPools {
  public:
    static ObjectPools& of(World& world);
    explicit ObjectPools(World& world) : world_(world) {}

    // Templates spawned through the pool; others are plain copies.
    void makePoolable(std::string templateName) { poolable_[std::move(templateName)]; }
    bool isPoolable(std::string_view templateName) const {
        return poolable_.count(std::string(templateName)) != 0;
    }
    // A pooled object (or a plain copy when the template is not poolable); null when the
    // template does not exist.
    GameObject* spawn(std::string_view templateName, Vec3 position, Quat rotation);
    void release(GameObject& member);
    size_t idleCount(std::string_view templateName) const;

  private:
    World& world_;
    std::unordered_map<std::string, std::vector<Ref<GameObject>>> poolable_;
};

}  // namespace engine
