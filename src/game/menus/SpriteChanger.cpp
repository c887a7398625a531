#include "game/menus/SpriteChanger.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void SpriteChanger::describe(engine::TypeBuilder<SpriteChanger>& t) {
    MM_FIELDS(t, sprites, mat, last, previous);
    MM_OPS(t, SelectRandomEffect);
}

void SpriteChanger::SelectRandomEffect() {
    const int count = static_cast<int>(sprites.size());
    if (count < 2) {
        engine::log::warn("SpriteChanger", name() +
                                               " needs at least two textures to change "
                                               "between; it has " +
                                               std::to_string(count));
        return;
    }
    // The textures not used in this round, and not the one shown now. Drawing among them
    // is the same as drawing until one fits, without looping on a history edited by hand.
    std::vector<int> candidates;
    auto collect = [&] {
        candidates.clear();
        for (int i = 0; i < count; ++i) {
            if (i != last && std::find(previous.begin(), previous.end(), i) == previous.end()) {
                candidates.push_back(i);
            }
        }
    };
    if (static_cast<int>(previous.size()) >= count) previous.clear();
    collect();
    if (candidates.empty()) {
        previous.clear();
        collect();
    }
    const int index = candidates[static_cast<size_t>(
        world().random().range(0, static_cast<int>(candidates.size())))];
    previous.push_back(index);
    last = index;
    if (mat) mat->texture = sprites[static_cast<size_t>(index)];
}

}  // namespace game
