/*
 * Keeps one set of UI objects for simulated adverts and toasts, built once and then repainted,
 * moved, shown or hidden. install makes one overlay per world and hooks sync into the world's
 * update. sync reads the network's current state, passes it to the banner strips and the
 * full-screen advert, then fills the toast rows. A key remembered for each strip and for the full
 * screen tells when a creative must be repainted, while positions and the countdown are set on
 * each sync. Input goes the other way: buttons call Click or Close on the network, and a later
 * sync shows the result.
 */
#include "app/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/sdk/AdNetworkSimulator.h"
#include "platform/sdk/Toasts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// The networks' standard 320 x 50 banner at the density of a 720-line screen: it leaves the
// corner buttons of the menus clear.
constexpr Vec2 kBannerSize{448, 70};

// Anchor points are fractions of the parent, 0 at the left or bottom and 1 at the right or top.
// Where min and max differ, the element stretches with its parent.
struct Anchor {
    Vec2 min;
    Vec2 max;
    Vec2 pivot;
};
constexpr Anchor kCentre{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
constexpr Anchor kStretch{{0, 0}, {1, 1}, {0.5f, 0.5f}};
constexpr Anchor kTop{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}};
constexpr Anchor kBottom{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}};
constexpr Anchor kTopLeft{{0, 1}, {0, 1}, {0, 1}};
constexpr Anchor kTopRight{{1, 1}, {1, 1}, {1, 1}};
constexpr Anchor kLeft{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}};
constexpr Anchor kRight{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}};

// Adds a child with its rectangle set. With a single anchor point, size is the element's own; with
// kStretch it is added to the parent's, so {} fills the parent and {-24, 0} leaves it 24 units
// narrower.
GameObject& element(GameObject& parent, std::string name, const Anchor& a, Vec2 position,
                    Vec2 size) {
    GameObject& o = parent.world().createObject(std::move(name), &parent.transform());
    auto& rect = o.addComponent<engine::RectTransform>();
    rect.anchorMin = a.min;
    rect.anchorMax = a.max;
    rect.pivot = a.pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return o;
}

engine::Image& image(GameObject& o, Color color, std::string sprite = {}) {
    auto& i = o.addComponent<engine::Image>();
    i.color = color;
    i.sprite = std::move(sprite);
    return i;
}

engine::Text& text(GameObject& o, std::string value, int size,
                   engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                   Color color = Color::white()) {
    auto& t = o.addComponent<engine::Text>();
    t.text = std::move(value);
    t.fontSize = size;
    t.alignment = align;
    t.color = color;
    // Labels lie over their buttons and must not take the pointer from the image behind.
    t.raycastTarget = false;
    return t;
}

// The result is opaque whatever the alpha of c. The clamp matters for factors above 1: 0.8 times
// 1.35 would be 1.08 and is held at 1.
Color shade(Color c, float f) {
    return {std::clamp(c.r * f, 0.0f, 1.0f), std::clamp(c.g * f, 0.0f, 1.0f),
            std::clamp(c.b * f, 0.0f, 1.0f), 1};
}

// Where a banner of `position` sits. Banners at one position overlap, the latest on top, as
// banner views placed at the same spot do: a second banner never pushes further into the
// screen's controls.
Anchor bannerAnchor(const std::string& position) {
    if (position == "Top") return kTop;
    if (position == "TopLeft") return kTopLeft;
    if (position == "TopRight") return kTopRight;
    if (position == "BottomLeft") return {{0, 0}, {0, 0}, {0, 0}};
    if (position == "BottomRight") return {{1, 0}, {1, 0}, {1, 0}};
    if (position == "Center") return kCentre;
    // Also the fallback for a position name that matches none of the above.
    return kBottom;
}

// Does nothing for an object that is gone or already in the wanted state, so sync can call it
// every frame without activating anything twice.
void setActive(const engine::Ref<GameObject>& o, bool active) {
    if (GameObject* g = o.get(); g && g->activeSelf() != active) g->setActive(active);
}

// The world owns the overlay through this slot, whose presence also marks that the world already
// has one.
struct OverlaySlot {
    std::unique_ptr<AdOverlay> overlay;
};

}  // namespace

AdOverlay& AdOverlay::install(engine::World& world) {
    // Without this return a second call would add another canvas and another update hook.
    if (auto* slot = world.service<OverlaySlot>()) return *slot->overlay;
    auto& slot = world.setService(std::make_unique<OverlaySlot>());
    slot.overlay = std::make_unique<AdOverlay>(world);
    AdOverlay* overlay = slot.overlay.get();
    // The hook holds a plain pointer, valid as long as the slot stays the world's service and
    // keeps the overlay alive.
    world.hooks().update.push_back([overlay] { overlay->sync(); });
    return *overlay;
}

AdOverlay::AdOverlay(engine::World& world) : world_(world) {
    engine::AdNetworkSimulator::of(world).playerCloses = true;
    build();
}

// Strips, full-screen advert and toasts are made in this order because later siblings draw over
// earlier ones: toasts stay readable on top of an advert.
void AdOverlay::build() {
    GameObject& root = world_.scenes().persistent().createObject("AdOverlay");
    root.addComponent<engine::Canvas>().sortingOrder = kSortingOrder;
    auto& rect = root.addComponent<engine::RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    canvas_ = &root;
    for (int i = 0; i < kMaxBanners; ++i) strips_.push_back(buildStrip(i));
    buildFullScreen();
    // Rows start at 28 and step by 52, so toasts 44 high leave gaps of 8.
    for (size_t i = 0; i < engine::Toasts::kMaxShown; ++i) {
        GameObject& toast = element(root, "Toast" + std::to_string(i), kBottom,
                                    {0, 28.0f + 52.0f * static_cast<float>(i)}, {600, 44});
        image(toast, {0.3f, 0.3f, 0.34f, 0.94f}).raycastTarget = false;
        text(element(toast, "Text", kStretch, {}, {-24, 0}), "", 22);
        toast.setActive(false);
        toasts_.emplace_back(&toast);
    }
}

// Returns a hidden strip for syncBanners to fill. Across its 448 units the icon takes 22 to 72,
// the headline 82 to 332 and the button 334 to 438, so widening one part means moving its
// neighbours.
AdOverlay::Strip AdOverlay::buildStrip(int index) {
    GameObject& strip =
        element(*canvas_, "Banner" + std::to_string(index), kBottom, {}, kBannerSize);
    Strip s;
    s.root = &strip;
    s.back = &image(strip, {0.2f, 0.2f, 0.25f, 1});
    text(element(strip, "Badge", kTopLeft, {6, -2}, {40, 22}), "Ad", 16,
         engine::TextAnchor::UpperLeft, {1, 0.85f, 0.3f, 1});
    s.icon = &image(element(strip, "Icon", kLeft, {22, 0}, {50, 50}), Color::white());
    s.headline = &text(element(strip, "Headline", kLeft, {82, 0}, {250, 56}), "", 18,
                       engine::TextAnchor::MiddleLeft);
    GameObject& action = element(strip, "Action", kRight, {-10, 0}, {104, 46});
    image(action, Color::white());
    // The network is looked up at the press, not captured, so the button does nothing in a world
    // that has no simulator.
    action.addComponent<engine::Button>().onClick.addListener([&world = world_] {
        if (auto* network = engine::AdNetworkSimulator::current(world)) network->Click();
    });
    s.action = &text(element(action, "Label", kStretch, {}, {}), "", 16,
                     engine::TextAnchor::MiddleCenter, {0.1f, 0.1f, 0.1f, 1});
    strip.setActive(false);
    return s;
}

// Builds the page hidden, with the advert's texts empty until paintCreative and syncFullScreen
// fill them. Those two reach the parts through the refs stored here, except for the buildings,
// which are found by name.
void AdOverlay::buildFullScreen() {
    GameObject& full = element(*canvas_, "FullScreen", kStretch, {}, {});
    full_ = &full;
    fullBack_ = &image(full, {0.1f, 0.2f, 0.5f, 1});  // keeps pointers off the game beneath
    fullBadge_ = &text(element(full, "Badge", kTopLeft, {28, -20}, {420, 40}), "", 26,
                       engine::TextAnchor::UpperLeft, {1, 0.85f, 0.3f, 1});
    fullHeadline_ = &text(element(full, "Headline", kTop, {0, -80}, {1100, 80}), "", 54);
    fullBody_ = &text(element(full, "Body", kTop, {0, -160}, {1100, 50}), "", 30);
    fullIcon_ = &image(element(full, "Picture", kCentre, {-300, -10}, {300, 300}), Color::white());

    // A level: a row of buildings on the ground under a sun, coloured by the advert.
    GameObject& skyline = element(full, "Level", kCentre, {250, -20}, {520, 300});
    skyline_ = &skyline;
    image(element(skyline, "Sun", {{1, 1}, {1, 1}, {1, 1}}, {-20, -10}, {80, 80}),
          {1, 0.85f, 0.35f, 1}, "circle");
    // Seven buildings 60 wide at steps of 72: the last spans 442 to 502 of the level's 520. They
    // start at height 40, the top of the ground.
    for (int i = 0; i < 7; ++i) {
        GameObject& b = element(skyline, "Building" + std::to_string(i), {{0, 0}, {0, 0}, {0, 0}},
                                {10.0f + 72.0f * static_cast<float>(i), 40}, {60, 100});
        image(b, Color::white());
    }
    image(element(skyline, "Ground", {{0, 0}, {1, 0}, {0.5f, 0}}, {}, {0, 40}),
          {0.1f, 0.1f, 0.1f, 1});

    GameObject& action = element(full, "Action", kBottom, {0, 110}, {340, 86});
    image(action, Color::white());
    action.addComponent<engine::Button>().onClick.addListener([&world = world_] {
        if (auto* network = engine::AdNetworkSimulator::current(world)) network->Click();
    });
    fullAction_ = &text(element(action, "Label", kStretch, {}, {}), "", 34,
                        engine::TextAnchor::MiddleCenter, {0.1f, 0.1f, 0.1f, 1});

    // Shares its place in the corner with the close button: syncFullScreen shows the dial only
    // before the advert ends and the button only after.
    GameObject& dial = element(full, "Countdown", kTopRight, {-24, -20}, {72, 72});
    image(dial, {0, 0, 0, 0.6f}, "circle").raycastTarget = false;
    countdown_ = &text(element(dial, "Seconds", kStretch, {}, {}), "", 34);
    countdownDial_ = &dial;

    GameObject& close = element(full, "Close", kTopRight, {-24, -20}, {72, 72});
    image(close, Color::white(), "close");
    close_ = &close.addComponent<engine::Button>();
    close_->onClick.addListener([&world = world_] {
        if (auto* network = engine::AdNetworkSimulator::current(world)) network->Close();
    });

    GameObject& skip = element(full, "Skip", kTopRight, {-110, -28}, {200, 56});
    image(skip, {0, 0, 0, 0.55f});
    skip_ = &skip.addComponent<engine::Button>();
    skip_->onClick.addListener([&world = world_] {
        if (auto* network = engine::AdNetworkSimulator::current(world)) network->Close();
    });
    text(element(skip, "Label", kStretch, {}, {}), "SKIP VIDEO", 22);

    GameObject& progress = element(full, "Progress", kBottom, {0, 36}, {1000, 14});
    image(progress, {0, 0, 0, 0.5f});
    progressFill_ = &image(element(progress, "Fill", kStretch, {}, {}), {1, 0.85f, 0.3f, 1});
    // A filled image draws just a share of itself, so progress changes the fill amount and the
    // rectangle stays as it is.
    progressFill_->type = engine::ImageType::Filled;
    progressFill_->fillMethod = engine::FillMethod::Horizontal;
    progressText_ = &text(element(progress, "Text", kBottom, {0, 20}, {600, 36}), "", 24);
    progress_ = &progress;
    full.setActive(false);
}

// With no canvas or no simulator this returns early and leaves the UI as it stands.
void AdOverlay::sync() {
    if (!canvas_) return;
    engine::AdNetworkSimulator* network = engine::AdNetworkSimulator::current(world_);
    if (!network) return;
    syncBanners(*network);
    syncFullScreen(*network);
    syncToasts();
}

// Deals out strips in the order of the network's screen list. If the first of two banners goes,
// the second moves to strip 0, where the differing key causes a repaint.
void AdOverlay::syncBanners(engine::AdNetworkSimulator& network) {
    size_t used = 0;
    for (const auto& item : network.screen()) {
        // Banners beyond the kMaxBanners strips are not drawn.
        if (item.fullScreen || used >= strips_.size()) continue;
        Strip& s = strips_[used++];
        const Anchor a = bannerAnchor(item.position);
        auto* rect = s.root->getComponent<engine::RectTransform>();
        rect->anchorMin = a.min;
        rect->anchorMax = a.max;
        rect->pivot = a.pivot;
        // Each banner anchor has its pivot at the same point, so a zero offset sets the strip
        // flush with its edge or corner. This is outside the key check, so a banner can move
        // without a new key.
        rect->anchoredPosition = {};
        if (s.key != item.key) {
            s.key = item.key;
            const engine::HouseAd& ad = network.houseAd(item.creative);
            s.back->color = shade(ad.color, 0.85f);
            s.icon->sprite = ad.icon;
            s.headline->text = ad.headline;
            s.action->text = ad.callToAction;
        }
        setActive(s.root, true);
    }
    for (size_t i = used; i < strips_.size(); ++i) {
        // Forgetting the key makes the strip repaint at its next use, even for the same banner.
        strips_[i].key = 0;
        setActive(strips_[i].root, false);
    }
}

// Sets what depends on the creative alone. Called when the key changes, which spares each frame
// the hash and the walk over the children.
void AdOverlay::paintCreative(const engine::HouseAd& ad, const char* network) {
    fullBack_->color = shade(ad.color, 0.8f);
    fullBadge_->text = std::string("Ad  |  ") + network;
    fullHeadline_->text = ad.headline;
    fullBody_->text = ad.body;
    fullIcon_->sprite = ad.icon;
    fullAction_->text = ad.callToAction;
    // Building heights from the headline, so each advert has its own level.
    unsigned hash = 2166136261u;
    // FNV-1a over the bytes, so the same headline gives the same skyline in each run. The cast
    // keeps bytes above 127 from being sign-extended where char is signed.
    for (char c : ad.headline) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    int i = 0;
    // The true includes inactive objects: at the first paint the page is still hidden.
    for (engine::Image* b : skyline_->getComponentsInChildren<engine::Image>(true)) {
        // The sun and the ground keep their own size and colour.
        if (b->gameObject().name().rfind("Building", 0) != 0) continue;
        // Each building reads the hash three bits further up, and the remainder by 7 picks a
        // height from 70 to 238: a remainder of 3 gives 154. Standing on the ground's 40, the
        // tallest reaches 278 of the level's 300.
        const float height = 70.0f + static_cast<float>((hash >> (i * 3)) % 7) * 28.0f;
        b->gameObject().getComponent<engine::RectTransform>()->sizeDelta = {60, height};
        b->color = shade(ad.color, i % 2 ? 1.35f : 1.15f);
        ++i;
    }
}

void AdOverlay::syncFullScreen(engine::AdNetworkSimulator& network) {
    const auto* item = network.fullScreenItem();
    // Keys and pad reach the advert's buttons while it covers the screen; a banner alone
    // leaves them to the screen beneath.
    canvas_->getComponent<engine::Canvas>()->navigable = item != nullptr;
    if (!item) {
        fullKey_ = 0;
        setActive(full_, false);
        return;
    }
    if (fullKey_ != item->key) {
        fullKey_ = item->key;
        const bool vanta = item->label.rfind("vanta", 0) == 0;
        paintCreative(network.houseAd(item->creative), vanta ? "Vanta video" : "Admob");
    }
    // Unscaled time, so slowing or stopping the game's time does not hold up the advert.
    const double now = world_.time().unscaledTimePrecise();
    const double left = std::max(0.0, item->endsAt - now);
    // The lower bound keeps the division below defined for an advert of no length.
    const double length = std::max(1e-6, item->endsAt - item->shownAt);
    // Rounds up, so 4.2 seconds left reads 5 and 0 appears only at the end. The small subtraction
    // keeps 4.0000001 from reading 5.
    countdown_->text = std::to_string(static_cast<int>(std::ceil(left - 1e-6)));
    // While running, a plain advert shows the dial and a rewarded one shows skip and progress.
    // Once ended, both show the close button, and the rewarded one keeps its bar.
    setActive(countdownDial_, !item->ended && !item->rewarded);
    setActive(close_->gameObject(), item->ended);
    setActive(skip_->gameObject(), item->rewarded && !item->ended);
    setActive(progress_, item->rewarded);
    if (item->rewarded) {
        // With 12 of 30 seconds left the bar is 0.6 full.
        progressFill_->setFillAmount(static_cast<float>(1.0 - left / length));
        progressText_->text =
            item->ended
                ? "Reward earned"
                : "Reward in " + std::to_string(static_cast<int>(std::ceil(left - 1e-6))) + " s";
    }
    setActive(full_, true);
}

void AdOverlay::syncToasts() {
    const std::vector<engine::Toasts::Toast> shown = engine::Toasts::of(world_).current();
    for (size_t i = 0; i < toasts_.size(); ++i) {
        // The newest at the bottom.
        const bool used = i < shown.size();
        if (used) {
            // Row 0 is the lowest and the newest toast is last in the list, so the list is read
            // backwards: of three toasts, row 0 gets index 2.
            const engine::Toasts::Toast& t = shown[shown.size() - 1 - i];
            GameObject& toast = *toasts_[i];
            // The width is estimated from the byte count, not measured: 20 bytes give 270, and
            // from 101 bytes the cap of 1200 holds.
            toast.getComponent<engine::RectTransform>()->sizeDelta = {
                std::min(1200.0f, 40.0f + 11.5f * static_cast<float>(t.text.size())), 44};
            toast.getComponentInChildren<engine::Text>(true)->text = t.text;
        }
        setActive(toasts_[i], used);
    }
}

}  // namespace app
