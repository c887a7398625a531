/*
 * Runs the game in an SDL window, as a normal game or as a benchmark. WindowFrontend supplies the
 * clock, the window, the events, the drawing and the way out of a failed scene; runGame is given
 * it for play, while bench opens a session itself and steps the world in its own loop. attach
 * hangs drawFrame on the world's render hook and lets the plug-ins add event handlers and overlay
 * drawers, which pumpEvents and drawFrame call in the order they were added. Trouble on the way is
 * kept in flags, which finish turns into the exit code.
 */
#include "app/WindowRun.h"

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iomanip>
#include <limits>
#include <ostream>

#include "app/DisplayLink.h"
#include "app/RunLoop.h"
#include "app/RunSupport.h"
#include "app/SceneErrorDialog.h"
#include "app/WindowKeys.h"
#include "content/DataTables.h"
#include "game/progress/PrefKeys.h"
#include "game/settings/Settings.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"

namespace app {
namespace {

using SteadyClock = std::chrono::steady_clock;

double secondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// Frames of warm-up before a benchmark measures, so caches and the driver settle; with the
// bot playing, long enough for the fight to be on (enemies close, shots and blasts).
constexpr int kBenchWarmupFrames = 30;
// A scene failing again within this many seconds of its last failure ends the run.
constexpr double kRetrySeconds = 2.0;
// Takes the place of kBenchWarmupFrames when --autoplay is on.
constexpr int kFightWarmupFrames = 600;
// The level a benchmark draws when --scene names none.
constexpr const char* kBenchScene = "GamePlay";

// Frame times in milliseconds; both stay 0 when there was nothing to measure.
struct FrameStats {
    double median = 0;
    double p99 = 0;
};

// Takes the list by value because it sorts it; the caller's samples keep their order.
FrameStats statsOf(std::vector<double> ms) {
    FrameStats s;
    if (ms.empty()) return s;
    std::sort(ms.begin(), ms.end());
    // With an even count this is the upper of the two middle values: of 4 samples, the one at
    // index 2.
    s.median = ms[ms.size() / 2];
    // The nearest-rank percentile: 250 samples give ceil(247.5) = 248, so index 247, and 50
    // samples give ceil(49.5) = 50, the slowest frame. The clamp keeps the rank between 1 and the
    // count, so the subtraction cannot wrap below index 0.
    const size_t rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(ms.size())));
    s.p99 = ms[std::clamp<size_t>(rank, 1, ms.size()) - 1];
    return s;
}

double peakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

// The window: the real clock (fixed frames for a benchmark), the sound device, the
// window's events and keys, drawing and screenshots.
class WindowFrontend final : public RunFrontend {
  public:
    // Keeps references to all three arguments, so they must outlive the frontend.
    WindowFrontend(const Options& options, const WindowHooks& hooks, std::ostream& err)
        : options_(options),
          hooks_(hooks),
          err_(err),
          benchmark_(options.benchFrames.has_value()) {}

    std::unique_ptr<engine::Clock> makeClock() override;
    engine::ScriptRunner::Options scriptOptions() const override;
    double unattendedLimit(bool) const override { return std::numeric_limits<double>::infinity(); }
    int open(const engine::PrefStore& prefs, std::ostream& err) override;
    void attach(engine::World& world) override;
    bool beginFrame() override;
    void endFrame() override { window_->swap(); }
    bool finished() const override;
    bool recover(engine::World& world, const engine::SceneFailure& failure) override;
    int finish(engine::World& world, int code, std::ostream& err) override;

    int bench(std::ostream& out);

  private:
    // Loads the scene before the failed one (or the menu); false when there is none to load.
    bool goBack(engine::World& world, const engine::SceneFailure& failure);
    void pumpEvents();
    bool builtInKey(const SDL_KeyboardEvent& key);
    void drawFrame();
    void takeScreenshot(const std::filesystem::path& file, int width, int height);
    bool screenshotsDone() const { return nextScreenshot_ >= screenshots_.size(); }

    // Declared first, so SDL shuts down (its desktop bus too) after everything that used it.
    struct SdlSession {
        SdlSession() = default;
        // A copy would call SDL_Quit a second time when destroyed, so copying is ruled out.
        SdlSession(const SdlSession&) = delete;
        SdlSession& operator=(const SdlSession&) = delete;
        ~SdlSession() { SDL_Quit(); }
    } sdl_;
    const Options& options_;
    const WindowHooks& hooks_;
    std::ostream& err_;
    const bool benchmark_;
    // Set when the frontend is built, before the window opens; bench counts the cold start from
    // here.
    SteadyClock::time_point started_ = SteadyClock::now();

    // Declared before the renderer, so that it is destroyed after it: the renderer goes while the
    // window still exists.
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Renderer> renderer_;
    // Not owned. Null until attach sets it, so events must not be pumped nor frames drawn before
    // that.
    engine::World* world_ = nullptr;
    std::vector<EventHandler> eventHandlers_;
    std::vector<OverlayDrawer> overlayDrawers_;

    // Index of the first screenshot in screenshots_ not yet taken; it only moves forward.
    size_t nextScreenshot_ = 0;  // screenshots are taken in order of time
    std::vector<ScreenshotAt> screenshots_;
    bool screenshotRequested_ = false;
    bool screenshotFailed_ = false;
    // Set by bench for its second round of frames: drawFrame then clears in place of the 3D pass.
    bool clearOnly_ = false;
    bool closed_ = false;
    // The last scene that could not be built, and when (unscaled seconds).
    std::string lastFailedScene_;
    double lastFailureAt_ = 0;
    bool stranded_ = false;  // a scene failed with nowhere to go back to: the run ends with 3
};

std::unique_ptr<engine::Clock> WindowFrontend::makeClock() {
    // A benchmark runs fixed frames so every run simulates the same thing.
    if (benchmark_) return std::make_unique<engine::VirtualClock>();
    return std::make_unique<engine::RealClock>();
}

engine::ScriptRunner::Options WindowFrontend::scriptOptions() const {
    engine::ScriptRunner::Options scriptOptions;
    scriptOptions.frameSeconds.reset();  // waits in real time
    return scriptOptions;
}

// Must succeed before attach, which dereferences window_. A failure is written to err and ends the
// run with kGameFailed.
int WindowFrontend::open(const engine::PrefStore& prefs, std::ostream& err) {
    std::string error;
    window_ = engine::Window::open(
        windowOptions(options_, game::Settings::storedDisplay(prefs), benchmark_), &error);
    if (!window_) {
        err << "mechamorph: " << error << '\n';
        return kGameFailed;
    }
    // defaultDirectory throws DataError when it finds no data, so that case leaves as an exception
    // and not through the return code below.
    renderer_ =
        engine::Renderer::create(content::DataTables::defaultDirectory() / "models", &error);
    if (!renderer_) {
        err << "mechamorph: " << error << '\n';
        return kGameFailed;
    }
    return kOk;
}

void WindowFrontend::attach(engine::World& world) {
    world_ = &world;
    linkDisplay(world, *window_);
    engine::AudioSystem::of(world).setDevice(hooks_.audioDevice ? hooks_.audioDevice(options_.mute)
                                                                : nullptr);
    // The hook captures this object, so the frontend must stay alive for as long as the world is
    // stepped.
    world.hooks().render.push_back([this] { drawFrame(); });

    // The context holds references to the two member lists, so whatever a plug-in pushes lands
    // directly in them and outlasts the context.
    WindowContext context{world, *window_, eventHandlers_, overlayDrawers_};
    for (const auto& install : hooks_.install) install(context);

    screenshots_ = options_.screenshots;
    // Sorting lets drawFrame look at one entry at a time. The stable sort keeps screenshots asked
    // for at the same second in the order they were given.
    std::stable_sort(
        screenshots_.begin(), screenshots_.end(),
        [](const ScreenshotAt& a, const ScreenshotAt& b) { return a.seconds < b.seconds; });
}

bool WindowFrontend::beginFrame() {
    pumpEvents();
    // closed_ is set by an SDL_QUIT that no handler consumed, and this is where it stops the run.
    return !closed_;
}

bool WindowFrontend::finished() const {
    // With neither a script, --seconds nor a recording, the last screenshot ends the run.
    const bool endsWithScreenshots =
        !options_.seconds && !options_.script && !options_.replay && !screenshots_.empty();
    // screenshotsDone is also true for an empty list, so without the empty() test above a plain
    // game would count as finished at once.
    return endsWithScreenshots && screenshotsDone();
}

// Returns true on both paths, since either way a dialog is left to carry on. What differs is
// whether its button resumes or quits, and whether stranded_ marks the run as failed.
bool WindowFrontend::recover(engine::World& world, const engine::SceneFailure& failure) {
    // Unscaled time, because the dialog holds the game at time scale 0 and scaled time would stand
    // still meanwhile. If a scene fails at 10.0 s, the same scene failing at 11.5 s counts as
    // again, but at 12.5 s it gets another chance.
    const double now = world.time().unscaledTimePrecise();
    // A scene that fails again at once (the scene gone back to leads straight into it) would
    // only flash dialogs.
    const bool again = failure.scene == lastFailedScene_ && now - lastFailureAt_ < kRetrySeconds;
    // Noted before goBack, so a failure is remembered whether or not the way back works.
    lastFailedScene_ = failure.scene;
    lastFailureAt_ = now;
    if (!again && goBack(world, failure)) {
        showSceneErrorDialog(world, failure, AfterSceneError::Resume);
        return true;
    }
    // Nowhere to go back to: the dialog stays over the empty scene until it ends the game.
    stranded_ = true;
    showSceneErrorDialog(world, failure, AfterSceneError::Quit);
    return true;
}

bool WindowFrontend::goBack(engine::World& world, const engine::SceneFailure& failure) {
    engine::SceneManager& scenes = world.scenes();
    std::string back = failure.previous;
    // The menu stands in when there is no previous scene, when that was the failed scene itself,
    // or when it is not known to the scene manager.
    if (back.empty() || back == failure.scene || !scenes.has(back)) back = game::scenes::kMainMenu;
    // Tested again because the menu may be the very scene that failed, and loading it once more
    // would only fail again.
    if (back == failure.scene || !scenes.has(back)) return false;
    if (scenes.loadNow(back)) return true;
    // The way back failed as well. Its failure is taken and reported here, so that it is not left
    // waiting in the scene manager; the dialog that recover then shows names the first scene.
    if (auto again = scenes.takeFailure()) reportSceneFailure(*again, err_);
    return false;
}

int WindowFrontend::finish(engine::World& world, int code, std::ostream& err) {
    if (!screenshotsDone()) {
        err << "mechamorph: the run ended at " << world.time().unscaledTimePrecise()
            << " s, before the screenshot at " << screenshots_[nextScreenshot_].seconds << " s\n";
        // max only ever raises the code, so a worse result from elsewhere is not covered up.
        code = std::max(code, kGameFailed);
    }
    // Neither a screenshot that could not be written nor a stranded scene stops the run when it
    // happens, so both are counted here.
    if (screenshotFailed_ || stranded_) code = std::max(code, kGameFailed);
    return code;
}

// Measures the same number of frames twice, first drawn in full and then only cleared, and prints
// both beside the load time, the cold start and the peak memory. Needs options_.benchFrames to be
// set, which runWindow checks.
int WindowFrontend::bench(std::ostream& out) {
    GameSession session;
    if (int code = openSession(options_, *this, out, err_, &session); code != kOk) return code;
    engine::World& world = *session.world;
    // A copy, since options_ is a const reference to the caller's options and the default scene
    // has to be filled in.
    Options options = options_;
    if (!options.scene) options.scene = kBenchScene;

    const auto loadStart = SteadyClock::now();
    if (int code = loadStartScene(world, options, err_); code != kOk) return code;
    const double loadSeconds = secondsSince(loadStart);
    AutoplayEnd autoplay(world, options, false);

    // One whole frame in milliseconds: events, simulation, drawing (drawFrame runs from the
    // world's render hook) and the swap. The renderer's finish stands inside the timed span,
    // before the swap.
    auto frame = [&] {
        const auto start = SteadyClock::now();
        pumpEvents();
        world.step();
        renderer_->finish();
        window_->swap();
        return secondsSince(start) * 1000.0;
    };
    // The first frame is kept apart, because the cold start ends with it. That figure runs from
    // the frontend's construction and so includes opening the window and loading the scene.
    frame();
    const double coldStart = secondsSince(started_);
    const int warmup = options_.autoplay ? kFightWarmupFrames : kBenchWarmupFrames;
    for (int i = 0; i < warmup; ++i) frame();

    const int n = *options_.benchFrames;
    std::vector<double> full;
    std::vector<double> clear;
    size_t instances = 0;
    size_t drawn = 0;
    for (int i = 0; i < n; ++i) {
        full.push_back(frame());
        // The renderer reports on its last frame only, so the counts are read after each one and
        // the largest is kept.
        instances = std::max(instances, renderer_->lastInstanceCount());
        drawn = std::max(drawn, renderer_->lastDrawnCount());
    }
    // The world is still stepped and the overlays are still drawn from here on, so the gap between
    // the two rounds is mostly the cost of the 3D pass.
    clearOnly_ = true;
    for (int i = 0; i < n; ++i) clear.push_back(frame());

    int width = 0;
    int height = 0;
    window_->drawableSize(&width, &height);
    const FrameStats f = statsOf(full);
    const FrameStats c = statsOf(clear);
    out << std::fixed << std::setprecision(2);
    out << "bench: " << *options.scene << (options_.autoplay ? ", the bot fighting," : "") << " at "
        << width << "x" << height << ", " << n << " frames each, up to " << instances
        << " instances a frame (" << drawn << " drawn)\n";
    out << "  full frame       median " << f.median << " ms   p99 " << f.p99 << " ms\n";
    out << "  clear-only frame median " << c.median << " ms   p99 " << c.p99 << " ms\n";
    // A median of 0 would divide by zero, so the ratio prints as 0 then. With 8 ms full and 2 ms
    // clear it prints 4.00x.
    out << "  full / clear     median " << (c.median > 0 ? f.median / c.median : 0) << "x\n";
    out << "  cold start to first drawn frame " << coldStart * 1000.0 << " ms\n";
    out << "  " << *options.scene << " load " << loadSeconds * 1000.0 << " ms\n";
    out << "  peak RSS " << peakRssMegabytes() << " MB\n";
    return kOk;
}

// What the player does in the window (keys, pointer, pad, focus); a replay takes all of
// it from its recording instead.
bool isPlayerInput(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_JOYAXISMOTION:
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            return true;
        // Size changes are not player input, so they pass during a replay too and the UI keeps
        // fitting the window.
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_RESTORED:
                    return true;
                default:
                    return false;
            }
        // SDL_QUIT ends up here, which lets a replay be closed like any other run.
        default:
            return false;
    }
}

// Empties SDL's queue once a frame. Each event passes the replay filter, then the plug-ins'
// handlers, and only what none of them consumes reaches the window's own reactions.
void WindowFrontend::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Dropped before the handlers run, so live input reaches neither the overlay nor the key
        // routing and cannot make the replay drift from its recording.
        if (options_.replay && isPlayerInput(event)) continue;
        bool consumed = false;
        for (const EventHandler& handler : eventHandlers_) {
            if (handler(event)) {
                consumed = true;
                break;
            }
        }
        if (consumed) continue;
        switch (event.type) {
            case SDL_QUIT:
                closed_ = true;
                break;
            case SDL_KEYDOWN:
                // Holding a key sends repeated key-downs; without this test a held F11 would flip
                // fullscreen back and forth.
                if (!event.key.repeat) builtInKey(event.key);
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        world_->setFocused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        world_->setFocused(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // Minimizing pauses the world, whereas losing the focus only tells it so.
                        world_->setPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        world_->setPaused(false);
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
}

bool WindowFrontend::builtInKey(const SDL_KeyboardEvent& key) {
    switch (key.keysym.sym) {
        case SDLK_ESCAPE:
            pressEscape(*world_);
            return true;
        case SDLK_F11:
            toggleFullscreen(*world_, *window_);
            return true;
        case SDLK_F12:
            // Only noted here: events are pumped before the frame is drawn, so drawFrame takes the
            // picture once there is a new one.
            screenshotRequested_ = true;
            return true;
        default:
            return false;
    }
}

// Runs from the world's render hook. The order is the 3D pass, then the overlays, then
// screenshots, so that a screenshot shows the UI too. It has to come before the swap, as the
// pixels are read back from the frame just drawn.
void WindowFrontend::drawFrame() {
    int width = 0;
    int height = 0;
    // Asked for every frame, so a resize takes effect without any event reaching this code.
    window_->drawableSize(&width, &height);
    if (clearOnly_) {
        renderer_->clearOnly(width, height);
    } else {
        renderer_->render(*world_, width, height);
    }
    for (const OverlayDrawer& draw : overlayDrawers_) draw(width, height);

    const double now = world_->time().unscaledTimePrecise();
    // A loop, because one frame can pass several due times: with screenshots at 1.00 and 1.01 s
    // and a frame at 1.02 s, both files get this picture. The epsilon lets a frame count whose
    // summed time lands a hair below the wanted second.
    while (!screenshotsDone() &&
           now >= screenshots_[nextScreenshot_].seconds - engine::kTimeEpsilon) {
        takeScreenshot(screenshots_[nextScreenshot_].file, width, height);
        // Moves on even when writing failed; the failure is kept in screenshotFailed_ and the file
        // is not tried again.
        ++nextScreenshot_;
    }
    if (screenshotRequested_) {
        screenshotRequested_ = false;
        const std::filesystem::path& dataDir = world_->dataDirectory();
        const std::filesystem::path dir =
            dataDir.empty() ? std::filesystem::current_path() : dataDir;
        takeScreenshot(engine::screenshotName(dir), width, height);
    }
}

// Used for both timed and F12 screenshots, so a failure of either kind makes the run end with an
// error code, though the game goes on until then.
void WindowFrontend::takeScreenshot(const std::filesystem::path& file, int width, int height) {
    std::string error;
    if (engine::writePng(file, width, height, renderer_->readPixels(width, height), &error)) {
        engine::log::info("Screenshot", "saved " + file.string());
    } else {
        err_ << "mechamorph: " << error << '\n';
        screenshotFailed_ = true;
    }
}

}  // namespace

int runWindow(const Options& options, const WindowHooks& hooks, std::ostream& out,
              std::ostream& err) {
    WindowFrontend window(options, hooks, err);
    // The test also guards bench, which dereferences benchFrames without asking.
    if (options.benchFrames) return guarded(err, [&] { return window.bench(out); });
    return runGame(options, window, out, err);
}

}  // namespace app
