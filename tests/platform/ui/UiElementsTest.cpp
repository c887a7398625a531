/*
 * Exercises the UI components one at a time in a small World, with no window, drawing or pointer
 * input. Components are driven through their own setters and also by field or operation name
 * through the reflection data, and both routes must obey the same rules. Events are checked by
 * listeners that count or record the calls, so a test can tell a value that changed silently from
 * one that was reported. Timing is driven by advancing the World by hand, which makes the fade
 * test independent of the real clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FadeOut.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

// Non-finite inputs for the setters. NaN compares false with everything, so a clamp built only
// from comparisons could let it through; the tests below expect a definite result for it instead.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Gives the address of the Component base as an untyped pointer, the form in which a field's set
// function receives its object. No pointer adjustment can happen after the cast, so it has to be
// made from Component and not from a derived type.
void* self(Component& c) {
    return static_cast<void*>(&c);
}

// Writes a field the way the console or scene data would, by name. It returns false for an unknown
// name, for a field without a set function and for a value that the setter refuses, so callers
// assert the result before they look at the component.
bool setField(Component& c, const char* name, const Value& v) {
    const FieldInfo* field = c.typeInfo().findField(name);
    return field && field->set && field->set(self(c), v);
}

}  // namespace

// The console and scene data reach these by name, so the names are the contract.
TEST(UiReflectionTest, ElementsAreReflectedUnderTheirGameNames) {
    // Each concrete type is requested once before the lookups by name, so the test does not depend
    // on what other tests have used earlier in the same process.
    auto& registry = Registry::instance();
    registry.typeOf<Canvas>();
    registry.typeOf<RectTransform>();
    registry.typeOf<Text>();
    registry.typeOf<Image>();
    registry.typeOf<RawImage>();
    registry.typeOf<Button>();
    registry.typeOf<Slider>();
    struct Case {
        const char* type;
        const char* field;
        ValueKind kind;
    };
    // Both the spelling and the kind matter here: renaming a field or changing its kind breaks
    // whatever writes it by name. Note that fillOrigin is an Int and not an Enum, while type and
    // fillMethod are Enums.
    const std::vector<Case> cases{
        {"Canvas", "sortingOrder", ValueKind::Int},
        {"Canvas", "referenceWidth", ValueKind::Int},
        {"Canvas", "referenceHeight", ValueKind::Int},
        {"RectTransform", "anchorMin", ValueKind::Vec2},
        {"RectTransform", "anchorMax", ValueKind::Vec2},
        {"RectTransform", "pivot", ValueKind::Vec2},
        {"RectTransform", "anchoredPosition", ValueKind::Vec2},
        {"RectTransform", "sizeDelta", ValueKind::Vec2},
        {"Text", "text", ValueKind::String},
        {"Text", "color", ValueKind::Color},
        {"Text", "fontSize", ValueKind::Int},
        {"Text", "alignment", ValueKind::Enum},
        {"Text", "font", ValueKind::String},
        {"Text", "raycastTarget", ValueKind::Bool},
        {"Image", "sprite", ValueKind::String},
        {"Image", "color", ValueKind::Color},
        {"Image", "fillAmount", ValueKind::Float},
        {"Image", "type", ValueKind::Enum},
        {"Image", "fillMethod", ValueKind::Enum},
        {"Image", "fillOrigin", ValueKind::Int},
        {"Image", "fillClockwise", ValueKind::Bool},
        {"Image", "preserveAspect", ValueKind::Bool},
        {"RawImage", "texture", ValueKind::String},
        {"RawImage", "color", ValueKind::Color},
        {"RawImage", "uvRect", ValueKind::Record},
        {"Button", "interactable", ValueKind::Bool},
        {"Button", "normalColor", ValueKind::Color},
        {"Button", "pressedColor", ValueKind::Color},
        {"Button", "disabledColor", ValueKind::Color},
        {"Slider", "minValue", ValueKind::Float},
        {"Slider", "maxValue", ValueKind::Float},
        {"Slider", "wholeNumbers", ValueKind::Bool},
        {"Slider", "value", ValueKind::Float},
        {"Slider", "interactable", ValueKind::Bool},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.field);
        const TypeInfo* type = registry.find(c.type);
        // A missing type or field ends the whole test, since the next line would dereference null.
        // A wrong kind is only recorded, and the remaining rows still run.
        ASSERT_NE(type, nullptr);
        const FieldInfo* field = type->findField(c.field);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->kind, c.kind);
    }
    // The lookup of Button needs no null check of its own, because the rows above have already
    // asserted that the type exists.
    const OpInfo* press = registry.find("Button")->findOp("press");
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(press->result, ValueKind::Bool);
    EXPECT_EQ(registry.find("Graphic")->create, nullptr);  // only its kinds are attached
}

TEST(UiImageTest, FillAmountIsClampedOnEveryWrite) {
    World world;
    Image& image = world.createObject("healthbar").addComponent<Image>();
    struct Case {
        float written;
        float expected;
    };
    // Values outside 0 to 1 go to the nearer end, infinities included. NaN has no nearer end and
    // is expected to become 0.
    const std::vector<Case> cases{{0.25f, 0.25f}, {-0.5f, 0.0f}, {1.5f, 1.0f},
                                  {kNaN, 0.0f},   {kInf, 1.0f},  {-kInf, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        // Starting from 0.5, which no row expects, exposes a write that is ignored: the old value
        // would remain and fail the comparison.
        image.setFillAmount(0.5f);
        image.setFillAmount(c.written);
        EXPECT_EQ(image.fillAmount(), c.expected);
        image.setFillAmount(0.5f);
        // The same write through reflection must meet the same clamp, so the reflected setter may
        // not store the raw number.
        ASSERT_TRUE(setField(image, "fillAmount", Value(c.written)));
        EXPECT_EQ(image.fillAmount(), c.expected);
    }
}

TEST(UiCanvasTest, ElementsFindTheirNearestCanvas) {
    World world;
    GameObject& hud = world.createObject("hud");
    Canvas& outer = hud.addComponent<Canvas>();
    GameObject& popup = world.createObject("popup", &hud.transform());
    Canvas& inner = popup.addComponent<Canvas>();
    Text& title = world.createObject("title", &popup.transform()).addComponent<Text>();
    Image& bar = world.createObject("bar", &hud.transform()).addComponent<Image>();
    Image& loose = world.createObject("loose").addComponent<Image>();

    // The title has two canvases above it, popup and hud, and must get the closer one. The bar
    // sits directly under hud and gets the outer one.
    EXPECT_EQ(title.canvas(), &inner);
    EXPECT_EQ(bar.canvas(), &outer);
    // The search starts at the object itself, not at its parent. An object with no canvas at or
    // above it gets null, as the loose image shows.
    EXPECT_EQ(Canvas::of(hud), &outer);
    EXPECT_EQ(loose.canvas(), nullptr);
}

TEST(UiButtonTest, PressRaisesOnClickOnlyWhileOperable) {
    struct Case {
        const char* name;
        bool interactable;
        bool enabled;
        bool objectActive;
        bool raised;
    };
    // The first row meets all three conditions and each other row breaks exactly one, so a failure
    // points at the condition that was not honoured.
    const std::vector<Case> cases{
        {"operable", true, true, true, true},
        {"not interactable", false, true, true, false},
        {"component disabled", true, false, true, false},
        {"object hidden", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        GameObject& object = world.createObject("play");
        Button& button = object.addComponent<Button>();
        int clicks = 0;
        button.onClick.addListener([&] { ++clicks; });
        button.interactable = c.interactable;
        button.setEnabled(c.enabled);
        object.setActive(c.objectActive);

        EXPECT_EQ(button.press(), c.raised);
        std::string error;
        // A refused press is still a successful call of the operation: it must return a result
        // holding false, not an empty one.
        auto result = button.typeInfo().findOp("press")->invoke(button, {}, &error);
        ASSERT_TRUE(result);
        EXPECT_EQ(formatValue(*result), c.raised ? "true" : "false");
        // The button was pressed twice, once directly and once through the operation, so an
        // operable button gives two clicks and a refused one gives none.
        EXPECT_EQ(clicks, c.raised ? 2 : 0);
    }
}

// GoogleTest builds a fresh fixture for each test, so slider and log start anew. World must stay
// declared before slider, because members are initialised in declaration order and the slider is
// created inside that world.
class UiSliderTest : public ::testing::Test {
  protected:
    World world;
    Slider& slider = world.createObject("volume").addComponent<Slider>();
    std::vector<float> changes;
    // Records the value handed to the listeners, in order, so tests can check both how often the
    // slider reports and what it reports.
    void SetUp() override {
        slider.onValueChanged.addListener([this](float v) { changes.push_back(v); });
    }
};

TEST_F(UiSliderTest, ValueStaysInRangeAndOnlyRealChangesAreReported) {
    // Raising the maximum reports nothing, as the value does not move. Then 5 is logged once, 20
    // is clamped to 10 and logged, and 30 clamps to the same 10 and stays silent.
    slider.setMaxValue(10);
    slider.setValue(5);
    slider.setValue(5);
    slider.setValue(20);
    slider.setValue(30);  // still the top of the range: no change
    slider.setValueWithoutNotify(2);
    EXPECT_EQ(slider.value(), 2.0f);
    // The write by name reports like setValue does, even after the silent change to 2, and the
    // Float field accepts an integer. NaN then becomes 0, which is a real change from 7 and is
    // logged too.
    ASSERT_TRUE(setField(slider, "value", Value(7)));
    slider.setValue(kNaN);
    EXPECT_EQ(changes, (std::vector<float>{5, 10, 7, 0}));
}

TEST_F(UiSliderTest, ValuesAreRoundedAndClampedToTheRange) {
    struct Case {
        float min, max;
        bool whole;
        float written, expected;
    };
    // Rounding comes before clamping: 12.7 becomes 13 and then 10, while 0.2 becomes 0 and then
    // 0.5, so a whole-number slider can still rest on a fractional limit. A range given as 10 to 0
    // works like 0 to 10: 5 stays and -3 goes to 0.
    const std::vector<Case> cases{
        {0, 10, true, 3.4f, 3},         {0, 10, true, 3.6f, 4}, {0, 10, true, 12.7f, 10},
        {0.5f, 2.5f, true, 0.2f, 0.5f}, {10, 0, false, 5, 5},   {10, 0, false, -3, 0},
        {-1, 1, false, -kInf, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " <- " << c.written);
        // Rounding is switched off and the range opened wide before the row's own limits are set,
        // so limits left by the previous row cannot affect this one.
        slider.setWholeNumbers(false);
        slider.setMinValue(-100);
        slider.setMaxValue(100);
        slider.setMinValue(c.min);
        slider.setMaxValue(c.max);
        slider.setWholeNumbers(c.whole);
        slider.setValue(c.written);
        EXPECT_EQ(slider.value(), c.expected);
    }
}

TEST_F(UiSliderTest, NarrowingTheRangeOrRoundingMovesTheValueAndReportsIt) {
    // The log follows from four steps: 8.5 is set, the new maximum pulls it down to 5, 2.5 is set,
    // and switching rounding on moves it to 3. A changed limit or rounding mode therefore reports
    // just as a changed value does.
    slider.setMaxValue(10);
    slider.setValue(8.5f);
    slider.setMaxValue(5);
    EXPECT_EQ(slider.value(), 5.0f);
    slider.setMaxValue(kNaN);  // ignored
    EXPECT_EQ(slider.maxValue(), 5.0f);
    slider.setValue(2.5f);
    ASSERT_TRUE(setField(slider, "wholeNumbers", Value(true)));
    EXPECT_EQ(changes, (std::vector<float>{8.5f, 5, 2.5f, 3}));
}

// A pop-up holds, fades and hides itself in real time, also while the game is paused; a
// new text or showing it again starts it over.
TEST(UiFadeOutTest, APopUpFadesAfterItsHoldAndHidesItself) {
    World world;
    GameObject& popup = world.createObject("ScorePopUp");
    Text& text = popup.addComponent<Text>();
    text.text = "+ 50";
    FadeOut& fade = popup.addComponent<FadeOut>();
    // Hold and fade together last one second. Alpha stays 1 until 0.5 s and then falls in a
    // straight line to 0 at 1 s.
    fade.holdSeconds = 0.5f;
    fade.fadeSeconds = 0.5f;
    // With the time scale at 0 scaled time stands still, so the fade passes only if it counts
    // unscaled time.
    world.time().setTimeScale(0);
    popup.setActive(false);
    popup.setActive(true);

    world.advanceSeconds(0.5f);
    EXPECT_FLOAT_EQ(fade.alpha(), 1);
    // The age is now 0.75 s, a quarter second into a half-second fade, so alpha is 1 - 0.25 / 0.5
    // = 0.5.
    world.advanceSeconds(0.25f);
    EXPECT_NEAR(fade.alpha(), 0.5f, 1e-3f);
    // The text is a plain member, so assigning it notifies nobody; the fade can notice the change
    // only when a frame runs, hence the single frame before the check.
    text.text = "+ 500";  // another reward while it fades
    world.advanceFrames(1);
    EXPECT_FLOAT_EQ(fade.alpha(), 1);
    // Counted from the restart, the pop-up is still within its second here and must be active; the
    // last 0.05 s takes it past the end. Without the restart it would have been hidden long
    // before.
    world.advanceSeconds(0.95f);
    EXPECT_TRUE(popup.activeSelf());
    world.advanceSeconds(0.05f);
    EXPECT_FALSE(popup.activeSelf());

    // Activation itself resets the fade. No frame is run before the checks, so the old
    // transparency must not linger until the next update.
    popup.setActive(true);
    EXPECT_FLOAT_EQ(fade.alpha(), 1);
    EXPECT_FLOAT_EQ(fade.age(), 0);
}
