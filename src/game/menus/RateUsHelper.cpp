/*
 * Turns a press on a star button into a thank-you text, gold stars and, for a high rating, a visit
 * to the store page. RateUs takes a count that begins at 1, while FillStart takes the index of the
 * last star to fill, so the one hands the other its count less one. The kRateUs preference stored
 * here is what oneneblecomplete reads before it offers the prompt.
 */
#include "game/menus/RateUsHelper.h"

#include "game/progress/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/Application.h"
#include "platform/sdk/Links.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

void RateUsHelper::describe(engine::TypeBuilder<RateUsHelper>& t) {
    MM_FIELDS(t, startButtons, rateUsGoldStarts, infoText);
    MM_OPS(t, RateUs, MoreApps, FillStart);
}

void RateUsHelper::RateUs(int starts) {
    if (starts < 1 || starts > kStars) {
        engine::log::warn("RateUsHelper", "a rating is 1 to 5 stars, not " +
                                              std::to_string(starts) + "; nothing done");
        return;
    }
    if (infoText) {
        infoText->color = engine::Color::green();
        infoText->text = kThanks;
    }
    engine::log::debug("RateUsHelper", std::to_string(starts - 1));
    // Four stars pass index 3, which turns buttons 0 to 3 gold.
    FillStart(starts - 1);
    if (starts > 3) {
        engine::Links::of(world()).openURL(engine::storePageUrl());
        world().prefs().setInt(keys::kRateUs, 1);
    }
    gameObject().setActive(false);
}

void RateUsHelper::MoreApps(std::string url) {
    engine::Links::of(world()).openURL(url);
}

void RateUsHelper::FillStart(int lenght) {
    if (lenght < 0 || lenght >= static_cast<int>(startButtons.size())) {
        engine::log::warn("RateUsHelper", "no star " + std::to_string(lenght) + " among " +
                                              std::to_string(startButtons.size()) +
                                              "; nothing filled");
        return;
    }
    // Stars above `lenght` keep the sprite they have; nothing here turns a gold star back.
    for (int i = 0; i <= lenght; ++i) {
        const auto& star = startButtons[static_cast<size_t>(i)];
        if (!star) continue;
        if (auto* image = star->getComponent<engine::Image>()) image->sprite = rateUsGoldStarts;
    }
}

}  // namespace game
