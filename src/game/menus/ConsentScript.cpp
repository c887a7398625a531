/*
 * Gates the next scene behind one stored flag. awake settles the two link addresses, then start
 * finds the dialog and reads kIsFirstTime; a non-zero value goes straight on to the next scene.
 * Otherwise the dialog waits for Yes or No, which both end in leave, and only Yes writes the flag.
 */
#include "game/menus/ConsentScript.h"

#include "game/menus/LinkNames.h"
#include "game/progress/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/Links.h"

namespace game {

void ConsentScript::describe(engine::TypeBuilder<ConsentScript>& t) {
    MM_FIELDS(t, nextSceneIndex, PrivacyPolicyLink, TermConditionsLink, dialog);
    MM_OPS(t, Yes, No, openPrivacyPolicy, openTermPolicy);
}

void ConsentScript::awake() {
    engine::Links& links = engine::Links::of(world());
    if (PrivacyPolicyLink.empty()) PrivacyPolicyLink = links.address(links::kPrivacyPolicy);
    if (TermConditionsLink.empty()) TermConditionsLink = links.address(links::kTermsAndConditions);
}

void ConsentScript::start() {
    engine::Analytics::of(world()).initialize();
    engine::Transform& self = transform();
    if (self.childCount() > 0) {
        dialog = &self.child(0).gameObject();
    } else {
        engine::log::warn("ConsentScript", "no dialog: " + name() + " has no child");
    }
    // Non-zero means the player has already accepted. No is reused here because it leaves without
    // writing to the store.
    if (world().prefs().getInt(keys::kIsFirstTime) != 0) {
        No();
    } else if (dialog) {
        dialog->setActive(true);
    }
}

void ConsentScript::Yes() {
    world().prefs().setInt(keys::kIsFirstTime, 1);
    leave();
}

// Declining stores nothing: the dialog comes back at the next launch.
void ConsentScript::No() {
    leave();
}

void ConsentScript::leave() {
    // The dialog is null when the object has no child, so it is checked before it is hidden.
    if (dialog) dialog->setActive(false);
    world().scenes().load(nextSceneIndex);
}

void ConsentScript::openPrivacyPolicy() {
    engine::Links::of(world()).openURL(PrivacyPolicyLink);
}

void ConsentScript::openTermPolicy() {
    engine::Links::of(world()).openURL(TermConditionsLink);
}

}  // namespace game
