#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/math/Vec3.h"
#include "platform/physics/PhysicsTypes.h"

namespace engine {
class Rigidbody;
class WeaponLauncher;
}  // namespace engine

namespace game {

// The helicopter's flight model on its rigid body: an engine force that spools up and
// down, lift only above the take-off threshold, a hover force just under gravity, yaw and
// push from the stick while a separate visual body banks and pitches, self-levelling
// torques, a speed limit and a height ceiling. Fires missiles from a button with a cooldown.
class HeliController : public engine::Component {
    MM_COMPONENT(HeliController, engine::Component)

  public:
    static void describe(engine::TypeBuilder<HeliController>& t);

    static constexpr float kInitialEngineForce = 1300;

    engine::Ref<engine::GameObject> _heliPivot;
    bool EnableControls = true;
    bool MouseControl = false;
    float MaxHeight = 60;
    float MaxSpeed = 25;
    float moveSpeed = 600;
    float MaxAngle = 25;
    float _minAngle = 335;
    float MaxEngineForce = 1200;
    float CurEngineForce = kInitialEngineForce;
    float Acceleration = 4;
    float _curAcceleration = 4;
    float RotationSpeed = 1.5f;
    float TiltSpeed = 2;
    float bodyTiltSpeed = 30;
    float bodyTiltBackSpeed = 2;
    float rayDistanceUp = 5;
    float rayDistanceDown = 1.5f;
    float StabilizationForce = 2;
    engine::Ref<engine::Transform> copterBody;
    engine::Ref<engine::Transform> mainCam;
    engine::Ref<engine::Transform> bulletSpawnPoint;
    engine::TemplateRef missile;
    // Flies the missiles when set; without it the template is placed as it is.
    engine::Ref<engine::WeaponLauncher> missileLauncher;
    float missileRate = 2;
    bool aboveHight = false;
    std::vector<float> _input = std::vector<float>(4, 0.0f);
    bool _anyInput = false;
    bool HeliBladesHitting = false;
    engine::Vec3 _lastPos;
    engine::Ref<engine::Rigidbody> _rigidbody;
    // The ground probe's last hit (reflected as its point).
    engine::RaycastHit hit;
    int layerMask = 2;
    bool hightOnce = true;
    bool flipFlop = true;
    bool touchDown = false;
    float nextFireTime = 0;
    float _angVelocityBoost = 0;
    float _forceToTakeOff = 0;
    bool _takeOff = false;

    float GetEngineForceValue() const;
    void EngineSlowDown(float value);
    void RotateAround(float force);
    // Maps an angle of 0..360 to -90..270 (350 reads -10).
    float ClampAngle(float angle) const;

    void awake() override;
    void update() override;
    void fixedUpdate() override;

  private:
    void sampleInput();
    void fireMissile();
    void probeGround();
    void runEngine(float dt);
    void steer(float dt);
    void push(float dt);
    void holdAttitude(float dt);
    void moveAngularVelocityTowards(engine::Vec3 target, float factor);
};

}  // namespace game
