/*
 * Puts a message over the game when a scene could not be built, with one button that closes it or
 * quits. showSceneErrorDialog builds its own canvas from small objects made by element and label,
 * and stops game time until the button's handler starts it again.
 */
#include "app/SceneErrorDialog.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace app {
namespace {

using engine::GameObject;
using engine::Vec2;

// The world owns the new object; the caller gets a reference for adding further components.
GameObject& element(GameObject& parent, std::string name, Vec2 position, Vec2 size) {
    GameObject& o = parent.world().createObject(std::move(name), &parent.transform());
    auto& rect = o.addComponent<engine::RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return o;
}

engine::Text& label(GameObject& parent, std::string name, std::string value, Vec2 position,
                    Vec2 size, int fontSize) {
    auto& text = element(parent, std::move(name), position, size).addComponent<engine::Text>();
    text.text = std::move(value);
    text.fontSize = fontSize;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.color = engine::Color::white();
    return text;
}

}  // namespace

void showSceneErrorDialog(engine::World& world, const engine::SceneFailure& failure,
                          AfterSceneError after) {
    // A second failure replaces the first dialog rather than stacking another.
    if (GameObject* old = world.find(kSceneErrorDialog)) world.destroy(*old);

    GameObject& root = world.createObject(kSceneErrorDialog);
    // Kept across scene loads, so loading another scene to recover does not remove the message.
    world.dontDestroyOnLoad(root);
    root.addComponent<engine::Canvas>().sortingOrder = 1000;
    auto& full = root.addComponent<engine::RectTransform>();
    // Anchors in opposite corners with no extra size stretch the root over its whole parent area.
    full.anchorMin = {0, 0};
    full.anchorMax = {1, 1};
    full.sizeDelta = {0, 0};

    GameObject& panel = element(root, "Panel", {0, 0}, {900, 420});
    panel.addComponent<engine::Image>().color = engine::Color{0.12f, 0.05f, 0.06f, 0.95f};
    label(panel, "Title", "\"" + failure.scene + "\" could not be loaded", {0, 140}, {860, 60}, 34);
    label(panel, "Reason", failure.error, {0, 20}, {860, 160}, 22);

    GameObject& ok = element(panel, "OK", {0, -140}, {220, 64});
    ok.addComponent<engine::Image>().color = engine::Color{0.15f, 0.45f, 0.85f, 1};
    auto& button = ok.addComponent<engine::Button>();
    label(ok, "Label", after == AfterSceneError::Quit ? "QUIT" : "OK", {0, 0}, {220, 64}, 26);
    // The handler tests this Ref before use, since a second failure may have destroyed the dialog
    // already.
    const engine::Ref<GameObject> dialog = &root;
    button.onClick.addListener([&world, dialog, after] {
        if (dialog) world.destroy(*dialog);
        // Without this the game would stay at the time scale of 0 set below.
        world.time().setTimeScale(1);
        if (after == AfterSceneError::Quit) world.quit();
    });
    // Only scaled time stops; the limit in runGame's loop counts unscaled time and still applies.
    world.time().setTimeScale(0);
}

}  // namespace app
