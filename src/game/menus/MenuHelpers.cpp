/*
 * Stateless helpers that test each reference before use, so a screen with an unset object skips
 * that step. For a load, the caller keeps the handle loadBehind returns and passes it to
 * showProgress repeatedly until the scene changes.
 */
#include "game/menus/MenuHelpers.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace game::menu {

void show(const ObjectRef& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->setActive(shown);
}

void showAll(const std::vector<ObjectRef>& objects, bool shown) {
    for (const ObjectRef& o : objects) show(o, shown);
}

// Both the object and its Button are tested; an object without a Button stays as it is.
void setInteractable(const ObjectRef& button, bool interactable) {
    if (engine::GameObject* o = button.get()) {
        if (auto* b = o->getComponent<engine::Button>()) b->interactable = interactable;
    }
}

void playClick(engine::Component& owner, const std::string& clip) {
    if (auto* source = owner.getComponent<engine::AudioSource>()) source->playOneShot(clip);
}

std::shared_ptr<engine::AsyncOperation> loadBehind(engine::World& world, const ObjectRef& dialog,
                                                   const std::string& scene) {
    show(dialog, true);
    return world.scenes().loadAsync(scene);
}

float loadProgress(const std::shared_ptr<engine::AsyncOperation>& load) {
    return load ? load->progress() : -1.0f;
}

bool showProgress(const engine::Ref<engine::Image>& bar,
                  const std::shared_ptr<engine::AsyncOperation>& load) {
    engine::Image* image = bar.get();
    if (!image) return false;
    // Without a load the bar's own fill is written back, so the result still reports on the bar
    // alone.
    image->setFillAmount(load ? load->progress() : image->fillAmount());
    return true;
}

bool inRange(int index, size_t size, const char* component, const std::string& what) {
    // The sign is tested before the cast, since -1 as size_t is a huge number. Level 0 in
    // SelectLevel arrives here as -1 and is refused.
    if (index >= 0 && static_cast<size_t>(index) < size) return true;
    engine::log::warn(component, what + " " + std::to_string(index) + " is outside the " +
                                     std::to_string(size) + " there are; nothing changes");
    return false;
}

}  // namespace game::menu
