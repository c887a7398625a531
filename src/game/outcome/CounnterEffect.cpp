/*
 * Runs a number in a text towards a target over `duration` seconds while a sound plays. onEnable
 * reads the target from the text itself and passes it to StartCounnterEffect, which starts the
 * CountTo routine. The score field outlives a count, so the next one sets out from where the last
 * one stood. Frames are timed unscaled, so a changed time scale does not alter the pace.
 */
#include "game/outcome/CounnterEffect.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

std::optional<int> parseDecimal(const std::string& text) {
    int value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars accepts a minus sign but no plus, so a leading plus is stepped over: "+25"
    // gives 25.
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // The whole text must be used up: "12a" gives no value, nor does an empty text, a lone "+" or
    // a number too large for int.
    if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
    return value;
}

// The difference is taken wide and the result kept between the ends, so counts between
// the far ends of int stay defined.
int lerpTruncated(int from, int to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float step = static_cast<float>(static_cast<int64_t>(to) - from) * t;
    const double value = static_cast<double>(static_cast<float>(from) + step);
    // From 10 to 20 at t = 0.25 the value is 12.5, which the cast cuts to 12.
    return static_cast<int>(std::clamp(value, static_cast<double>(std::min(from, to)),
                                       static_cast<double>(std::max(from, to))));
}

}  // namespace

void CounnterEffect::describe(engine::TypeBuilder<CounnterEffect>& t) {
    MM_FIELDS(t, duration, score, ScoreCounttext, counterSound);
    MM_OPS(t, StartCounnterEffect);
    MM_ROUTINES(t, CountTo, AnimateFinalScore);
}

void CounnterEffect::onEnable() {
    if (!ScoreCounttext) ScoreCounttext = getComponent<engine::Text>();
    if (!counterSound) counterSound = getComponent<engine::AudioSource>();
    if (counterSound) counterSound->stop();
    if (!ScoreCounttext) return;
    // A text that is not a whole number starts no count.
    if (auto value = parseDecimal(ScoreCounttext->text)) StartCounnterEffect(*value);
}

void CounnterEffect::StartCounnterEffect(int target) {
    // Two counts running at once would both write score and the text.
    stopRoutine("CountTo");
    startRoutine("CountTo", target);
}

void CounnterEffect::showScore() {
    if (ScoreCounttext) ScoreCounttext->text = std::to_string(score);
}

engine::Routine CounnterEffect::CountTo(int target) {
    if (counterSound) counterSound->play();
    // The start is fixed here because score changes in the loop; this keeps the pace even.
    const int from = score;
    float timer = 0;
    // A duration of 0 skips the loop, and with it the division, and the target appears at once.
    while (timer < duration) {
        score = lerpTruncated(from, target, timer / duration);
        showScore();
        co_await engine::nextFrame;
        timer += world().time().unscaledDeltaTime();
    }
    score = target;
    showScore();
    if (counterSound) counterSound->stop();
    if (onCounterComplete.listenerCount() > 0) onCounterComplete.invoke();
}

engine::Routine CounnterEffect::AnimateFinalScore(int target) {
    float t = 0;
    if (counterSound) counterSound->play();
    while (t < duration) {
        t += world().time().unscaledDeltaTime();
        // Each step sets out from the score just shown, unlike in CountTo. With a duration of 1
        // and frames of 0.25 s, a count from 0 to 100 shows 25, 62, 90 and 100.
        score = lerpTruncated(score, target, t / duration);
        showScore();
        co_await engine::nextFrame;
    }
    score = target;
    showScore();
    if (counterSound) counterSound->stop();
}

}  // namespace game
