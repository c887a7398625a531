#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

namespace engine {
class AudioSource;
class BoxCollider;
class Transform;
}  // namespace engine

namespace game {

// Health of enemy cars, robot enemies, tower guns and vehicles (tagged "Vehicle"). A vehicle
// turns into its wreck at once; the others blast, fall silent and go 2.5 s later.
class MuscleCarHealthFunctionality : public engine::Component {
    MM_COMPONENT(MuscleCarHealthFunctionality, engine::Component)

  public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    static void describe(engine::TypeBuilder<MuscleCarHealthFunctionality>& t);

    float EnemyHealth = 0;
    ObjectRef HealthCanvas;
    engine::TemplateRef BlastObject;
    ObjectRef BlastLocation;
    engine::Ref<engine::AudioSource> audioSource;
    ObjectRef DestructionObject;
    ObjectRef DestructionObjectB;
    std::string DestroyedMaterial;
    engine::Ref<engine::BoxCollider> TriggerCollider;
    engine::Ref<engine::BoxCollider> BodyCollider;
    bool RobotEnemy = false;
    bool TowerGun = false;
    bool Dead = false;
    bool once = false;
    bool onceDead = false;
    std::string BlastSound;
    float LowPitch = 0.8f;
    float HighPitch = 1.2f;
    engine::TemplateRef DestroyedCar;

    void awake() override;
    void ReduceEnemyHealth(float damage);

  private:
    void wreckVehicle();
    // The vehicle's topmost object: its root, or the object just below a level's root.
    engine::Transform& vehicleRoot();
    void blowUp();
    void KillEnemy();
};

}  // namespace game
