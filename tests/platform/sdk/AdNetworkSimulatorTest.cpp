// The simulated ad networks: when answers arrive, what they say, what the screen shows and
// what the journal keeps.
#include "platform/sdk/AdNetworkSimulator.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "platform/sdk/Admob.h"
#include "platform/sdk/DeviceInfo.h"
#include "platform/sdk/Vanta.h"

using namespace engine;
using engine::testing::TempDir;

namespace {

// A component that listens to the networks and writes down what it hears, with the frame.
class Listener : public Component,
                 public vanta::InitializationListener,
                 public vanta::LoadListener,
                 public vanta::ShowListener {
    MM_COMPONENT(Listener, Component)

  public:
    std::vector<std::string> heard;
    // Adds the frame number to each entry, so the tests check the moment of a callback as well as
    // its order. An entry reads "loaded vr @30".
    void note(const std::string& s) {
        heard.push_back(s + " @" + std::to_string(world().time().frameCount()));
    }
    void onInitializationComplete() override { note("init complete"); }
    void onInitializationFailed(vanta::InitializationError e, const std::string&) override {
        note("init failed " + std::string(vanta::errorName(e)));
    }
    void onAdLoaded(const std::string& id) override { note("loaded " + id); }
    void onAdFailedToLoad(const std::string& id, vanta::LoadError e, const std::string&) override {
        note("load failed " + id + " " + std::string(vanta::errorName(e)));
    }
    void onShowStart(const std::string& id) override { note("start " + id); }
    void onShowClick(const std::string& id) override { note("click " + id); }
    void onShowFailure(const std::string& id, vanta::ShowError e, const std::string&) override {
        note("show failed " + id + " " + std::string(vanta::errorName(e)));
    }
    void onShowComplete(const std::string& id, vanta::CompletionState s) override {
        note("complete " + id + " " + std::string(vanta::stateName(s)));
    }

    // Subscribes to an event with whatever arguments it has and drops them, keeping only the name.
    // The component is passed along as the owner, which lets the event notice when that component
    // is gone.
    template <class... A>
    void listen(AdEvent<A...>& e, const std::string& name) {
        e.add(*this, name, [this, name](const A&...) { note(name); });
    }
};

class Networks : public ::testing::Test {
  protected:
    // The world must stay declared first: the simulator and the listener are obtained from it and
    // held as references.
    World world;
    AdNetworkSimulator& sim = AdNetworkSimulator::of(world);
    Listener& listener = world.createObject("Listener").addComponent<Listener>();

    // 0.5 s at 60 frames a second is 30 frames.
    void frames(int n) { world.advanceFrames(n); }
    // Picks the journal entries of one kind and joins event and id, as in "load b2". An entry
    // without an id gives the event alone.
    std::vector<std::string> events(std::string_view kind) const {
        std::vector<std::string> out;
        for (const auto& e : sim.journal()) {
            if (e.kind == kind) out.push_back(e.event + (e.id.empty() ? "" : " " + e.id));
        }
        return out;
    }
    // Leaves the world at frame 31, one past the 30 frames of latency. The absolute frame numbers
    // expected in later tests count from there.
    void initAdmob() {
        admob::initialize(world, listener, nullptr);
        frames(31);
        listener.heard.clear();
    }
    // Returns an advert that has been given its 30 frames to load. Loading itself is not listened
    // to, so heard holds only opening and closing. The caller has to keep the returned pointer for
    // as long as it wants callbacks.
    std::shared_ptr<admob::InterstitialAd> loadedInterstitial(const std::string& id) {
        auto ad = admob::InterstitialAd::create(world, id);
        listener.listen(ad->onAdOpening, "opened");
        listener.listen(ad->onAdClosed, "closed");
        ad->loadAd({});
        frames(30);
        return ad;
    }
    auto listenerOf() { return ListenerRef<vanta::ShowListener>::of(listener); }
};

TEST_F(Networks, LoadsAnswerAfterTheLatencyDecidedAtTheRequest) {
    struct Case {
        const char* name;
        bool reachable;
        const char* noFill;
        const char* id;
        const char* expected;
    };
    // The list of ids is split at commas and spaces around an id are ignored, so "b1, b0 " still
    // matches b0. A star matches whatever id is asked for.
    const Case cases[] = {
        {"fills", true, "", "b0", "loaded"},     {"listed id", true, "b1, b0 ", "b0", "failed"},
        {"every id", true, "*", "b0", "failed"}, {"other ids only", true, "b1,b2", "b0", "loaded"},
        {"offline", false, "", "b0", "failed"},
    };
    initAdmob();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.reachable = c.reachable;
        sim.noFill = c.noFill;
        auto view = admob::BannerView::create(world, c.id, admob::AdSize::standardBanner(),
                                              admob::AdPosition::Bottom);
        listener.listen(view->onAdLoaded, "loaded");
        listener.listen(view->onAdFailedToLoad, "failed");
        const int64_t asked = world.time().frameCount();
        view->loadAd({});
        // Settings changed after the request do not change its answer.
        sim.reachable = !c.reachable;
        sim.noFill = std::string(c.noFill).empty() ? "*" : "";
        // The answer is due on frame 30 exactly: after 29 nothing may have been heard, and one
        // more frame brings it.
        frames(29);
        EXPECT_TRUE(listener.heard.empty());
        frames(1);
        ASSERT_EQ(listener.heard.size(), 1u);
        EXPECT_EQ(listener.heard[0], std::string(c.expected) + " @" + std::to_string(asked + 30));
        // The second case expects an empty screen right after the first one showed b0, so the
        // banner of the earlier view must be gone by then.
        EXPECT_EQ(sim.onScreen(), std::string(c.expected) == "loaded" ? "banner b0" : "");
        listener.heard.clear();
        // The simulator is shared by the cases, and its settings were flipped above, so they are
        // put back for the next round.
        sim.reachable = true;
        sim.noFill = "";
    }
}

TEST_F(Networks, BannersShowOnEveryLoadAndADestroyedViewStaysUnused) {
    initAdmob();
    auto view = admob::BannerView::create(world, "b2", {}, admob::AdPosition::Top);
    EXPECT_EQ(sim.onScreen(), "");
    view->loadAd({});
    frames(30);
    EXPECT_EQ(sim.onScreen(), "banner b2");
    ASSERT_EQ(sim.screen().size(), 1u);
    EXPECT_EQ(sim.screen()[0].position, "Top");
    view->hide();
    EXPECT_EQ(sim.onScreen(), "");
    // Hiding does not last: the next successful load puts the banner back without a call to show.
    view->loadAd({});
    frames(30);
    EXPECT_EQ(sim.onScreen(), "banner b2");

    LogCapture log;
    view->destroy();
    EXPECT_EQ(sim.onScreen(), "");
    view->loadAd({});
    view->show();
    // Forty frames are more than the latency of 30, so an answer to the ignored load would have
    // appeared by now.
    frames(40);
    EXPECT_EQ(sim.onScreen(), "");
    EXPECT_EQ(log.count("on a destroyed view; ignored"), 2);
    // The list ends with destroy: the two ignored calls reach the log but leave no journal entry.
    EXPECT_EQ(events("banner"),
              (std::vector<std::string>{"create b2", "load b2", "loaded b2", "hide b2", "load b2",
                                        "loaded b2", "destroy b2"}));
}

TEST_F(Networks, LoadsBeforeAdmobIsInitialisedFail) {
    auto ad = admob::InterstitialAd::create(world, "i0");
    listener.listen(ad->onAdFailedToLoad, "failed");
    ad->loadAd({});
    frames(30);
    // Nothing was initialised, so the count starts from frame 0. The failure takes the same 30
    // frames as any other answer and is not reported at once.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"failed @30"}));
    EXPECT_EQ(sim.journal().back().detail, "Admob is not initialised");
}

TEST_F(Networks, AnInterstitialShowsOnceAndClosesItselfHeadless) {
    initAdmob();
    auto ad = loadedInterstitial("i0");
    ASSERT_TRUE(ad->isLoaded());
    const int64_t shown = world.time().frameCount();
    ad->show();
    // The loaded state is used up by the call itself, before any callback, so a second show would
    // need a new load.
    EXPECT_FALSE(ad->isLoaded());
    EXPECT_EQ(sim.onScreen(), "interstitial i0");
    EXPECT_TRUE(listener.heard.empty());  // never inside the call
    frames(1);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"opened @" + std::to_string(shown + 1)}));
    // With the one frame before, this makes 300 frames, or 5 seconds at 60 a second. No player is
    // there to close the advert, so it closes on its own.
    frames(299);  // 5 s of showing
    EXPECT_EQ(sim.onScreen(), "");
    EXPECT_EQ(listener.heard.back(), "closed @" + std::to_string(shown + 300));
}

TEST_F(Networks, OneFullScreenAdvertAtATime) {
    initAdmob();
    auto first = loadedInterstitial("i0");
    auto second = loadedInterstitial("i1");
    sim.playerCloses = true;
    first->show();
    second->show();
    frames(1);
    // Initialising takes 31 frames and the two loads 30 each, so show is called at frame 91 and
    // the opening arrives at 92.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"opened @92"}));
    EXPECT_FALSE(second->isLoaded());  // used up by the failed show
    EXPECT_EQ(sim.journal().back().detail, "");
    EXPECT_EQ(events("interstitial").back(), "opened i0");

    // In the window the advert waits for the player once it has run its length.
    frames(400);
    // The 401 frames since show are well past the 300 an advert runs, yet it stays because
    // playerCloses is set.
    EXPECT_EQ(sim.onScreen(), "interstitial i0");
    EXPECT_TRUE(sim.fullScreenItem()->ended);
    sim.Close();
    frames(1);
    // Close is called at frame 492 and only takes effect for listeners on the next frame, 493.
    EXPECT_EQ(listener.heard.back(), "closed @493");
    EXPECT_EQ(sim.onScreen(), "");
}

TEST_F(Networks, AReplacedInterstitialGetsNoCallbacks) {
    initAdmob();
    auto ad = admob::InterstitialAd::create(world, "i0");
    listener.listen(ad->onAdLoaded, "old loaded");
    ad->loadAd({});
    // Assigning the new advert drops the test's handle to the old one while its load is pending.
    // The 40 frames that follow would be enough for that answer to arrive.
    ad = admob::InterstitialAd::create(world, "i0");
    frames(40);
    EXPECT_TRUE(listener.heard.empty());
}

TEST_F(Networks, TheSharedRewardedVideo) {
    initAdmob();
    auto video = admob::RewardBasedVideoAd::instance(world);
    EXPECT_EQ(video, admob::RewardBasedVideoAd::instance(world));
    // The events are joined one by one because AdEvent is a template over its arguments and they
    // need not share one type.
    for (const char* e : {"loaded", "failed", "opened", "started", "rewarded", "closed"}) {
        if (std::string(e) == "loaded") listener.listen(video->onAdLoaded, e);
        if (std::string(e) == "failed") listener.listen(video->onAdFailedToLoad, e);
        if (std::string(e) == "opened") listener.listen(video->onAdOpening, e);
        if (std::string(e) == "started") listener.listen(video->onAdStarted, e);
        if (std::string(e) == "rewarded") listener.listen(video->onAdRewarded, e);
        if (std::string(e) == "closed") listener.listen(video->onAdClosed, e);
    }
    // A second load replaces a pending one: only r1 answers.
    video->loadAd({}, "r0");
    frames(10);
    // r0 was asked at frame 31 and would answer at 61. r1 is asked at 41, so the single answer at
    // 71 belongs to it.
    video->loadAd({}, "r1");
    frames(30);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"loaded @71"}));
    video->show();
    EXPECT_EQ(sim.onScreen(), "rewarded r1");
    frames(300);
    // Shown at frame 71, the video opens and starts at 72 and ends 300 frames after the call. The
    // reward comes before the close, in the same frame.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"loaded @71", "opened @72", "started @72",
                                                        "rewarded @371", "closed @371"}));

    // Closed early: no reward.
    listener.heard.clear();
    video->loadAd({}, "r2");
    frames(30);
    video->show();
    frames(60);
    sim.Close();
    // Waiting the full length after the early close shows that no reward turns up late.
    frames(300);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"loaded @401", "opened @402",
                                                        "started @402", "closed @462"}));
}

TEST_F(Networks, DuplicateCallbacksArriveTwiceInARow) {
    sim.duplicateCallbacks = true;
    initAdmob();
    auto video = admob::RewardBasedVideoAd::instance(world);
    listener.listen(video->onAdLoaded, "loaded");
    listener.listen(video->onAdRewarded, "rewarded");
    video->loadAd({}, "r0");
    frames(30);
    video->show();
    frames(300);
    // Each callback is repeated within its own frame and directly after itself, so a game that
    // pays on onAdRewarded has to cope with two in a row.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"loaded @61", "loaded @61", "rewarded @361",
                                                        "rewarded @361"}));
}

TEST_F(Networks, AListenerWhoseComponentIsGoneRunsNothing) {
    initAdmob();
    auto ad = admob::InterstitialAd::create(world, "i0");
    listener.listen(ad->onAdLoaded, "loaded");
    ad->loadAd({});
    // The owner goes away between the request and the answer. The event still fires, finds no
    // component and logs that once instead of calling into a destroyed object.
    world.destroy(listener.gameObject());
    LogCapture log;
    frames(40);
    EXPECT_EQ(log.count("belongs to a component that is gone; nothing run"), 1);
}

TEST_F(Networks, TheVantaNetwork) {
    EXPECT_FALSE(vanta::Advertisement::isInitialized(world));
    vanta::Advertisement::initialize(world, "game", true,
                                     ListenerRef<vanta::InitializationListener>::of(listener));
    // The flag is set by the call, while the listener hears of it only at frame 30. Code that
    // checks the flag may therefore run before the callback.
    EXPECT_TRUE(vanta::Advertisement::isInitialized(world));  // at once
    auto loads = ListenerRef<vanta::LoadListener>::of(listener);
    // A show without a load fails on the next frame with NOT_READY and does not wait for the
    // latency, so it is heard even before initialisation completes.
    vanta::Advertisement::show(world, "vr", listenerOf());  // nothing loaded yet
    sim.noFill = "vi";
    vanta::Advertisement::load(world, "vr", loads);
    vanta::Advertisement::load(world, "vi", loads);
    frames(30);
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{"show failed vr NOT_READY @1", "init complete @30",
                                        "loaded vr @30", "load failed vi NO_FILL @30"}));
    listener.heard.clear();

    // Called at frame 30, so the start arrives at 31. After 60 frames the click is heard at 91 and
    // the close at 92, where ending early is reported as SKIPPED.
    vanta::Advertisement::show(world, "vr", listenerOf());
    EXPECT_EQ(sim.onScreen(), "vanta vr");
    frames(60);
    sim.Click();
    frames(1);
    sim.Close();  // before its end
    frames(1);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"start vr @31", "click vr @91",
                                                        "complete vr SKIPPED @92"}));
    listener.heard.clear();

    vanta::Advertisement::load(world, "vr", loads);
    frames(30);
    // The failure is switched on for one show only. The advert is loaded again afterwards, and the
    // next show runs its 300 frames from 153 to COMPLETED at 453.
    sim.failShow = true;
    vanta::Advertisement::show(world, "vr", listenerOf());
    frames(1);
    sim.failShow = false;
    vanta::Advertisement::load(world, "vr", loads);
    frames(30);
    vanta::Advertisement::show(world, "vr", listenerOf());
    frames(300);
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{"loaded vr @122", "show failed vr VIDEO_PLAYER_ERROR @123",
                                        "loaded vr @153", "start vr @154",
                                        "complete vr COMPLETED @453"}));
}

TEST_F(Networks, VantaAnswersWhenUnsupportedOrOffline) {
    struct Case {
        bool supported;
        bool reachable;
        bool initialized;
        const char* heard;
    };
    // The flag and the callback can disagree: offline, initialisation reports an error but the
    // flag is still true. Only an unsupported platform leaves it false.
    const Case cases[] = {
        {true, true, true, "init complete @30"},
        {true, false, true, "init failed INTERNAL_ERROR @30"},
        {false, true, false, "init failed INTERNAL_ERROR @30"},
    };
    for (const Case& c : cases) {
        // Each case has its own world, because initialisation would carry over from one case to
        // the next in a shared one.
        World w;
        AdNetworkSimulator& s = AdNetworkSimulator::of(w);
        s.vantaSupported = c.supported;
        s.reachable = c.reachable;
        Listener& l = w.createObject("L").addComponent<Listener>();
        EXPECT_EQ(vanta::Advertisement::isSupported(w), c.supported);
        vanta::Advertisement::initialize(w, "game", false,
                                         ListenerRef<vanta::InitializationListener>::of(l));
        EXPECT_EQ(vanta::Advertisement::isInitialized(w), c.initialized);
        w.advanceFrames(30);
        EXPECT_EQ(l.heard, (std::vector<std::string>{c.heard}));
    }
}

TEST_F(Networks, TheJournalKeepsEveryCallAndCallback) {
    TempDir tmp;
    WorldOptions options;
    // The journal file goes into the world's data directory, so the option has to be set before
    // the world is built.
    options.dataDirectory = tmp.path();
    World w(std::move(options));
    AdNetworkSimulator& s = AdNetworkSimulator::of(w);
    vanta::MetaData consent("gdpr");
    consent.set("consent", "false");
    LogCapture log;
    vanta::Advertisement::setMetaData(w, consent);
    admob::initialize(w, w.createObject("O").addComponent<Listener>(), nullptr);
    w.advanceFrames(30);

    // The file is read while the world is still alive, so the lines must have been written out
    // already and not held back until shutdown.
    std::istringstream in(engine::testing::readFile(tmp.path() / "ad-networks.jsonl"));
    std::vector<nlohmann::ordered_json> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::ordered_json::parse(line));
    }
    ASSERT_EQ(lines.size(), 3u);
    // The whole line is compared, including the order of its keys; ordered_json keeps the order it
    // read.
    EXPECT_EQ(
        lines[0].dump(),
        R"({"time":0.0,"network":"vanta","kind":"sdk","event":"metadata","id":"gdpr","detail":"consent=false"})");
    EXPECT_EQ(lines[1]["event"], "init");
    EXPECT_EQ(lines[2]["event"], "initialized");
    EXPECT_NEAR(lines[2]["time"].get<double>(), 0.5, 1e-6);
    EXPECT_EQ(s.journal().size(), 3u);
    EXPECT_TRUE(log.contains("vanta sdk metadata gdpr (consent=false)"));
    ASSERT_EQ(vanta::Advertisement::metaDataSent(w).size(), 1u);
}

TEST_F(Networks, TheSettingsFileReportsEachBadEntryAndKeepsItsDefault) {
    TempDir tmp;
    // Four entries are bad in different ways: text for a number, the number 1 for a true or false,
    // a name that is not a setting, and an unknown name. Good entries stand between them, so
    // reading must go on after each.
    tmp.write("ad-networks.json", R"({"reachable": false, "loadLatency": "slow",
        "showSeconds": 2, "noFill": "b0", "failShow": 1, "onScreen": "x", "colour": 3,
        "duplicateCallbacks": true})");
    WorldOptions options;
    options.dataDirectory = tmp.path();
    World w(std::move(options));
    LogCapture log;
    AdNetworkSimulator& s = AdNetworkSimulator::install(w);
    EXPECT_FALSE(s.reachable);
    // The rejected text leaves the latency at its default of half a second, the value the other
    // tests count their 30 frames from.
    EXPECT_FLOAT_EQ(s.loadLatency, 0.5f);
    EXPECT_FLOAT_EQ(s.showSeconds, 2);
    EXPECT_EQ(s.noFill, "b0");
    EXPECT_FALSE(s.failShow);
    EXPECT_TRUE(s.duplicateCallbacks);
    const std::string file = (tmp.path() / "ad-networks.json").string();
    for (const char* entry : {"loadLatency", "failShow", "onScreen", "colour"}) {
        EXPECT_EQ(log.count(file + ": entry \"" + entry + "\""), 1) << entry;
    }
    // The total equals the four entries above, so the valid ones caused no warning.
    EXPECT_EQ(log.count(LogLevel::Warning), 4);

    TempDir broken;
    broken.write("ad-networks.json", "{ not json");
    WorldOptions more;
    more.dataDirectory = broken.path();
    World w2(std::move(more));
    AdNetworkSimulator& s2 = AdNetworkSimulator::install(w2);
    // Text that does not parse leaves the simulator usable with its defaults instead of stopping
    // the install.
    EXPECT_TRUE(s2.reachable);
    EXPECT_TRUE(log.contains("not a JSON object; every setting keeps its default"));
}

TEST(DeviceInfoTest, MemoryComesFromMemTotal) {
    // Kilobytes are divided by 1024 and the rest is dropped: 16303284 / 1024 is about 15921.2,
    // giving 15921. The MemFree line comes first and must be skipped; without a MemTotal line the
    // result is 0.
    EXPECT_EQ(memTotalMegabytes("MemFree: 10 kB\nMemTotal:       16303284 kB\n"), 15921);
    EXPECT_EQ(memTotalMegabytes("MemFree: 10 kB\n"), 0);
    EXPECT_FALSE(DeviceInfo::current().operatingSystem.empty());
    EXPECT_GT(DeviceInfo::current().systemMemoryMegabytes, 0);
}

}  // namespace
