#pragma once

namespace engine {
class World;
}

namespace content {

// The template the main menu's daily-reward calendar makes its day cells from.
inline constexpr char kDailyRewardCell[] = "DailyRewardCell";

// Templates the menu scenes' files name.
void registerMenuTemplates(engine::World& world);

}  // namespace content
