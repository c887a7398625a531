/*
 * Asks the shared registry for the type record of one built-in component class after another, in a
 * single pass with no conditions and no state of its own. The returned records are dropped,
 * because what matters is the effect of the calls on the registry, which is where a later lookup
 * by name goes. This makes it a start-up step, to be run before a component is looked up by name.
 * The long include list follows from the template calls, which are instantiated here with the
 * concrete classes.
 */
#include "platform/PlatformTypes.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/packages/CarController.h"
#include "platform/packages/CarPedal.h"
#include "platform/packages/CarUserControl.h"
#include "platform/packages/ChaseCamera.h"
#include "platform/packages/DamageRelay.h"
#include "platform/packages/EdgePointers.h"
#include "platform/packages/EffectProjectile.h"
#include "platform/packages/ImpactEffect.h"
#include "platform/packages/LookAtTarget.h"
#include "platform/packages/MinimapController.h"
#include "platform/packages/MinimapItem.h"
#include "platform/packages/ObjectPool.h"
#include "platform/packages/Projectile.h"
#include "platform/packages/RotorSpinner.h"
#include "platform/packages/TankDrive.h"
#include "platform/packages/ThirdPersonCharacter.h"
#include "platform/packages/ThirdPersonUserControl.h"
#include "platform/packages/WeaponController.h"
#include "platform/packages/WeaponLauncher.h"
#include "platform/packages/WeaponTrigger.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneryBuilder.h"
#include "platform/sdk/AdNetworkSimulator.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonShortcut.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ControlsRig.h"
#include "platform/ui/FadeOut.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShowWhileActive.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace engine {

// A component type added to the engine needs its header above and a line in this function. Without
// the line, the type stays unknown by name until some other code asks the registry for it.
void registerPlatformTypes() {
    // Held by reference, since registrations made on a copy would be lost when this function
    // returns.
    Registry& r = Registry::instance();
    // No statement passes a result to the next one, so a type can be added or removed without
    // touching its neighbours.
    r.typeOf<Transform>();
    r.typeOf<AdNetworkSimulator>();
    r.typeOf<AudioSource>();
    r.typeOf<AudioListener>();
    r.typeOf<Canvas>();
    r.typeOf<RectTransform>();
    r.typeOf<Text>();
    r.typeOf<Image>();
    r.typeOf<RawImage>();
    r.typeOf<Button>();
    r.typeOf<ShowWhileActive>();
    r.typeOf<Slider>();
    r.typeOf<MinimapController>();
    r.typeOf<WeaponLauncher>();
    r.typeOf<MinimapItem>();
    // The lines name classes, not headers: PoolMember, for one, has no include of its own name
    // above.
    r.typeOf<PoolMember>();
    r.typeOf<LookAtTarget>();
    r.typeOf<DamageRelay>();
    r.typeOf<Animator>();
    r.typeOf<NavMeshAgent>();
    r.typeOf<NavMeshSource>();
    r.typeOf<Rigidbody>();
    r.typeOf<BoxCollider>();
    r.typeOf<SphereCollider>();
    r.typeOf<CapsuleCollider>();
    r.typeOf<MeshCollider>();
    r.typeOf<Camera>();
    r.typeOf<MeshRenderer>();
    r.typeOf<Environment>();
    r.typeOf<SceneryBuilder>();
    r.typeOf<Projectile>();
    r.typeOf<WeaponController>();
    r.typeOf<WeaponTrigger>();
    r.typeOf<EffectProjectile>();
    r.typeOf<OnScreenJoystick>();
    r.typeOf<OnScreenButton>();
    r.typeOf<ButtonShortcut>();
    r.typeOf<ControlsRig>();
    r.typeOf<ThirdPersonCharacter>();
    r.typeOf<ThirdPersonUserControl>();
    r.typeOf<RotorSpinner>();
    r.typeOf<TankDrive>();
    r.typeOf<CarController>();
    r.typeOf<CarUserControl>();
    r.typeOf<CarPedal>();
    r.typeOf<ChaseCamera>();
    r.typeOf<ImpactEffect>();
    r.typeOf<CanvasGroup>();
    r.typeOf<FadeOut>();
    r.typeOf<ModalPanel>();
    r.typeOf<EdgePointers>();
}

}  // namespace engine
