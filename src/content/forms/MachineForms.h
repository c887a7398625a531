#pragma once

#include "platform/math/Vec3.h"

namespace engine {
class GameObject;
class Scene;
class World;
}  // namespace engine

// The machine forms (helicopter, jet, tank): each a player form with its weapons, a follow
// camera and a canvas of on-screen controls, built hidden.
namespace content {

inline constexpr const char* kMachineMissile = "MachineMissile";
inline constexpr const char* kMachineBullet = "MachineBullet";
inline constexpr const char* kMachineRocket = "MachineRocket";

struct MachineForm {
    engine::GameObject* form = nullptr;
    engine::GameObject* camera = nullptr;
    engine::GameObject* canvas = nullptr;
};

MachineForm buildHelicopter(engine::Scene& scene, engine::Vec3 at);
MachineForm buildJet(engine::Scene& scene, engine::Vec3 at);
MachineForm buildTank(engine::Scene& scene, engine::Vec3 at);

// The shots the machines fire. Registering twice is harmless.
void registerMachineTemplates(engine::World& world);

}  // namespace content
