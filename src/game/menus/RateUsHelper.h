#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The star-rating prompt of the win dialog. Four or five stars open the game's store page
// and stop the prompt from coming back; fewer leave it to return at a later level.
class RateUsHelper : public engine::Component {
    MM_COMPONENT(RateUsHelper, engine::Component)

  public:
    static void describe(engine::TypeBuilder<RateUsHelper>& t);

    static constexpr int kStars = 5;
    static constexpr char kThanks[] = "Thank You For Your Co-Operation";

    std::vector<engine::Ref<engine::Button>> startButtons;  // the stars, in order
    std::string rateUsGoldStarts;                           // sprite of a filled star
    engine::Ref<engine::Text> infoText;

    // A star button's count, 1..5.
    void RateUs(int starts);
    void MoreApps(std::string url);
    // Gives stars 0..lenght the gold sprite.
    void FillStart(int lenght);
};

}  // namespace game
