/*
 * Checks how an audio source, its world's audio system and a device that records what it is told
 * work together. The fixture takes a world, the system belonging to it and that system's silent
 * device, and registers three clips. Its tests set up a source, step the world by frames of 1/60
 * s, then compare the source's own state with the events the device received. The plain TEST cases
 * build their own world or device, because they look at installing a system, swapping devices or
 * bounding the event log.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

using Kind = AudioEvent::Kind;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The members depend on each other in declaration order: the system is looked up from the world
// and the device from the system, so reordering them would read members not yet initialised. The
// reference dynamic_cast throws if the default device is ever not the silent one, which fails each
// test at once.
class AudioSourceTest : public ::testing::Test {
  protected:
    World world;
    AudioSystem& audio = AudioSystem::of(world);
    SilentAudioDevice& device = dynamic_cast<SilentAudioDevice&>(audio.device());

    void SetUp() override {
        // The lengths set the frame counts used below: "boom" lasts 60 frames and "hum" 120 at
        // pitch 1. "blip" has no length, so it stands for a known clip that cannot be played.
        audio.clips().add("boom", 1.0);
        audio.clips().add("hum", 2.0);
        audio.clips().add("blip", 0.0);
    }

    // A source set up while its object is hidden, then shown (which runs enable).
    AudioSource& makeSource(const std::string& clip, bool playOnAwake = false) {
        GameObject& object = world.createObject("speaker");
        // Enabling reads playOnAwake, so the object stays hidden until the fields are set. Added
        // to a visible object, the source would be enabled with its default values.
        object.setActive(false);
        AudioSource& source = object.addComponent<AudioSource>();
        source.clip = clip;
        source.playOnAwake = playOnAwake;
        object.setActive(true);
        return source;
    }

    // Reduces the recorded events to their kinds, so one comparison checks the order and also that
    // nothing extra was sent.
    std::vector<Kind> kinds() const {
        std::vector<Kind> out;
        for (const AudioEvent& e : device.events()) out.push_back(e.kind);
        return out;
    }
};

}  // namespace

TEST(AudioSystemTest, SourcesInstallASilentSystemWhenNoneIsSet) {
    World world;
    ASSERT_EQ(world.service<AudioSystem>(), nullptr);
    // Only the source touches the world between the two service checks, so the system found
    // afterwards must have been installed on its behalf.
    AudioSource& source = world.createObject("speaker").addComponent<AudioSource>();
    source.playOneShot("missing");
    ASSERT_NE(world.service<AudioSystem>(), nullptr);
    EXPECT_NE(dynamic_cast<SilentAudioDevice*>(&world.service<AudioSystem>()->device()), nullptr);
    EXPECT_EQ(&AudioSystem::of(world), world.service<AudioSystem>());
}

// A headless or muted game of any length: the device keeps its latest events in bounded
// memory while the counts still cover the whole run.
TEST(SilentAudioDeviceTest, KeepsTheLatestEventsAndCountsThemAll) {
    engine::SilentAudioDevice device;
    // More than twice kKept, so events have to be dropped, and the extra 3 ends the run away from
    // a multiple of kKept.
    const size_t shots = 5 * engine::SilentAudioDevice::kKept + 3;
    for (size_t i = 0; i < shots; ++i) {
        AudioEvent e;
        // Kind alternates by 2 and name by 3, so each name gets both plays and one-shots, and
        // playCount must add the two together.
        e.kind = i % 2 ? AudioEvent::Kind::OneShot : AudioEvent::Kind::Play;
        e.clip = i % 3 ? "gun" : "hit";
        e.realTime = static_cast<double>(i);
        device.submit(e);
    }
    // The log may be anywhere between kKept and twice that, which leaves the device free to drop
    // old events in blocks rather than one at a time.
    EXPECT_LE(device.events().size(), 2 * engine::SilentAudioDevice::kKept);
    EXPECT_GE(device.events().size(), engine::SilentAudioDevice::kKept);
    EXPECT_EQ(device.lastEvent()->realTime, static_cast<double>(shots - 1));
    // Counted by the same rule as the loop above: of shots 0 to 5, numbers 1, 2, 4 and 5 are "gun"
    // while 0 and 3 are "hit".
    size_t guns = 0;
    for (size_t i = 0; i < shots; ++i) guns += i % 3 ? 1 : 0;
    EXPECT_EQ(device.playCount("gun"), static_cast<int>(guns));
    EXPECT_EQ(device.playCount("hit"), static_cast<int>(shots - guns));
    // Clearing resets the counts as well as the log; later tests rely on it to look only at what
    // follows.
    device.clear();
    EXPECT_EQ(device.playCount("gun"), 0);
}

TEST_F(AudioSourceTest, PlaysForTheClipLengthOverPitchInRealTime) {
    struct Case {
        const char* clip;
        float pitch;
        float timeScale;
        int frames;  // of 1/60 s until it ends
    };
    // Frames are 60 × length / |pitch|: "hum" at 0.5 takes 2 / 0.5 = 4 s, or 240 frames, and -2
    // lasts as long as 2.
    const std::vector<Case> cases{
        {"boom", 1, 1, 60},    {"boom", 2, 1, 30}, {"boom", -2, 1, 30},
        {"hum", 0.5f, 1, 240}, {"boom", 1, 0, 60},  // a stopped clock does not hold sound
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clip << " at pitch " << c.pitch);
        world.time().setTimeScale(c.timeScale);
        AudioSource& source = makeSource(c.clip);
        source.setPitch(c.pitch);
        source.play();
        // Stopping one frame short pins the end to an exact frame: the source must still play here
        // and be finished after one more step.
        world.advanceFrames(c.frames - 1);
        EXPECT_TRUE(source.isPlaying());
        world.advanceFrames(1);
        EXPECT_FALSE(source.isPlaying());
        EXPECT_EQ(source.time(), 0.0f);
    }
}

TEST_F(AudioSourceTest, LoopingPlaysUntilStoppedAndItsPositionWraps) {
    AudioSource& source = makeSource("hum");
    source.loop = true;
    source.play();
    world.advanceFrames(150);  // 2.5 s
    EXPECT_TRUE(source.isPlaying());
    // 2.5 s into a 2 s loop is 0.5 s into its second pass.
    EXPECT_NEAR(source.time(), 0.5f, 1e-4f);
    EXPECT_TRUE(device.lastEvent()->loop);

    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    // Wrapping round sends nothing; the device learns of the loop from the flag on the Play event.
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Play, Kind::Stop}));
}

TEST_F(AudioSourceTest, PauseHoldsThePositionUntilUnpaused) {
    AudioSource& source = makeSource("boom");
    source.play();
    world.advanceFrames(15);
    source.pause();
    EXPECT_FALSE(source.isPlaying());
    // Five seconds is far longer than the clip, so a position that kept running during the pause
    // would have reached the end.
    world.advanceFrames(300);
    EXPECT_NEAR(source.time(), 0.25f, 1e-4f);

    source.unPause();
    EXPECT_TRUE(source.isPlaying());
    // 15 frames were played before the pause, so 45 remain: still playing after 44, finished after
    // the next.
    world.advanceFrames(44);
    EXPECT_TRUE(source.isPlaying());
    world.advanceFrames(1);
    EXPECT_FALSE(source.isPlaying());
    // No Stop is recorded, since a clip that runs out by itself sends no event.
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Play, Kind::Pause, Kind::UnPause}));
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysOnEveryEnableAndDisablingStops) {
    AudioSource& source = makeSource("hum", true);
    GameObject& object = source.gameObject();
    EXPECT_TRUE(source.isPlaying());

    // Hiding the object and disabling the component, tried further down, must both silence the
    // source.
    object.setActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(device.lastEvent()->kind, Kind::Stop);
    object.setActive(true);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(device.playCount("hum"), 2);

    source.setEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    // playOnAwake is consulted at each enable, so clearing it while disabled keeps the next enable
    // silent and the count at 2.
    source.playOnAwake = false;
    source.setEnabled(true);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(device.playCount("hum"), 2);
}

TEST_F(AudioSourceTest, UnplayableClipsNeverPlayAndUnknownOnesWarnOncePerSource) {
    AudioSource& source = makeSource("hum");
    source.play();
    LogCapture capture;
    source.clip = "nope";
    source.play();  // replaces the hum with nothing
    source.play();
    source.playOneShot("nope");
    EXPECT_FALSE(source.isPlaying());
    // Two plays and a one-shot of the unknown name share a single warning.
    EXPECT_EQ(capture.count(LogLevel::Warning), 1);
    EXPECT_TRUE(capture.contains("'nope'"));

    // These clips cannot be heard either, but they add no warning, so the count stays at 1.
    for (const char* clip : {"blip", ""}) {
        source.clip = clip;
        source.play();
        source.playOneShot(clip);
        EXPECT_FALSE(source.isPlaying());
    }
    EXPECT_EQ(capture.count(LogLevel::Warning), 1);
    // The Stop comes from the first failed play, which ended the hum. The later failures had
    // nothing to end and sent nothing.
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Play, Kind::Stop}));

    makeSource("nope").play();  // another source warns again
    EXPECT_EQ(capture.count(LogLevel::Warning), 2);
}

TEST_F(AudioSourceTest, DisabledSourcesRefuseToPlay) {
    AudioSource& source = makeSource("boom");
    source.setEnabled(false);
    LogCapture capture;
    source.play();
    source.playOneShot("boom");
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(device.events().empty());
    // Unlike the unknown-clip warning, this message is logged for each refused call, once for play
    // and once for the one-shot.
    EXPECT_EQ(capture.count("disabled audio source"), 2);
}

TEST_F(AudioSourceTest, EventsCarryTheEffectiveVolume) {
    struct Case {
        float volume, listener, scale;
        bool ignoreListener, mute;
        float expected;  // of the main play; the one-shot gets expected × scale
        AudioCategory category = AudioCategory::Effects;
        MixVolumes volumes = {};
    };
    // The expected value is source volume × listener volume × master × category volume, with the
    // listener factor dropped when ignored. MixVolumes lists master, music, effects: in the first
    // music row 1 × 1 × 0.5 × 0.5 = 0.25, while the same volumes on effects give 0.5 × 0 = 0.
    const std::vector<Case> cases{
        {0.5f, 0.5f, 1, false, false, 0.25f},
        {0.5f, 0.5f, 1, true, false, 0.5f},
        {0.8f, 1, 0.5f, false, false, 0.8f},
        {1, 1, 2, false, false, 1},
        {1, 1, -1, false, false, 1},  // negative scales are silent
        {1, 1, 1, false, true, 0},
        {1, std::numeric_limits<float>::quiet_NaN(), 1, false, false, 0},  // NaN listener: silent
        // The player's volumes: master × the source's category, listener ignored or not.
        {1, 1, 1, false, false, 0.25f, AudioCategory::Music, {0.5f, 0.5f, 0.0f}},
        {1, 1, 1, false, false, 0.0f, AudioCategory::Effects, {0.5f, 0.5f, 0.0f}},
        {1, 0, 1, true, false, 0.3f, AudioCategory::Effects, {1, 0, 0.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.volume << " " << c.listener << " " << c.scale);
        // The cases share one device, so the log must be emptied for the two events of this case
        // to sit at indexes 0 and 1.
        device.clear();
        world.setListenerVolume(c.listener);
        audio.setVolumes(c.volumes);
        AudioSource& source = makeSource("boom");
        source.category = c.category;
        source.setVolume(c.volume);
        source.ignoreListenerVolume = c.ignoreListener;
        source.mute = c.mute;
        source.play();
        source.playOneShot("hum", c.scale);
        ASSERT_EQ(device.events().size(), 2u);
        EXPECT_FLOAT_EQ(source.effectiveVolume(), c.expected);
        EXPECT_FLOAT_EQ(device.events()[0].volume, c.expected);
        // A one-shot's scale is cut off at 0 but not at 1: scale 2 at full volume is sent as 2,
        // and scale 0.5 at volume 0.8 as 0.4.
        EXPECT_FLOAT_EQ(device.events()[1].volume, c.expected * std::max(c.scale, 0.0f));
    }
}

TEST_F(AudioSourceTest, OneShotsAreRecordedWithoutTouchingTheMainClip) {
    AudioSource& source = makeSource("hum");
    source.play();
    world.advanceFrames(30);
    std::vector<Value> args{Value("boom")};
    // Calls the operation by its reflected name, with only the clip given, instead of through the
    // C++ method.
    ASSERT_TRUE(source.typeInfo().findOp("PlayOneShot")->invoke(source, args, nullptr));
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.5f, 1e-4f);
    EXPECT_EQ(device.playCount("boom"), 1);
    EXPECT_EQ(device.lastEvent()->object, "speaker");
    EXPECT_EQ(device.lastEvent()->source, source.handleId());

    // A one-shot still sounding is ended by stop even with the main clip finished.
    AudioSource& quiet = makeSource("");
    quiet.playOneShot("boom");
    // isPlaying speaks for the main clip alone, so a sounding one-shot does not make it true.
    EXPECT_FALSE(quiet.isPlaying());
    // Half of the one-second clip is still to come, so stop has something to end and must send a
    // Stop.
    world.advanceFrames(30);
    quiet.stop();
    EXPECT_EQ(device.lastEvent()->kind, Kind::Stop);
    world.advanceFrames(60);
    // Without this the Stop recorded above would remain in the log; now the one-shot has to be the
    // latest event.
    device.clear();
    quiet.playOneShot("boom");
    world.advanceFrames(60);
    quiet.stop();  // nothing left sounding: nothing to tell the device
    EXPECT_EQ(device.lastEvent()->kind, Kind::OneShot);
}

TEST_F(AudioSourceTest, TheClipsItStartedLastAreKeptOldestFirst) {
    AudioSource& source = makeSource("hum");
    source.play();
    source.playOneShot("boom");
    source.playOneShot("blip");  // nothing to hear: not played
    source.playOneShot("nothing");
    source.setEnabled(false);
    source.playOneShot("boom");  // refused while disabled
    source.setEnabled(true);
    const FieldInfo& played = *source.typeInfo().findField("played");
    // A field without a setter is read-only through reflection.
    EXPECT_FALSE(played.set);
    // The pointer goes through Component before losing its type, because a base's address may
    // differ from the derived object's and a void* must be cast back to the type it was made from.
    auto* self = static_cast<void*>(static_cast<Component*>(&source));
    EXPECT_EQ(formatValue(played.get(self)), "[hum, boom]");

    // Four rounds add eight entries to the two already there. Eight are kept, so the first hum and
    // boom drop out and the list begins with this loop's first boom.
    for (int i = 0; i < 4; ++i) {
        source.playOneShot("boom");
        source.play();
    }
    ASSERT_EQ(source.played().size(), AudioSource::kPlayedKept);
    EXPECT_EQ(formatValue(played.get(self)), "[boom, hum, boom, hum, boom, hum, boom, hum]");
}

TEST_F(AudioSourceTest, VolumesAreClampedAndReflectedByName) {
    AudioSource& source = makeSource("boom");
    AudioListener& listener = source.gameObject().addComponent<AudioListener>();
    const TypeInfo& type = source.typeInfo();
    void* self = static_cast<void*>(static_cast<Component*>(&source));
    struct Case {
        float written, expected;
    };
    // Source and listener follow one rule: -1 becomes 0, 2 becomes 1 and NaN becomes 0. The source
    // is written through reflection, so that path must clamp too.
    for (const Case& c : std::vector<Case>{{0.3f, 0.3f}, {-1, 0}, {2, 1}, {kNaN, 0}}) {
        SCOPED_TRACE(c.written);
        ASSERT_TRUE(type.findField("volume")->set(self, Value(c.written)));
        EXPECT_EQ(source.volume(), c.expected);
        listener.setVolume(c.written);
        EXPECT_EQ(world.listenerVolume(), c.expected);
    }
    for (const char* field : {"clip", "volume", "pitch", "loop", "playOnAwake", "mute",
                              "ignoreListenerVolume", "isPlaying", "time"}) {
        EXPECT_NE(type.findField(field), nullptr) << field;
    }
    EXPECT_FALSE(type.findField("isPlaying")->set);
    for (const char* op : {"Play", "Stop", "Pause", "UnPause", "PlayOneShot"}) {
        EXPECT_NE(type.findOp(op), nullptr) << op;
    }
    // The volume scale that playOneShot accepts in C++ is not part of the reflected operation.
    EXPECT_EQ(type.findOp("PlayOneShot")->signature(), "PlayOneShot(string)");
    // A NaN pitch reads back as 1, normal speed, whereas a NaN volume reads back as 0.
    source.setPitch(kNaN);
    EXPECT_EQ(source.pitch(), 1.0f);
}

TEST_F(AudioSourceTest, VolumeAndPitchChangesReachTheDeviceWhileSounding) {
    AudioSource& source = makeSource("boom");
    source.setVolume(0.5f);  // nothing sounding: nothing to tell
    EXPECT_TRUE(device.events().empty());

    world.setListenerVolume(0.5f);
    source.ignoreListenerVolume = true;
    source.play();
    const AudioEvent& play = *device.lastEvent();
    // The event carries the factors separately as well as the combined volume. The listener's 0.5
    // is passed on even though this source ignores it, with the flag telling the device so.
    EXPECT_FLOAT_EQ(play.sourceVolume, 0.5f);
    EXPECT_FLOAT_EQ(play.listenerVolume, 0.5f);
    EXPECT_TRUE(play.ignoreListener);
    ASSERT_NE(play.clipData, nullptr);
    EXPECT_EQ(play.clipData->name(), "boom");

    world.advanceFrames(30);  // half of the clip
    source.setPitch(2);
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Play, Kind::Update}));
    EXPECT_FLOAT_EQ(device.lastEvent()->pitch, 2);
    device.clear();
    source.setPitch(2);  // unchanged: no event
    EXPECT_TRUE(device.events().empty());
    source.setVolume(0.25f);
    source.playOneShot("hum");
    source.setVolume(0.25f);
    // The first volume change gives the Update and the second, to the same value, gives nothing.
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Update, Kind::OneShot}));
    source.setVolume(0.3f);
    source.setVolume(0.25f);  // a run of updates is recorded as its latest
    // The changes to 0.3 and back to 0.25 merge into one Update. It stays apart from the earlier
    // one because the one-shot lies between them.
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Update, Kind::OneShot, Kind::Update}));
    EXPECT_FLOAT_EQ(device.lastEvent()->pitch, 2);
    EXPECT_FLOAT_EQ(device.lastEvent()->sourceVolume, 0.25f);
    EXPECT_FLOAT_EQ(device.lastEvent()->volume, 0.25f);

    // The rest of the clip plays at the new speed from where it was.
    EXPECT_NEAR(source.time(), 0.5f, 1e-4f);
    // Six frames are 0.1 s, which at pitch 2 moves the position by 0.2 s, from 0.5 to 0.7.
    world.advanceFrames(6);
    EXPECT_NEAR(source.time(), 0.7f, 1e-4f);
    // From 0.5 s the rest takes 0.5 / 2 = 0.25 s, or 15 frames, so after 6 + 8 one is left.
    world.advanceFrames(8);
    EXPECT_TRUE(source.isPlaying());
    world.advanceFrames(1);
    EXPECT_FALSE(source.isPlaying());
    world.advanceFrames(120);  // the one-shot has ended too
    source.setVolume(1);
    EXPECT_EQ(device.events().size(), 3u);
}

TEST_F(AudioSourceTest, PitchChangedWhilePausedTakesEffectOnUnpause) {
    AudioSource& source = makeSource("boom");
    source.play();
    world.advanceFrames(30);
    source.pause();
    source.setPitch(0.5f);
    // The device is told even while the source is paused, so it already has the new pitch when
    // playback resumes.
    EXPECT_EQ(device.lastEvent()->kind, Kind::Update);
    world.advanceFrames(60);
    EXPECT_NEAR(source.time(), 0.5f, 1e-4f);
    source.unPause();
    // Half a second of clip at pitch 0.5 takes one second, so it ends on the 60th frame after
    // unpausing.
    world.advanceFrames(59);
    EXPECT_TRUE(source.isPlaying());
    world.advanceFrames(1);
    EXPECT_FALSE(source.isPlaying());
}

namespace {

// Remembers what it is told of the listener, for the hook that forwards it.
class ListeningDevice final : public AudioDevice {
  public:
    void submit(const AudioEvent&) override {}
    void setListenerVolume(float volume) override { told.push_back(volume); }
    // Repeated values are stored too, so a needless second call shows up in the comparison.
    std::vector<float> told;
};

}  // namespace

TEST(AudioSystemTest, ThePlayersVolumesAreKeptInRangeAndToldToEveryDevice) {
    World world;
    AudioSystem& audio = AudioSystem::of(world);
    audio.setVolumes({2.0f, -1.0f, kNaN});
    // Each volume is clamped separately: 2 to 1, -1 to 0 and NaN to 0.
    EXPECT_EQ(audio.volumes(), (MixVolumes{1, 0, 0}));
    audio.setVolumes({0.5f, 0.8f, 0.25f});
    // Master 0.5 × music 0.8; the effects volume plays no part.
    EXPECT_FLOAT_EQ(audio.volumeOf(AudioCategory::Music), 0.4f);
    EXPECT_EQ(dynamic_cast<SilentAudioDevice&>(audio.device()).volumes(),
              (MixVolumes{0.5f, 0.8f, 0.25f}));
    // A device installed later starts at the player's volumes, not at full.
    audio.setDevice(std::make_unique<SilentAudioDevice>());
    // Fetched again from the system, since a reference taken before setDevice would still name the
    // replaced device.
    EXPECT_EQ(dynamic_cast<SilentAudioDevice&>(audio.device()).volumes(),
              (MixVolumes{0.5f, 0.8f, 0.25f}));
}

TEST(AudioSystemTest, TheListenerVolumeIsForwardedToTheDeviceOncePerChange) {
    World world;
    AudioSystem& audio = AudioSystem::of(world);
    auto owned = std::make_unique<ListeningDevice>();
    // Ownership moves to the system, so this raw pointer is the test's only way to read the
    // device, and it is used only until the next setDevice.
    ListeningDevice* device = owned.get();
    audio.setDevice(std::move(owned));
    world.advanceFrames(1);
    world.setListenerVolume(0.25f);
    world.advanceFrames(3);
    world.setListenerVolume(0.25f);
    world.advanceFrames(1);
    // 1.0 is the starting volume, told without any change being made. The three frames after the
    // change and the second write of 0.25 add nothing.
    EXPECT_EQ(device->told, (std::vector<float>{1.0f, 0.25f}));

    auto next = std::make_unique<ListeningDevice>();
    ListeningDevice* second = next.get();
    audio.setDevice(std::move(next));
    world.advanceFrames(1);
    // The volume did not change here, but a new device must still hear the current value, once.
    EXPECT_EQ(second->told, (std::vector<float>{0.25f}));
}
