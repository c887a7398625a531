/*
 * Each poolable template name owns a list of idle objects: release hides an object and appends it,
 * spawn takes the last one back out. PoolMember's poolName is what leads an object back to its
 * list.
 */
#include "platform/packages/ObjectPool.h"

#include <algorithm>
#include <memory>

#include "platform/core/World.h"

namespace engine {

void PoolMember::describe(TypeBuilder<PoolMember>& t) {
    MM_FIELDS(t, poolName);
    MM_OPS(t, returnToPool);
}

void PoolMember::returnToPool() {
    ObjectPools::of(world()).release(gameObject());
}

ObjectPools& ObjectPools::of(World& world) {
    if (auto* pools = world.service<ObjectPools>()) return *pools;
    return world.setService(std::make_unique<ObjectPools>(world));
}

GameObject* ObjectPools::spawn(std::string_view templateName, Vec3 position, Quat rotation) {
    auto pool = poolable_.find(std::string(templateName));
    if (pool == poolable_.end()) return world_.instantiate(templateName, position, rotation);
    auto& idle = pool->second;
    // Idle objects can be destroyed while they wait, and the reuse below dereferences without a
    // check.
    std::erase_if(idle, [](const Ref<GameObject>& r) { return r.isNull(); });
    if (!idle.empty()) {
        GameObject& reused = *idle.back();
        idle.pop_back();
        reused.transform().setPosition(position);
        reused.transform().setRotation(rotation);
        // Activated only once placed, so code that runs on enabling sees the new position.
        reused.setActive(true);
        return &reused;
    }
    GameObject* made = world_.instantiate(templateName, position, rotation);
    // A template that brings its own PoolMember keeps its poolName, and release goes by that name.
    if (made && !made->getComponent<PoolMember>()) {
        made->addComponent<PoolMember>().poolName = std::string(templateName);
    }
    return made;
}

void ObjectPools::release(GameObject& member) {
    // An object without a known pool is still hidden, but neither listed nor destroyed.
    member.setActive(false);
    const auto* tag = member.getComponent<PoolMember>();
    if (!tag) return;
    auto pool = poolable_.find(tag->poolName);
    if (pool == poolable_.end()) return;
    auto& idle = pool->second;
    // Listed twice, one object would be handed to two spawns.
    if (std::none_of(idle.begin(), idle.end(), [&](auto& r) { return r.get() == &member; })) {
        idle.emplace_back(&member);
    }
}

size_t ObjectPools::idleCount(std::string_view templateName) const {
    auto pool = poolable_.find(std::string(templateName));
    if (pool == poolable_.end()) return 0;
    return static_cast<size_t>(std::count_if(pool->second.begin(), pool->second.end(),
                                             [](const Ref<GameObject>& r) { return !r.isNull(); }));
}

}  // namespace engine
