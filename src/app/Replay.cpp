/*
 * Writes a run to a file of one JSON value per line, and drives a later run from such a file while
 * checking that it repeats. The recorder writes a header with the start conditions, then a line
 * for each outside event, wall clock read, change of frame time and end of frame. The player
 * parses the file up front, supplies the clock and stored values for the new run, feeds the events
 * in at the frame and stage they came from, and compares state hashes after the frames. Both sides
 * number frames with frameOf and hash with stateHash, so a change to either makes existing
 * recordings differ. Only the first difference is kept, and finish turns it into the exit code.
 */
#include "app/Replay.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "game/GameReport.h"
#include "platform/console/Interpreter.h"
#include "platform/core/ObjectPath.h"
#include "platform/core/World.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/sdk/WallClock.h"

namespace app {
namespace {

using json = nlohmann::json;
using engine::InputEvent;
using engine::InputStage;

// load wants exactly this number, so raising it refuses the recordings made before.
constexpr int kFormat = 1;
constexpr const char* kHeaderKey = "mechamorph-replay";

// Indexed by the numeric value of InputEvent::Kind, so the names must stand in the order of that
// enum. They are also what the file holds: renaming one makes load reject recordings that use the
// old name.
const char* const kKinds[] = {"button",  "axis",  "key",   "control",
                              "command", "pause", "focus", "load"};

const char* kindName(InputEvent::Kind kind) {
    return kKinds[static_cast<int>(kind)];
}

// The reverse of kindName. An unknown name gives nothing, which load reports with the line it
// stands on.
std::optional<InputEvent::Kind> kindFrom(const std::string& name) {
    for (size_t i = 0; i < std::size(kKinds); ++i) {
        if (name == kKinds[i]) return static_cast<InputEvent::Kind>(i);
    }
    return std::nullopt;
}

// Two lower-case digits per byte, high half first: byte 79 becomes "4f". The loop variable is
// unsigned because a negative char would index outside `digits`.
std::string hex(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Accepts just what hex writes: an even number of digits, letters in lower case. "4f" gives 4 * 16
// + 15 = 79.
std::optional<std::string> unhex(const std::string& text) {
    if (text.size() % 2) return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = digit(text[i]);
        const int lo = digit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
    }
    return out;
}

// Text as JSON: a string when it is UTF-8, else {"hex": ...}, so every byte comes back.
json text(const std::string& value) {
    // Putting bytes into a json value does not check them; dump() does, and throws on text that is
    // not UTF-8. The dump is therefore a trial run with its result thrown away.
    try {
        (void)json(value).dump();
        return value;
    } catch (const json::exception&) {
        return json{{"hex", hex(value)}};
    }
}

// The reverse of text(). Any other shape, or broken hex, gives nothing, so that load can refuse
// the line.
std::optional<std::string> textFrom(const json& j) {
    if (j.is_string()) return j.get<std::string>();
    if (j.is_object() && j.contains("hex") && j["hex"].is_string()) return unhex(j["hex"]);
    return std::nullopt;
}

// Sixteen digits with leading zeros, plus the closing zero byte, fill the 17 characters: 255
// becomes "00000000000000ff". load reads the digits back in base 16.
std::string hashText(uint64_t hash) {
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash));
    return buffer;
}

// Frame seconds as the recorded clock gave them.
class RecordingClock final : public engine::Clock {
  public:
    // `seen` is shared with the recorder, which reads it in endFrame. Shared ownership keeps the
    // number alive whichever of the two is destroyed first.
    RecordingClock(std::unique_ptr<engine::Clock> inner, std::shared_ptr<double> seen)
        : inner_(std::move(inner)), seen_(std::move(seen)) {}
    double nextFrameSeconds() override { return *seen_ = inner_->nextFrameSeconds(); }

  private:
    std::unique_ptr<engine::Clock> inner_;
    std::shared_ptr<double> seen_;
};

// Gives back the recorded frame times. The list holds changes only, so a value stands until the
// next entry's frame is reached.
class ReplayClock final : public engine::Clock {
  public:
    explicit ReplayClock(std::vector<std::pair<int64_t, double>> seconds)
        : seconds_(std::move(seconds)) {}
    // Counts its own calls to know the frame, so it must be asked exactly once per frame,
    // beginning with frame 1. With entries {1, 0.016} and {4, 0.033}, calls 1 to 3 return 0.016
    // and call 4 onwards returns 0.033.
    double nextFrameSeconds() override {
        ++frame_;
        while (next_ < seconds_.size() && seconds_[next_].first <= frame_) {
            current_ = seconds_[next_++].second;
        }
        return current_;
    }

  private:
    std::vector<std::pair<int64_t, double>> seconds_;
    size_t next_ = 0;
    int64_t frame_ = 0;
    // Used for the frames before the first entry, if there are any.
    double current_ = engine::VirtualClock::kDefaultFrame;
};

// The frame an outside event belongs to: the step that follows, or the one under way.
int64_t frameOf(const engine::World& world, InputStage stage) {
    // With 10 frames counted, an event between frames gets 11, while one inside the frame under
    // way gets 10. The recorder stamps lines and the player looks them up by this same rule.
    const int64_t count = world.time().frameCount();
    return stage == InputStage::BetweenFrames ? count + 1 : count;
}

}  // namespace

// Covers object names, positions and what game::hashState adds. Other state, such as an object's
// rotation, shows up only once it affects one of these. The hash depends on order, so the objects
// have to be visited in the same order in both runs.
uint64_t stateHash(engine::World& world) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    auto bytes = [&](const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    };
    world.forEachObject(
        [&](engine::GameObject& o) {
            bytes(o.name().data(), o.name().size());
            const engine::Vec3 p = o.transform().position();
            for (float v : {p.x, p.y, p.z}) {
                // The raw bits are hashed, so the smallest rounding difference counts, and so does
                // 0.0 against -0.0.
                const uint32_t bits = std::bit_cast<uint32_t>(v);
                bytes(&bits, sizeof bits);
            }
            return true;
        },
        false);
    game::hashState(world, [&](double v) {
        const uint64_t bits = std::bit_cast<uint64_t>(v);
        bytes(&bits, sizeof bits);
    });
    return hash;
}

// ---- Recording ------------------------------------------------------------------------

std::unique_ptr<ReplayRecorder> ReplayRecorder::create(const std::string& file,
                                                       std::string* error) {
    // Opens the file right away, so a path that cannot be written is reported by the null result
    // and not in the middle of a run. An existing file is emptied. `error` must point to a string.
    std::unique_ptr<ReplayRecorder> recorder(new ReplayRecorder(file));
    recorder->out_.open(file, std::ios::binary | std::ios::trunc);
    if (!recorder->out_) {
        *error = "cannot write the recording to " + file;
        return nullptr;
    }
    return recorder;
}

// The run has to use the returned clock: it fills frameSeconds_, from which endFrame takes the
// frame time.
std::unique_ptr<engine::Clock> ReplayRecorder::wrap(std::unique_ptr<engine::Clock> clock) {
    return std::make_unique<RecordingClock>(std::move(clock), frameSeconds_);
}

void ReplayRecorder::line(const std::string& text) {
    // Each line reaches the file at once, so a run that crashes leaves its recording.
    out_ << text << '\n' << std::flush;
}

// Must come before listen, endFrame and finish, because load takes the first line for the header.
// The stored values are written as they stand at this call, so changes made to them earlier are
// part of the start state.
void ReplayRecorder::begin(engine::World& world, const std::string& scene, uint32_t seed) {
    json prefs = json::array();
    for (const auto& [key, value] : world.prefs().entries()) {
        // The type goes into the file beside the value, so an int 1 and a float 1 come back as
        // what they were.
        if (const int* i = std::get_if<int>(&value)) {
            prefs.push_back({text(key), "int", *i});
        } else if (const float* f = std::get_if<float>(&value)) {
            // A float is kept as its bit pattern, which survives the trip through text exactly:
            // 1.0 is written as 1065353216.
            prefs.push_back({text(key), "float", std::bit_cast<uint32_t>(*f)});
        } else {
            prefs.push_back({text(key), "string", text(std::get<std::string>(value))});
        }
    }
    line(json{{kHeaderKey, kFormat},
              {"seed", seed},
              {"scene", text(scene)},
              {"clockOffsetHours", engine::WallClock::of(world).offsetHours()},
              {"prefs", prefs}}
             .dump());
    // The wall clock (daily rewards) is read as a replay will read it back.
    engine::WallClock::of(world).setSource([this, &world] {
        // Rounded to Ticks before it is both written and returned, so the recorded run works with
        // the very value a replay will get. Every read adds a line, even several within one frame.
        const auto now =
            std::chrono::time_point_cast<engine::Ticks>(std::chrono::system_clock::now());
        line(json::array(
                 {frameOf(world, world.input().stage()), "clock", now.time_since_epoch().count()})
                 .dump());
        return now;
    });
}

// Writes six elements: frame, stage, kind, name, action and value. load insists on that count. The
// stage is kept because a replay has to apply the event at the same point of the frame. The
// observer holds `this`, so the recorder must live until finish takes it off.
void ReplayRecorder::listen(engine::World& world) {
    world.input().setObserver([this, &world](const InputEvent& e, InputStage stage) {
        line(json::array({frameOf(world, stage),
                          stage == InputStage::BetweenFrames ? "between" : "begin",
                          kindName(e.kind), text(e.name), text(e.action), e.value})
                 .dump());
    });
}

// Call it after the step, when frameCount names the frame just completed.
void ReplayRecorder::endFrame(engine::World& world) {
    const int64_t frame = world.time().frameCount();
    // A frame time is written only when it changes, so a run in steady 1/60 s frames does not
    // repeat it. The exact comparison is wanted: the slightest change has to reach the replay.
    if (*frameSeconds_ != lastWritten_) {
        lastWritten_ = *frameSeconds_;
        line(json::array({frame, "dt", lastWritten_}).dump());
    }
    line(json::array({frame, "hash", hashText(stateHash(world))}).dump());
}

// First takes off the observer and the clock source, both of which hold `this`, so the world can
// go on after the recorder is gone.
bool ReplayRecorder::finish(engine::World& world, std::string* error) {
    world.input().setObserver(nullptr);
    engine::WallClock::of(world).setSource([] {
        return std::chrono::time_point_cast<engine::Ticks>(std::chrono::system_clock::now());
    });
    // Without this line load treats the recording as cut short.
    line(json::array({world.time().frameCount(), "end"}).dump());
    out_.flush();
    // A stream that has failed stays failed, so this one test also catches a write that went wrong
    // many frames earlier.
    if (!out_) {
        *error = "could not write the recording to " + file_;
        return false;
    }
    return true;
}

// ---- Playing back ---------------------------------------------------------------------

ReplayPlayer::~ReplayPlayer() = default;

// Checks the file line by line before anything is played. On a mistake it returns null, with the
// file name, the line and the reason in `error`.
std::unique_ptr<ReplayPlayer> ReplayPlayer::load(const std::string& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *error = "cannot read the recording " + file;
        return nullptr;
    }
    std::unique_ptr<ReplayPlayer> player(new ReplayPlayer());
    player->file_ = file;
    std::string text;
    int number = 0;
    bool ended = false;
    // `number` is captured by reference, so the message names the line being read at the time of
    // the call.
    auto bad = [&](const std::string& what) {
        *error = file + ":" + std::to_string(number) + ": " + what;
        return nullptr;
    };
    while (std::getline(in, text)) {
        ++number;
        // Blank lines are skipped but still counted, which keeps the line numbers in messages
        // right.
        if (text.empty()) continue;
        // The `false` turns exceptions off: broken JSON comes back as a discarded value and can be
        // reported with its line.
        const json j = json::parse(text, nullptr, false);
        if (j.is_discarded()) return bad("not a line of a recording (not JSON)");
        if (number == 1) {
            // A missing key reads as 0, which is not kFormat, so one comparison refuses both
            // foreign files and other formats.
            if (!j.is_object() || j.value(kHeaderKey, 0) != kFormat) {
                return bad("not a recording of this game (no \"" + std::string(kHeaderKey) +
                           "\": " + std::to_string(kFormat) + ")");
            }
            if (!j.contains("seed") || !j["seed"].is_number_unsigned()) return bad("no seed");
            player->seed_ = j["seed"].get<uint32_t>();
            auto scene = j.contains("scene") ? textFrom(j["scene"]) : std::nullopt;
            if (!scene) return bad("no start scene");
            player->scene_ = *scene;
            // The one header field that may be absent; the member then keeps its initial value.
            if (j.contains("clockOffsetHours") && j["clockOffsetHours"].is_number()) {
                player->clockOffsetHours_ = j["clockOffsetHours"].get<double>();
            }
            if (!j.contains("prefs") || !j["prefs"].is_array()) return bad("no stored values");
            for (const json& p : j["prefs"]) {
                auto key = p.is_array() && p.size() == 3 ? textFrom(p[0]) : std::nullopt;
                // An entry of the wrong shape leaves `type` empty, matches none of the branches
                // below and so ends in the error at the bottom.
                const std::string type = key && p[1].is_string() ? p[1].get<std::string>() : "";
                if (type == "int" && p[2].is_number_integer()) {
                    player->prefs_.emplace_back(*key, p[2].get<int>());
                } else if (type == "float" && p[2].is_number_unsigned()) {
                    player->prefs_.emplace_back(*key, std::bit_cast<float>(p[2].get<uint32_t>()));
                } else if (auto value = type == "string" ? textFrom(p[2]) : std::nullopt) {
                    player->prefs_.emplace_back(*key, *value);
                } else {
                    return bad("a stored value is not [key, int|float|string, value]");
                }
            }
            continue;
        }
        if (ended) return bad("a line after the end");
        if (!j.is_array() || j.size() < 2 || !j[0].is_number_integer() || !j[1].is_string()) {
            return bad("not [frame, what, ...]");
        }
        const int64_t frame = j[0].get<int64_t>();
        const std::string what = j[1].get<std::string>();
        if (what == "end") {
            player->frames_ = frame;
            ended = true;
        } else if (what == "dt" && j.size() == 3 && j[2].is_number() && j[2].get<double>() >= 0) {
            // Entries are kept in file order, and ReplayClock steps through them once, so their
            // frames have to ascend.
            player->frameSeconds_.emplace_back(frame, j[2].get<double>());
        } else if (what == "hash" && j.size() == 3 && j[2].is_string()) {
            player->hashes_.emplace_back(frame, std::stoull(j[2].get<std::string>(), nullptr, 16));
        } else if (what == "clock" && j.size() == 3 && j[2].is_number_integer()) {
            // The frame number of a clock read is dropped: a replay hands the values out purely in
            // the order they were read.
            player->wallReads_->push_back(j[2].get<int64_t>());
        } else if ((what == "between" || what == "begin") && j.size() == 6 && j[2].is_string() &&
                   j[5].is_number()) {
            auto kind = kindFrom(j[2].get<std::string>());
            auto name = textFrom(j[3]);
            auto action = textFrom(j[4]);
            if (!kind || !name || !action) return bad("an event of an unknown kind");
            Event e;
            e.frame = frame;
            e.stage = what == "between" ? InputStage::BetweenFrames : InputStage::BeginFrame;
            e.event = {*kind, *name, *action, j[5].get<float>()};
            player->events_.push_back(std::move(e));
        } else {
            return bad("unknown entry '" + what + "'");
        }
    }
    if (number == 0) return bad("empty");
    if (!ended) {
        // A run cut short (a crash, a kill): play up to the frame it was in.
        int64_t last = 0;
        // The last frame may have left events but no hash, or a hash but no events, so both lists
        // are searched. If the last thing written was the hash of frame 120, last is 120 and the
        // replay plays 121 frames.
        for (const auto& [frame, hash] : player->hashes_) last = std::max(last, frame);
        for (const Event& e : player->events_) last = std::max(last, e.frame);
        player->frames_ = last + 1;
        player->cutShort_ = true;
    }
    return player;
}

// A new clock counts from its own first call, so make it for the start of the run and not partway
// through.
std::unique_ptr<engine::Clock> ReplayPlayer::makeClock() {
    return std::make_unique<ReplayClock>(frameSeconds_);
}

// Rebuilds the recorded start values in a store held in memory. A value holds one of the three
// types, so exactly one of the tests below succeeds for it.
std::unique_ptr<engine::PrefStore> ReplayPlayer::makePrefs() const {
    auto store = std::make_unique<engine::MemoryPrefStore>();
    for (const auto& [key, value] : prefs_) {
        if (const int* i = std::get_if<int>(&value)) store->setInt(key, *i);
        if (const float* f = std::get_if<float>(&value)) store->setFloat(key, *f);
        if (const auto* s = std::get_if<std::string>(&value)) store->setString(key, *s);
    }
    return store;
}

// Call before the first frame, since events of frame 1 may need the hook and the interpreter set
// up here. The hook holds `this`, so the player has to outlive the stepping of the world.
void ReplayPlayer::attach(engine::World& world, std::ostream& out) {
    interpreter_ = std::make_unique<engine::Interpreter>(world, out);
    engine::WallClock::of(world).setOffsetHours(clockOffsetHours_);
    // Each read takes the next recorded value. When they run out, the last one is repeated, so a
    // replay that reads more often than the recording sees time stand still. With no recorded
    // reads at all it returns 0 ticks.
    engine::WallClock::of(world).setSource([reads = wallReads_, last = int64_t{0}]() mutable {
        if (!reads->empty()) {
            last = reads->front();
            reads->pop_front();
        }
        return engine::WallTime(engine::Ticks(last));
    });
    auto& hooks = world.hooks().beginFrame;
    // Put in front of the hooks already there, so that they find the frame's input in place when
    // they run.
    hooks.insert(hooks.begin(), [this, &world] { apply(world, InputStage::BeginFrame); });
}

bool ReplayPlayer::done(const engine::World& world) const {
    return world.time().frameCount() >= frames_;
}

// Call right before each step: events recorded between frames are looked up under the number of
// the frame about to start.
void ReplayPlayer::beforeFrame(engine::World& world) {
    apply(world, InputStage::BetweenFrames);
}

// Runs twice per frame, once for each stage, over one list in file order. nextEvent_ only moves
// forward, so an event is applied once.
void ReplayPlayer::apply(engine::World& world, InputStage stage) {
    const int64_t frame = frameOf(world, stage);
    while (nextEvent_ < events_.size()) {
        const Event& e = events_[nextEvent_];
        // Stops at an event of a later frame, or of this frame but the other stage. Before frame
        // 10 the "between" events of 10 are applied, and the first "begin" event of 10 waits for
        // the hook. An event left over from an earlier frame is applied late and not dropped.
        if (e.frame > frame || (e.frame == frame && e.stage != stage)) break;
        // Moved on before the event is applied, so the same event is not taken again should
        // applying it lead back here.
        ++nextEvent_;
        applyOne(world, e);
    }
}

void ReplayPlayer::applyOne(engine::World& world, const Event& e) {
    const InputEvent& in = e.event;
    engine::Input& input = world.input();
    switch (in.kind) {
        case InputEvent::Kind::Button:
            input.setButton(in.name, in.value != 0);
            break;
        case InputEvent::Kind::Axis:
            input.setAxis(in.name, in.value);
            break;
        case InputEvent::Kind::Key:
            // A name this build does not know is noted as a difference, and the replay goes on.
            if (auto key = engine::keyFromName(in.name)) {
                input.setKey(*key, in.value != 0);
            } else {
                differs(e.frame, "no key named '" + in.name + "'");
            }
            break;
        case InputEvent::Kind::Control: {
            // A control is named "type@path", split at the first '@': "Button@Menu/Play" means
            // type Button on the object at Menu/Play. Without an '@' there is no object to look
            // up, and the event is reported as not done.
            const size_t at = in.name.find('@');
            const std::string type = in.name.substr(0, at);
            engine::GameObject* object =
                at == std::string::npos ? nullptr
                                        : engine::findObjectAtPath(world, in.name.substr(at + 1));
            bool worked = false;
            // Tries the object's components in order until one of the right type has the operation
            // and carries it out. A component that fails is passed over; only when none works is
            // that a difference.
            for (size_t i = 0; object && !worked && i < object->components().size(); ++i) {
                engine::Component& c = *object->components()[i];
                const engine::OpInfo* op =
                    c.typeInfo().isA(type) ? c.typeInfo().findOp(in.action) : nullptr;
                std::string error;
                worked = op && op->invoke(c, {}, &error).has_value();
            }
            if (!worked) differs(e.frame, "could not " + in.action + " " + in.name);
            break;
        }
        case InputEvent::Kind::Command:
            try {
                // A recorded command that asks to quit has to end the replay too, so its request
                // is passed on to the world.
                if (interpreter_->executeLine(in.name, 0).quit) world.quit();
            } catch (const std::exception&) {
                // It failed as it did when it was recorded; the run said so then.
            }
            break;
        case InputEvent::Kind::Pause:
            world.setPaused(in.value != 0);
            break;
        case InputEvent::Kind::Focus:
            world.setFocused(in.value != 0);
            break;
        case InputEvent::Kind::Load:
            world.scenes().load(in.name);
            break;
    }
}

// Call after each step. Hashes of frames already passed are skipped, and a frame without a hash is
// not compared, as happens with the last frame of a recording that was cut short.
void ReplayPlayer::afterFrame(engine::World& world) {
    const int64_t frame = world.time().frameCount();
    while (nextHash_ < hashes_.size() && hashes_[nextHash_].first < frame) ++nextHash_;
    if (nextHash_ >= hashes_.size() || hashes_[nextHash_].first != frame) return;
    const uint64_t recorded = hashes_[nextHash_++].second;
    const uint64_t now = stateHash(world);
    if (now != recorded) {
        differs(frame, "state hash " + hashText(now) + ", recorded " + hashText(recorded));
    }
}

// Keeps the first difference only, since once two runs part, later frames tend to differ as a
// consequence.
void ReplayPlayer::differs(int64_t frame, std::string what) {
    if (!firstDifference_) firstDifference_.emplace(frame, std::move(what));
}

// Returns 1 on a difference and 0 otherwise, the codes helpText lists. Stopping before the
// recorded number of frames counts as a difference too, though an earlier one still takes
// precedence in the message.
int ReplayPlayer::finish(const engine::World& world, std::ostream& err) {
    if (world.time().frameCount() < frames_) {
        differs(world.time().frameCount(), "the run ended after " +
                                               std::to_string(world.time().frameCount()) + " of " +
                                               std::to_string(frames_) + " frames");
    }
    if (firstDifference_) {
        err << "mechamorph: the replay of " << file_ << " differs from frame "
            << firstDifference_->first << " on (" << firstDifference_->second << ")\n";
        return 1;
    }
    err << "mechamorph: replayed " << frames_ << " frames of " << file_
        << (cutShort_ ? " (the recording was cut short there)" : "")
        << "; every frame as recorded\n";
    return 0;
}

}  // namespace app
