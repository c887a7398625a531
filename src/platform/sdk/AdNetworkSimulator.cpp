/*
 * Plays the part of ad networks inside the frame loop: requests are queued with a due time,
 * adverts are kept as a list of screen items, and events go to a journal. A per-world slot holds
 * the simulator, and one update hook calls tick through it. tick first ends a full-screen advert
 * whose time is up, then fires the queued callbacks that are due. A full-screen advert lives in
 * two places, its item in screen_ and its callbacks in fullScreen_, which openFullScreen fills and
 * closeFullScreen clears together. Banners likewise pair a screen item with a click handler under
 * the same key.
 */
#include "platform/sdk/AdNetworkSimulator.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/sdk/JsonLines.h"

namespace engine {
namespace {

// The world's simulator, so `of` finds it without a search, and the frame-loop hook that
// drives it, installed once per world.
struct SimulatorSlot {
    Ref<AdNetworkSimulator> simulator;
    // Set by onDestroy and read by current, which then stops making a new simulator; a direct call
    // to of still makes one and clears the flag.
    bool gone = false;  // it existed and was destroyed: not made again
};

std::string trimmed(std::string_view s) {
    const size_t begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return {};
    const size_t end = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(begin, end - begin + 1));
}

AdNetworkSimulator& create(World& world) {
    auto* slot = world.service<SimulatorSlot>();
    if (!slot) {
        slot = &world.setService(std::make_unique<SimulatorSlot>());
        // The hook is added only along with the slot, so a simulator made later reuses it and tick
        // still runs once per update. It goes through the slot rather than holding the simulator,
        // which may have been destroyed by then.
        world.hooks().update.push_back([slot] {
            if (AdNetworkSimulator* s = slot->simulator.get()) s->tick();
        });
    }
    GameObject& object = world.scenes().persistent().createObject("AdNetworkSimulator");
    auto& simulator = object.addComponent<AdNetworkSimulator>();
    slot->simulator = &simulator;
    return simulator;
}

}  // namespace

// loadSettings looks entries up in the type's field information, so a setting left out here would
// be reported there as unknown.
void AdNetworkSimulator::describe(TypeBuilder<AdNetworkSimulator>& t) {
    MM_FIELDS(t, reachable, loadLatency, noFill, showSeconds, failShow, duplicateCallbacks,
              vantaSupported);
    t.readOnly<std::string>("onScreen", [](const AdNetworkSimulator& s) { return s.onScreen(); });
    MM_OPS(t, Close, Click);
}

AdNetworkSimulator& AdNetworkSimulator::of(World& world) {
    if (auto* slot = world.service<SimulatorSlot>()) {
        if (AdNetworkSimulator* s = slot->simulator.get()) return *s;
        slot->gone = false;
    }
    return create(world);
}

AdNetworkSimulator* AdNetworkSimulator::current(World& world) {
    auto* slot = world.service<SimulatorSlot>();
    // Returning the handle's target instead of calling of keeps late calls from creating a new
    // object after the simulator was destroyed.
    if (slot && slot->gone) return slot->simulator.get();
    return &of(world);
}

void AdNetworkSimulator::onDestroy() {
    // The identity check keeps a second instance of the component from marking the slot's own
    // simulator as gone.
    if (auto* slot = world().service<SimulatorSlot>(); slot && slot->simulator.get() == this) {
        slot->gone = true;
    }
}

AdNetworkSimulator& AdNetworkSimulator::install(World& world) {
    // An existing simulator is reused, so entries the file leaves out keep whatever values it has
    // at that moment.
    AdNetworkSimulator& simulator = of(world);
    if (!world.dataDirectory().empty())
        simulator.loadSettings(world.dataDirectory() / kSettingsFile);
    return simulator;
}

void AdNetworkSimulator::loadSettings(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return;  // no file: every default
    std::stringstream text;
    text << in.rdbuf();
    const std::string where = file.string();
    // With exceptions turned off, malformed text gives a discarded value, which is handled
    // together with valid JSON that is not an object.
    nlohmann::json settings = nlohmann::json::parse(text.str(), nullptr, false);
    if (settings.is_discarded() || !settings.is_object()) {
        log::warn(kTag, where + ": not a JSON object; every setting keeps its default");
        return;
    }
    // Entries are judged one by one: a bad one is logged and skipped, and the others still apply.
    for (const auto& [name, value] : settings.items()) {
        const FieldInfo* field = typeInfo().findField(name);
        auto problem = [&](const std::string& what) {
            log::warn(kTag, where + ": entry \"" + name + "\": " + what + "; default kept");
        };
        if (!field) {
            problem("no such setting");
            continue;
        }
        if (!field->set) {
            problem("read-only");
            continue;
        }
        Value v;
        if (field->kind == ValueKind::Bool && value.is_boolean()) {
            v = value.get<bool>();
        } else if (field->kind == ValueKind::Float && value.is_number()) {
            const float f = value.get<float>();
            // A number that fits a double can still be too large for a float: 1e300 becomes
            // infinite here and is refused.
            if (!std::isfinite(f) || f < 0) {
                problem("must be a number of seconds, 0 or more");
                continue;
            }
            v = f;
        } else if (field->kind == ValueKind::String && value.is_string()) {
            v = value.get<std::string>();
        } else {
            problem(std::string("expected ") +
                    (field->kind == ValueKind::Bool    ? "true or false"
                     : field->kind == ValueKind::Float ? "a number"
                                                       : "a string") +
                    ", found " + value.dump());
            continue;
        }
        field->set(this, v);
    }
}

double AdNetworkSimulator::now() const {
    return world().time().unscaledTimePrecise();
}

std::filesystem::path AdNetworkSimulator::journalPath() const {
    const auto& dir = world().dataDirectory();
    return dir.empty() ? std::filesystem::path() : dir / kJournalFile;
}

void AdNetworkSimulator::record(std::string_view network, std::string_view kind,
                                std::string_view event, std::string_view id,
                                std::string_view detail) {
    // The one entry feeds the log line, the JSON line and the in-memory journal, so all three
    // agree. It is moved into journal_ last because the steps before still read it.
    JournalEntry e{now(),           std::string(network), std::string(kind), std::string(event),
                   std::string(id), std::string(detail)};
    std::string line = e.network + " " + e.kind + " " + e.event;
    if (!e.id.empty()) line += " " + e.id;
    if (!e.detail.empty()) line += " (" + e.detail + ")";
    log::info(kTag, line);

    nlohmann::ordered_json json;
    json["time"] = e.time;
    json["network"] = e.network;
    json["kind"] = e.kind;
    json["event"] = e.event;
    json["id"] = e.id;
    json["detail"] = e.detail;
    if (const auto path = journalPath(); !path.empty()) {
        appendJsonLine(path, json, kTag, "journal entry");
    }
    journal_.push_back(std::move(e));
}

void AdNetworkSimulator::schedule(double delay, std::function<void()> fire) {
    // A negative delay counts as 0. The rising order number lets tick keep request order among
    // callbacks with equal due times.
    pending_.push_back({now() + std::max(0.0, delay), ++order_, std::move(fire)});
}

bool AdNetworkSimulator::noFillMatches(std::string_view id) const {
    const std::string wanted = trimmed(id);
    std::stringstream list(noFill);
    for (std::string item; std::getline(list, item, ',');) {
        item = trimmed(item);
        // Blank items are skipped, so a trailing comma as in "b1, i0," does not match an empty id.
        if (item == "*" || (!item.empty() && item == wanted)) return true;
    }
    return false;
}

std::optional<std::string> AdNetworkSimulator::loadFailure(std::string_view id) const {
    // Reachability is tested first, so an unreachable network hides a no-fill match.
    if (!reachable) return "Network error: no connection";
    if (noFillMatches(id)) return "No fill";
    return std::nullopt;
}

int AdNetworkSimulator::nextCreative() {
    // Three adverts give 0, 1, 2, 0 and so on. The minimum of 1 avoids a division by zero when the
    // list is empty.
    return creatives_++ % static_cast<int>(std::max<size_t>(1, houseAds.size()));
}

const HouseAd& AdNetworkSimulator::houseAd(int creative) const {
    static const HouseAd fallback{"Advertisement", "", "", "Open", "", {0.2f, 0.2f, 0.25f, 1}};
    if (houseAds.empty()) return fallback;
    return houseAds[static_cast<size_t>(creative) % houseAds.size()];
}

std::string AdNetworkSimulator::onScreen() const {
    std::string out;
    for (const ScreenItem& item : screen_) out += (out.empty() ? "" : ", ") + item.label;
    return out;
}

void AdNetworkSimulator::showBanner(uint64_t key, std::string label, std::string position,
                                    int creative, std::function<void()> onClick) {
    for (const ScreenItem& item : screen_) {
        // A banner already on screen is left as it is: the new label, position and click handler
        // are dropped. To change them, remove the key first.
        if (item.key == key) return;
    }
    bannerClicks_.emplace_back(key, std::move(onClick));
    ScreenItem item;
    item.key = key;
    item.label = std::move(label);
    item.position = std::move(position);
    item.creative = creative;
    item.shownAt = now();
    screen_.push_back(std::move(item));
}

void AdNetworkSimulator::removeFromScreen(uint64_t key) {
    std::erase_if(screen_, [key](const ScreenItem& item) { return item.key == key; });
    std::erase_if(bannerClicks_, [key](const auto& click) { return click.first == key; });
}

const AdNetworkSimulator::ScreenItem* AdNetworkSimulator::fullScreenItem() const {
    for (const ScreenItem& item : screen_) {
        if (item.fullScreen) return &item;
    }
    return nullptr;
}

bool AdNetworkSimulator::openFullScreen(FullScreenAd ad) {
    if (fullScreenShown()) return false;
    ScreenItem item;
    item.key = newKey();
    item.label = ad.label;
    item.fullScreen = true;
    item.rewarded = ad.rewarded;
    item.creative = ad.creative;
    item.shownAt = now();
    // The end is fixed at opening: shown at 12 with showSeconds 5, it ends at 17 even if the
    // setting changes meanwhile. A negative length counts as 0.
    item.endsAt = item.shownAt + std::max(0.0f, showSeconds);
    screen_.push_back(std::move(item));
    fullScreen_ = std::move(ad);
    return true;
}

void AdNetworkSimulator::closeFullScreen(bool byPlayer) {
    const ScreenItem* item = fullScreenItem();
    if (!item || !fullScreen_) return;
    // Read before removeFromScreen, which erases the element that item points to.
    const bool ended = item->ended;
    removeFromScreen(item->key);
    // The advert is moved out and cleared before onClose runs, so that callback can open the next
    // full-screen advert at once.
    FullScreenAd ad = std::move(*fullScreen_);
    fullScreen_.reset();
    if (byPlayer && !ended) log::info(kTag, ad.label + " closed before its end");
    if (ad.onClose) ad.onClose(ended);
}

void AdNetworkSimulator::Close() {
    if (!fullScreenShown()) {
        log::info(kTag, "Close: no full-screen advert is shown");
        return;
    }
    closeFullScreen(true);
}

void AdNetworkSimulator::Click() {
    if (fullScreen_) {
        log::info(kTag, "the player clicks " + fullScreenItem()->label);
        if (fullScreen_->onClick) fullScreen_->onClick();
        return;
    }
    if (bannerClicks_.empty()) {
        log::info(kTag, "Click: no advert is shown");
        return;
    }
    // This copies the handler, so it stays alive if the click callback removes its own banner from
    // bannerClicks_.
    const auto [key, onClick] = bannerClicks_.front();
    for (const ScreenItem& item : screen_) {
        if (item.key == key) log::info(kTag, "the player clicks " + item.label);
    }
    if (onClick) onClick();
}

void AdNetworkSimulator::tick() {
    for (ScreenItem& item : screen_) {
        if (!item.fullScreen || item.ended || now() < item.endsAt - kTimeEpsilon) continue;
        // Marked before the callbacks run, so onEnd fires once and the close that follows reports
        // a full view to onClose.
        item.ended = true;
        if (fullScreen_ && fullScreen_->onEnd) fullScreen_->onEnd();
        if (!playerCloses) closeFullScreen(false);
        // Closing erases from screen_ and invalidates this loop's iterators, so the loop must stop
        // here. At most one full-screen item exists, so none is missed.
        break;
    }

    // Only what is due now and was asked for before this pass; what the callbacks ask for
    // waits for a later frame.
    const double t = now() + kTimeEpsilon;
    // Due entries leave pending_ before any of them runs, because a callback may call schedule and
    // grow that vector.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due <= t) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Earliest due time first, then request order: entries due at 2.0, 1.5 and 2.0 run as second,
    // first, third.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Pending& p : due) {
        for (int i = duplicateCallbacks ? 2 : 1; i > 0; --i) {
            // The try sits inside the repeat loop, so a callback that throws is logged and neither
            // its duplicate nor the remaining callbacks are lost.
            try {
                p.fire();
            } catch (const std::exception& e) {
                log::error(kTag, std::string("a callback failed: ") + e.what());
            }
        }
    }
}

}  // namespace engine
