#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace engine {

class Collider;
struct Collision;

// Shows `effect` (sparks and a hit sound) where its shot strikes a body, once per shot.
// Only looks and sound: whether the strike counts as a hit stays with the shot and the
// receivers. Shots and the objects tagged `ignoreTag` (the shooter's side) strike nothing.
class ImpactEffect : public Component {
    MM_COMPONENT(ImpactEffect, Component)

  public:
    static void describe(TypeBuilder<ImpactEffect>& t);

    TemplateRef effect;
    std::string ignoreTag;

    // Shown again (a pooled shot fired once more), it may strike again.
    void onEnable() override { struck_ = false; }
    void onCollisionEnter(const Collision& collision) override;
    void onTriggerEnter(Collider& other) override;

  private:
    void strike(const GameObject& other, bool otherIsTrigger);
    bool struck_ = false;
};

}  // namespace engine
