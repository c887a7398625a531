#include "platform/PlatformTypes.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "platform/packages/MinimapController.h"
#include "platform/packages/WeaponLauncher.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace engine {

void registerPlatformTypes() {
    Registry& r = Registry::instance();
    r.typeOf<Transform>();
    r.typeOf<AudioSource>();
    r.typeOf<AudioListener>();
    r.typeOf<Canvas>();
    r.typeOf<RectTransform>();
    r.typeOf<Text>();
    r.typeOf<Image>();
    r.typeOf<RawImage>();
    r.typeOf<Button>();
    r.typeOf<Slider>();
    r.typeOf<MinimapController>();
    r.typeOf<WeaponLauncher>();
}

}  // namespace engine
