/*
 * Takes a run from its options to an exit code. runGame checks the script, the report target and
 * the tape files, has openSession build the world, loads the start scene and lets play step the
 * world until something ends the run. Whatever differs between a headless run and a window run
 * goes through the RunFrontend, while a RunTape supplies or observes the clock, the stored values
 * and the events at set points of that order. Failures come back as exit codes, mostly merged with
 * std::max, so the numeric order of the codes decides which one wins.
 */
#include "app/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <ostream>
#include <string>

#include "app/Monkey.h"
#include "app/Replay.h"
#include "app/RunSupport.h"
#include "content/Scenes.h"
#include "game/GameReport.h"
#include "game/GameTypes.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/console/Report.h"

namespace app {

// These defaults let a frontend leave out what it has no use for: the run goes on and the exit
// code passes through unchanged.
int RunFrontend::open(const engine::PrefStore&, std::ostream&) {
    return kOk;
}
void RunFrontend::attach(engine::World&) {}
bool RunFrontend::beginFrame() {
    return true;
}
void RunFrontend::endFrame() {}
bool RunFrontend::finished() const {
    return false;
}
// Giving up is the default, so play then ends the run with at least kGameFailed.
bool RunFrontend::recover(engine::World&, const engine::SceneFailure&) {
    return false;
}
int RunFrontend::finish(engine::World&, int code, std::ostream&) {
    return code;
}

// A throw becomes an ordinary code, so runGame can go on to its later steps: when play throws,
// frontend.finish still gets to run, with kGameFailed as its code.
int guarded(std::ostream& err, const std::function<int()>& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        err << "mechamorph: the game failed: " << e.what() << '\n';
    } catch (...) {
        err << "mechamorph: the game failed\n";
    }
    return kGameFailed;
}

// Defined here because RunLoop.h only declares the recorder and the player, and a unique_ptr needs
// the complete type to destroy what it holds.
RunTape::RunTape() = default;
RunTape::~RunTape() = default;

// A return before the world is made leaves session->world null, and runGame then stops with the
// code. After that point a failure leaves a usable world, so the report can still be written.
int openSession(const Options& options, RunFrontend& frontend, std::ostream& out, std::ostream& err,
                GameSession* session, RunTape* tape) {
    ReplayPlayer* player = tape ? tape->player.get() : nullptr;
    ReplayRecorder* recorder = tape ? tape->recorder.get() : nullptr;
    std::optional<Prefs> prefs;
    if (player) {
        // A replay never touches the player's own store.
        prefs.emplace();
        prefs->store = player->makePrefs();
    } else {
        prefs = openPrefs(options, err);
        if (!prefs) return kGameFailed;
    }
    // The frontend gets the store by reference here, before it moves into the world's options. The
    // store is set on both paths above.
    if (int code = frontend.open(*prefs->store, err); code != kOk) return code;

    // Shares the flag with the store's error handler, so a failure late in the run is still seen
    // after the local prefs are gone.
    session->prefsFailed = prefs->failed;
    engine::WorldOptions worldOptions;
    worldOptions.clock = player ? player->makeClock() : frontend.makeClock();
    if (recorder) worldOptions.clock = recorder->wrap(std::move(worldOptions.clock));
    worldOptions.prefs = std::move(prefs->store);
    worldOptions.seed = player ? player->seed() : options.seed.value_or(1);
    worldOptions.dataDirectory = prefs->dir;
    // Copied out because worldOptions is moved from in the next statement, while the recorder's
    // header still needs the seed.
    const uint32_t seed = worldOptions.seed;
    session->world = std::make_unique<engine::World>(std::move(worldOptions));
    setUpApplication(*session->world, options, !options.headless, err);
    if (player) player->attach(*session->world, out);
    // Must stay ahead of setUpSettings, because begin counts on a store the world has not read
    // yet.
    if (recorder) recorder->begin(*session->world, options.scene.value_or(""), seed);
    // The settings come first: the frontend shows the stored display and routes the keys
    // through the player's bindings.
    const int settings = guarded(err, [&] {
        setUpSettings(*session->world, err);
        return kOk;
    });
    if (settings != kOk) return settings;
    frontend.attach(*session->world);
    if (options.audioOut) {
        std::string error;
        session->recorder = engine::recordWorldAudio(*session->world, *options.audioOut, &error);
        if (!session->recorder) {
            err << "mechamorph: " << error << '\n';
            return kUsage;
        }
    }
    return guarded(err, [&] {
        game::registerGameTypes();
        content::registerScenes(*session->world);
        return kOk;
    });
}

namespace {

// Whether the run goes on after what the last frame or command did to the scenes.
bool survives(engine::World& world, RunFrontend& frontend, std::ostream& err) {
    auto failure = world.scenes().takeFailure();
    if (!failure) return true;
    reportSceneFailure(*failure, err);
    return frontend.recover(world, *failure);
}

// The frames of a run whose start scene is loaded.
int play(const Options& options, const std::optional<std::string>& script, RunFrontend& frontend,
         RunTape& tape, engine::World& world, std::ostream& out, std::ostream& err) {
    // Stays empty without a script; play then treats the script as never ending and its code as
    // kOk.
    std::optional<engine::ScriptRunner> runner;
    if (script) {
        runner.emplace(world, out, err, frontend.scriptOptions());
        runner->setText(*script);
    }
    AutoplayEnd autoplay(world, options, script.has_value());
    if (options.monkey) Monkey::attach(world, options.seed.value_or(1));
    ReplayPlayer* player = tape.player.get();
    // --seconds wins, a script or a replay runs without a time limit, and otherwise the frontend
    // decides. If the frontend allows 120 seconds and the bot is to play three levels to their
    // outcome, the limit is 360.
    double limit = options.seconds ? *options.seconds
                   : script || player
                       ? std::numeric_limits<double>::infinity()
                       : autoplay.unattended(frontend.unattendedLimit(autoplay.untilOutcome()));
    bool failed = false;
    bool outOfTime = false;
    while (!world.quitRequested()) {
        if (player && player->done(world)) break;
        // Quitting is checked again because beginFrame may take in a request to quit, and no
        // script command or step should follow it.
        if (!frontend.beginFrame() || world.quitRequested()) break;
        if (player) player->beforeFrame(world);
        // The answer is held until survives has looked at what the commands did to the scenes, so
        // a scene failure counts before the script's end.
        const bool scripted = !runner || runner->poll();
        if (!survives(world, frontend, err)) {
            failed = true;
            break;
        }
        if (!scripted) break;
        limit = autoplay.limit(limit);
        // A time short of the limit by less than kTimeEpsilon already counts as reached, so
        // rounding in the summed frame times does not add a frame.
        if (world.time().unscaledTimePrecise() >= limit - engine::kTimeEpsilon) {
            outOfTime = true;
            break;
        }
        if (frontend.finished()) break;
        world.step();
        // Recorder and player look at the state right after the step, before the frontend's
        // endFrame can act on the world.
        if (tape.recorder) tape.recorder->endFrame(world);
        if (player) player->afterFrame(world);
        frontend.endFrame();
    }
    // The loop can end with a failure from the last step not yet taken, for instance when that
    // step also asked to quit.
    if (!failed) failed = !survives(world, frontend, err);
    // The shortened limit after the last outcome also sets outOfTime, but then no levels are left
    // and the normal end stays silent.
    if (outOfTime && autoplay.untilOutcome() && autoplay.levelsLeft() > 0) {
        err << "mechamorph: warning: the time limit ended the run with " << autoplay.levelsLeft()
            << " of " << options.autoplayLevels << " autoplayed levels not played to their end\n";
    }
    const int code = runner ? runner->exitCode() : kOk;
    // A failed scene raises a script's 0 or 2 to 3 and leaves a higher code alone.
    return failed ? std::max(code, kGameFailed) : code;
}

}  // namespace

int runGame(const Options& options, RunFrontend& frontend, std::ostream& out, std::ostream& err) {
    // Taken before anything else, so the report's wall time includes opening the session and
    // loading the scene.
    const auto started = std::chrono::steady_clock::now();
    std::string error;
    std::optional<std::string> script;
    if (options.script) {
        script = readFile(*options.script, &error);
        if (!script) {
            err << "mechamorph: " << error << '\n';
            return kUsage;
        }
    }
    if (options.report && !reportTargetUsable(*options.report, &error)) {
        err << "mechamorph: " << error << '\n';
        return kUsage;
    }
    // Declared before the session: the world's clocks and hooks refer to it.
    RunTape tape;
    Options start = options;
    if (options.replay) {
        tape.player = ReplayPlayer::load(*options.replay, &error);
        if (!tape.player) {
            err << "mechamorph: " << error << '\n';
            return kUsage;
        }
        if (!tape.player->scene().empty()) start.scene = tape.player->scene();
    }
    if (options.record) {
        tape.recorder = ReplayRecorder::create(*options.record, &error);
        if (!tape.recorder) {
            err << "mechamorph: " << error << '\n';
            return kUsage;
        }
    }
    GameSession session;
    int code =
        guarded(err, [&] { return openSession(options, frontend, out, err, &session, &tape); });
    if (!session.world) return code;
    engine::World& world = *session.world;
    if (code == kOk) {
        // A start scene that cannot be loaded ends the run before it began: no report.
        code = guarded(err, [&] { return loadStartScene(world, start, err); });
        if (code != kOk) return code;
        if (tape.recorder) tape.recorder->listen(world);
        code = guarded(err, [&] { return play(options, script, frontend, tape, world, out, err); });
        code = guarded(err, [&] { return frontend.finish(world, code, err); });
        // The player's finish gives 0 or 1, so a difference turns 0 into 1 but never hides a
        // higher code.
        if (tape.player) code = std::max(code, tape.player->finish(world, err));
        if (tape.recorder && !tape.recorder->finish(world, &error)) {
            err << "mechamorph: " << error << '\n';
            code = std::max(code, kGameFailed);
        }
    }
    // Outside the block above because the sound recorder may exist even when openSession failed
    // afterwards, while registering types or scenes.
    if (session.recorder && !session.recorder->finish(&error)) {
        err << "mechamorph: " << error << '\n';
        code = std::max(code, kGameFailed);
    }
    if (*session.prefsFailed) {
        err << "mechamorph: the preferences could not be read or saved; progress may be lost\n";
        code = kGameFailed;
    }
    if (options.report) {
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        out.flush();
        if (!engine::Report::write(engine::Report::build(world, wall, game::fillReport),
                                   *options.report, out, &error)) {
            err << "mechamorph: " << error << '\n';
            // A report that cannot be written raises 0 or 1 to 2 and leaves 3 as it is.
            code = std::max(code, kUsage);
        }
    }
    return code;
}

}  // namespace app
