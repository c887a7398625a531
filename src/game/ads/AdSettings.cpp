/*
 * Fills the fields of ad components from JSON files whose top-level keys are component type names.
 * install reads up to two files into an ordered list of sources; apply then goes through that list
 * for one component, so a later file overrides an earlier one field by field. For each source a
 * Reader walks the fields that the matching settingsOf overload names, and writes a value only if
 * it has the right type. Mistakes never stop the reading: they are logged and added to a list of
 * problems. Until install has found a file, apply changes nothing.
 */
#include "game/ads/AdSettings.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <type_traits>

#include "game/ads/AdmobAds.h"
#include "game/ads/AdmobAdsMultiple.h"
#include "game/ads/AdmobNativeAds.h"
#include "game/ads/AdmobRewardedInterstitial.h"
#include "game/ads/AdmobVantaAds.h"
#include "game/ads/AdmobVantaAds_Multiple.h"
#include "game/ads/VantaAds.h"
#include "game/ads/WatchVideoStandAlone.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Tells vectors from other class types, so that the record overload of read can leave them to the
// list overload.
template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};

class Reader;
// What the editor sets, per record and class (below).
void settingsOf(Reader& r, BannerCallBacksHandler& h);
void settingsOf(Reader& r, InterstialCallBacksHandler& h);
void settingsOf(Reader& r, RewardedCallBacksHandler& h);
void settingsOf(Reader& r, Dec_AdmobBannerIds& u);
void settingsOf(Reader& r, Dec_AdmobInterstialIds& u);
void settingsOf(Reader& r, Dec_AdmobRewardedIds& u);
void settingsOf(Reader& r, AdmobBannerIds& l);
void settingsOf(Reader& r, AdmobInterstialIds& l);
void settingsOf(Reader& r, AdmobRewardedIds& l);
void settingsOf(Reader& r, AdmobAdsIds_Multiple& a);
void settingsOf(Reader& r, AdmobAdsIds& a);
void settingsOf(Reader& r, VantaAdsIds& v);

// Reads the entries of one JSON object into fields, reporting each mistake with its place.
class Reader {
  public:
    Reader(const Json& object, std::string path, const std::string& file,
           std::vector<std::string>& problems)
        : object_(object), path_(std::move(path)), file_(file), problems_(problems) {}
    // Unknown keys can be named only after every field has been asked for, which is why the check
    // sits in the destructor. A key "coin" written for "coins" is reported here, while one such as
    // "_note" passes silently because of its leading underscore.
    ~Reader() {
        for (const auto& [key, value] : object_.items()) {
            if (!seen_.count(key) && key.rfind('_', 0) != 0) {
                problem(path_ + "." + key, "no such setting");
            }
        }
    }
    // A copy would run the destructor's check a second time and report each unknown key twice.
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    template <class T>
    Reader& field(const char* name, T& value) {
        // The name is noted before the lookup, so a known key with a bad value gets one report
        // about its value and not a second one as an unknown setting.
        seen_.insert(name);
        // A key that is absent leaves the field as it was. This is what lets a second file name
        // only the values it changes.
        if (auto it = object_.find(name); it != object_.end()) {
            read(*it, path_ + "." + name, value);
        }
        return *this;
    }

  private:
    void problem(const std::string& where, const std::string& what) {
        // A finished line reads, for example, "ads.json: VantaAds.useToastTestMode: expected true
        // or false, found 1; the value is kept".
        const std::string line = file_ + ": " + where + ": " + what + "; the value is kept";
        engine::log::warn("AdSettings", line);
        problems_.push_back(line);
    }
    void expected(const std::string& where, const std::string& what, const Json& found) {
        problem(where, "expected " + what + ", found " + found.dump());
    }

    void read(const Json& j, const std::string& where, bool& v) {
        // Types are matched strictly: the number 1 and the string "true" are both refused.
        if (j.is_boolean()) {
            v = j.get<bool>();
        } else {
            expected(where, "true or false", j);
        }
    }
    void read(const Json& j, const std::string& where, int& v) {
        // A number written as 2.0 is refused, because the JSON library stores it as floating point
        // and not as an integer.
        if (j.is_number_integer()) {
            v = j.get<int>();
        } else {
            expected(where, "a whole number", j);
        }
    }
    void read(const Json& j, const std::string& where, float& v) {
        // Whole numbers are accepted too, so 2 and 2.0 give the same value; a negative one is
        // refused and the old value stays.
        if (j.is_number() && std::isfinite(j.get<double>()) && j.get<double>() >= 0) {
            v = j.get<float>();
        } else {
            expected(where, "a number, 0 or more", j);
        }
    }
    void read(const Json& j, const std::string& where, std::string& v) {
        if (j.is_string()) {
            v = j.get<std::string>();
        } else {
            expected(where, "a string", j);
        }
    }
    template <engine::NamedEnum E>
    void read(const Json& j, const std::string& where, E& v) {
        std::optional<E> value;
        // A name must match exactly, including its case. For InitializeAdSOn, "FirstFrame" and 2
        // give the same value, while "firstframe" and 4 are refused with "one of None, Awak,
        // FirstFrame, Enabled (or 0..3)".
        if (j.is_string()) value = enumFromName<E>(j.get<std::string>());
        if (j.is_number_integer()) value = enumFromNumber<E>(j.get<long long>());
        if (value) {
            v = *value;
            return;
        }
        std::string names;
        for (std::string_view n : enumNames(E{})) {
            names += (names.empty() ? "" : ", ") + std::string(n);
        }
        expected(where,
                 "one of " + names + " (or 0.." + std::to_string(enumNames(E{}).size() - 1) + ")",
                 j);
    }
    template <class R>
    requires std::is_class_v<R> &&
        (!std::is_same_v<R, std::string>)&&(!IsList<R>::value) void read(const Json& j,
                                                                         const std::string& where,
                                                                         R& record) {
        if (!j.is_object()) {
            expected(where, "an object", j);
            return;
        }
        // The nested reader carries the longer path, so its reports name the full place. It writes
        // into the existing record, which keeps the fields the object does not mention, and checks
        // for unknown keys when it goes out of scope.
        Reader inner(j, where, file_, problems_);
        settingsOf(inner, record);
    }
    template <class R>
    void read(const Json& j, const std::string& where, std::vector<R>& list) {
        if (!j.is_array()) {
            expected(where, "a list", j);
            return;
        }
        std::vector<R> items;
        for (size_t i = 0; i < j.size(); ++i) {
            const std::string at = where + "[" + std::to_string(i) + "]";
            if (!j[i].is_object()) {
                expected(at, "an object", j[i]);
                // An entry that is not an object is left out and later ones move up: a list of an
                // object, the number 5 and another object gives two items and one report for index
                // 1.
                continue;
            }
            // Each item starts from its type's defaults, not from the item formerly at that place.
            R item{};
            read(j[i], at, item);
            items.push_back(std::move(item));
        }
        // The list is replaced as a whole, unlike a record, so a later file that changes one unit
        // must repeat the others. An empty list in the file clears the field.
        list = std::move(items);
    }

    // The object, the file name and the problem list are only referred to, so a Reader must not
    // outlive the source it reads.
    const Json& object_;
    std::string path_;
    const std::string& file_;
    std::vector<std::string>& problems_;
    // Holds every name asked for through field, whether or not the file has it; the destructor
    // compares the file's keys with it.
    std::set<std::string> seen_;
};

// ---- What the editor sets, per record and class ------------------------------------------

void settingsOf(Reader& r, BannerCallBacksHandler& h) {
    // Only the toast flag is a setting. The handler's loaded and opened flags are run-time state,
    // so a file that names one gets a report for an unknown key.
    r.field("useToastTestMode", h.useToastTestMode);
}
void settingsOf(Reader& r, InterstialCallBacksHandler& h) {
    r.field("useToastTestMode", h.useToastTestMode);
}
void settingsOf(Reader& r, RewardedCallBacksHandler& h) {
    r.field("useToastTestMode", h.useToastTestMode);
}
void settingsOf(Reader& r, Dec_AdmobBannerIds& u) {
    r.field("bannerId", u.bannerId)
        .field("adPriceType", u.adPriceType)
        .field("adPosition", u.adPosition)
        .field("bannerCallBacksHandler", u.bannerCallBacksHandler);
}
void settingsOf(Reader& r, Dec_AdmobInterstialIds& u) {
    r.field("interstialId", u.interstialId)
        .field("adPriceType", u.adPriceType)
        .field("interstialCallBacksHandler", u.interstialCallBacksHandler);
}
void settingsOf(Reader& r, Dec_AdmobRewardedIds& u) {
    r.field("rewardedId", u.rewardedId)
        .field("adPriceType", u.adPriceType)
        .field("rewardedCallBacksHandler", u.rewardedCallBacksHandler);
}
void settingsOf(Reader& r, AdmobBannerIds& l) {
    r.field("bannerIds", l.bannerIds).field("initDelay", l.initDelay);
}
void settingsOf(Reader& r, AdmobInterstialIds& l) {
    r.field("interstitialIds", l.interstitialIds).field("initDelay", l.initDelay);
}
void settingsOf(Reader& r, AdmobRewardedIds& l) {
    r.field("rewardedIds", l.rewardedIds).field("initDelay", l.initDelay);
}
void settingsOf(Reader& r, AdmobAdsIds_Multiple& a) {
    r.field("bannerAds", a.bannerAds)
        .field("interStitialAds", a.interStitialAds)
        .field("rewardedVideoAds", a.rewardedVideoAds);
}
void settingsOf(Reader& r, AdmobAdsIds& a) {
    r.field("Admob_Banner_Id", a.Admob_Banner_Id)
        .field("Admob_InterStitial_Id", a.Admob_InterStitial_Id)
        .field("Admob_RewardedVideo_Id", a.Admob_RewardedVideo_Id);
}
void settingsOf(Reader& r, VantaAdsIds& v) {
    // The working ids that the load listener compares with are not read here; initVantaIds copies
    // them from the two Android ids.
    r.field("vantaGameId", v.vantaGameId)
        .field("vantaInterstitial_Id_Android", v.vantaInterstitial_Id_Android)
        .field("vantaRewarded_Id_Android", v.vantaRewarded_Id_Android)
        .field("useVantaAdsTestMode", v.useVantaAdsTestMode);
}

void settingsOf(Reader& r, AdmobVantaAds_Multiple& m) {
    r.field("vantaInitOn", m.vantaInitOn)
        .field("admobInitOn", m.admobInitOn)
        .field("persistAcrossScenes", m.persistAcrossScenes)
        .field("AcceptGDPR_CCPA_Vanta", m.AcceptGDPR_CCPA_Vanta)
        .field("useToastTestMode", m.useToastTestMode)
        .field("vantaAds", m.vantaAds)
        .field("admobAds", m.admobAds);
}
void settingsOf(Reader& r, RewardedVideoButton& b) {
    r.field("noInternetTxt", b.noInternetTxt)
        .field("noVideoAvailableTxt", b.noVideoAvailableTxt)
        .field("videoAvailableTxt", b.videoAvailableTxt)
        .field("giveCoin", b.giveCoin)
        .field("coins", b.coins)
        .field("admobPriority", b.admobPriority)
        .field("useToastTestMode", b.useToastTestMode);
}
void settingsOf(Reader& r, WatchVideoStandAlone& b) {
    r.field("admobInitOn", b.admobInitOn).field("rewardedVideoAds", b.rewardedVideoAds);
    // The cast selects the overload of the base class; without it the function would call itself.
    // Both use the same reader, so the base fields stand beside the others in one flat object and
    // none of them is reported as unknown.
    settingsOf(r, static_cast<RewardedVideoButton&>(b));
}
void settingsOf(Reader& r, AdmobSingleUnitAds& m) {
    r.field("persistAcrossScenes", m.persistAcrossScenes)
        .field("useToastTestMode", m.useToastTestMode)
        .field("admobAds", m.admobAds);
}
void settingsOf(Reader& r, AdmobVantaAds& m) {
    r.field("vantaInitOn", m.vantaInitOn)
        .field("admobInitOn", m.admobInitOn)
        .field("AcceptGDPR_CCPA_Vanta", m.AcceptGDPR_CCPA_Vanta)
        .field("vantaAds", m.vantaAds);
    // The fields shared with AdmobAds, among them admobAds and useToastTestMode, come from the
    // base overload through the same reader.
    settingsOf(r, static_cast<AdmobSingleUnitAds&>(m));
}
void settingsOf(Reader& r, AdmobAds& m) {
    r.field("admobInitizeAt", m.admobInitizeAt);
    settingsOf(r, static_cast<AdmobSingleUnitAds&>(m));
}
void settingsOf(Reader& r, AdmobAdsMultiple& m) {
    r.field("admobAds", m.admobAds)
        .field("admobInitizeAt", m.admobInitizeAt)
        .field("persistAcrossScenes", m.persistAcrossScenes)
        .field("useToastTestMode", m.useToastTestMode);
}
void settingsOf(Reader& r, VantaAds& m) {
    r.field("vantaAds", m.vantaAds)
        .field("vantaInitizeAt", m.vantaInitizeAt)
        .field("persistAcrossScenes", m.persistAcrossScenes)
        .field("AcceptGDPRPVCOnCreation", m.AcceptGDPRPVCOnCreation)
        .field("useToastTestMode", m.useToastTestMode);
}
void settingsOf(Reader& r, AdmobNativeAds& n) {
    r.field("idNative", n.idNative);
}
void settingsOf(Reader& r, AdmobRewardedInterstitial& n) {
    r.field("Admob_RewardedInterstitial_Id", n.Admob_RewardedInterstitial_Id);
}

// Reads `object` into `component` if it is a `T` (the most derived class is tried first).
template <class T, class... More>
bool readInto(engine::Component& component, Reader& r) {
    if (auto* t = dynamic_cast<T*>(&component)) {
        settingsOf(r, *t);
        return true;
    }
    // The remaining types are tried one by one; when none is left, the result is false and no
    // field has been asked for.
    if constexpr (sizeof...(More) > 0) {
        return readInto<More...>(component, r);
    } else {
        return false;
    }
}

// The world finds a service by its type. This wrapper is known only in this file, so the stored
// settings are reached through AdSettings::of.
struct SettingsSlot {
    AdSettings settings;
};

}  // namespace

AdSettings& AdSettings::install(engine::World& world, const std::filesystem::path& gameFile,
                                const std::filesystem::path& playerFile) {
    AdSettings& s = of(world);
    // Sources from an earlier install are dropped, so a second call replaces them and does not
    // stack on top.
    s.sources_.clear();
    s.read(gameFile);
    // Read last so that its values win over those of the game file; an empty path means there is
    // no second file.
    if (!playerFile.empty()) s.read(playerFile);
    return s;
}

AdSettings& AdSettings::of(engine::World& world) {
    // The first call creates an empty object, so callers may ask for the settings before install
    // has run.
    if (auto* slot = world.service<SettingsSlot>()) return slot->settings;
    return world.setService(std::make_unique<SettingsSlot>()).settings;
}

void AdSettings::read(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return;  // no file: nothing to replace
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions switched off, broken JSON comes back as a discarded value, which the next
    // test catches together with valid JSON that is not an object.
    Json json = Json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        const std::string line = file.string() + ": not a JSON object; its settings are left out";
        engine::log::warn("AdSettings", line);
        problems_->push_back(line);
        return;
    }
    sources_.push_back({file.string(), std::move(json)});
}

void AdSettings::apply(engine::Component& component) const {
    const std::string& type = component.typeName();
    for (const Source& source : sources_) {
        // Only the component's own type name is looked up: a WatchVideoStandAlone does not take
        // values from an entry for RewardedVideoButton, although it has the same fields.
        auto it = source.json.find(type);
        if (it == source.json.end()) continue;
        if (!it->is_object()) {
            const std::string line =
                source.name + ": " + type + ": expected an object of fields; the values are kept";
            engine::log::warn("AdSettings", line);
            problems_->push_back(line);
            continue;
        }
        // The values are checked here and not when the file is read, so a mistake is reported
        // again for each component of that type.
        Reader r(*it, type, source.name, *problems_);
        // Derived classes must stand before their bases, because the first successful cast wins.
        // With RewardedVideoButton first, a WatchVideoStandAlone would be read as a plain button
        // and its admobInitOn reported as an unknown setting. A component that fits none of these
        // types has all its keys reported, except those with a leading underscore.
        readInto<AdmobVantaAds_Multiple, WatchVideoStandAlone, RewardedVideoButton, AdmobVantaAds,
                 AdmobAds, AdmobAdsMultiple, VantaAds, AdmobNativeAds, AdmobRewardedInterstitial>(
            component, r);
    }
}

}  // namespace game
