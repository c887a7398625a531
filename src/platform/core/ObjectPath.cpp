/*
 * Turns an object's place in the hierarchy into text and walks such text back to the object.
 * Writing climbs by recursion to the root and ranks same-named siblings; reading splits at slashes
 * and counts through the same sibling order. A stored path therefore holds as long as the names
 * and the order of siblings do.
 */
#include "platform/core/ObjectPath.h"

#include <charconv>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {
namespace {

// `object`'s name with its rank among same-named siblings (`siblings` in order).
std::string segment(const GameObject& object, const std::vector<GameObject*>& siblings) {
    // Counts namesakes up to and including the object: the second "Button" gives "Button#2", the
    // first keeps its bare name.
    int rank = 0;
    for (const GameObject* o : siblings) {
        if (o->name() == object.name()) ++rank;
        if (o == &object) break;
    }
    return rank > 1 ? object.name() + "#" + std::to_string(rank) : object.name();
}

std::vector<GameObject*> childrenOf(const Transform& t) {
    std::vector<GameObject*> out;
    for (int i = 0; i < t.childCount(); ++i) out.push_back(&t.child(i).gameObject());
    return out;
}

GameObject* pick(const std::vector<GameObject*>& candidates, std::string_view part) {
    std::string_view name = part;
    int rank = 1;
    // Only a wholly numeric suffix above 1 is a rank: "Door#3" seeks the third "Door", while
    // "Door#1" and "Door#x" stay whole names.
    if (const size_t hash = part.rfind('#'); hash != std::string_view::npos) {
        int k = 0;
        const char* end = part.data() + part.size();
        auto [ptr, ec] = std::from_chars(part.data() + hash + 1, end, k);
        if (ec == std::errc() && ptr == end && k > 1) {
            name = part.substr(0, hash);
            rank = k;
        }
    }
    for (GameObject* o : candidates) {
        if (o->name() == name && --rank == 0) return o;
    }
    // A name that itself ends in "#k".
    for (GameObject* o : candidates) {
        if (o->name() == part) return o;
    }
    return nullptr;
}

}  // namespace

std::string objectPath(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    if (!parent) return segment(object, object.scene().roots());
    return objectPath(parent->gameObject()) + "/" + segment(object, childrenOf(*parent));
}

InputEvent controlEvent(const Component& control, std::string action) {
    return {InputEvent::Kind::Control, control.typeName() + "@" + objectPath(control.gameObject()),
            std::move(action), 0};
}

GameObject* findObjectAtPath(World& world, std::string_view path) {
    for (const Scene* scene : {&world.scenes().active(), &world.scenes().persistent()}) {
        std::vector<GameObject*> level = scene->roots();
        GameObject* found = nullptr;
        std::string_view rest = path;
        while (true) {
            const size_t slash = rest.find('/');
            // Without a slash, substr(0, npos) takes all that is left, so the last segment goes
            // through the same call before the loop ends.
            found = pick(level, rest.substr(0, slash));
            if (!found || slash == std::string_view::npos) break;
            level = childrenOf(found->transform());
            rest = rest.substr(slash + 1);
        }
        if (found) return found;
    }
    return nullptr;
}

}  // namespace engine
