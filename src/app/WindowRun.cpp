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
#include "app/RunSupport.h"
#include "app/WindowKeys.h"
#include "content/DataTables.h"
#include "content/Scenes.h"
#include "game/GameReport.h"
#include "game/GameTypes.h"
#include "game/settings/Settings.h"
#include "platform/audio/AudioSystem.h"
#include "platform/console/Report.h"
#include "platform/console/ScriptRunner.h"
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

// Frames of warm-up before a benchmark measures, so caches and the driver settle.
constexpr int kBenchWarmupFrames = 30;
// The level a benchmark draws when --scene names none.
constexpr const char* kBenchScene = "GamePlay";

struct FrameStats {
    double median = 0;
    double p99 = 0;
};

FrameStats statsOf(std::vector<double> ms) {
    FrameStats s;
    if (ms.empty()) return s;
    std::sort(ms.begin(), ms.end());
    s.median = ms[ms.size() / 2];
    const size_t rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(ms.size())));
    s.p99 = ms[std::clamp<size_t>(rank, 1, ms.size()) - 1];
    return s;
}

double peakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

class WindowRun {
  public:
    WindowRun(const Options& options, const WindowHooks& hooks, std::ostream& out,
              std::ostream& err)
        : options_(options), hooks_(hooks), out_(out), err_(err) {}

    int run();

  private:
    int setUp(bool benchmark);
    int play();
    int bench();
    void pumpEvents();
    bool builtInKey(const SDL_KeyboardEvent& key);
    void drawFrame();
    void takeScreenshot(const std::filesystem::path& file, int width, int height);
    bool screenshotsDone() const { return nextScreenshot_ >= options_.screenshots.size(); }

    // Declared first, so SDL shuts down (its desktop bus too) after everything that used it.
    struct SdlSession {
        SdlSession() = default;
        SdlSession(const SdlSession&) = delete;
        SdlSession& operator=(const SdlSession&) = delete;
        ~SdlSession() { SDL_Quit(); }
    } sdl_;
    const Options& options_;
    const WindowHooks& hooks_;
    std::ostream& out_;
    std::ostream& err_;
    SteadyClock::time_point started_ = SteadyClock::now();

    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::World> world_;
    std::shared_ptr<bool> prefsFailed_;
    std::filesystem::path dataDir_;
    std::vector<EventHandler> eventHandlers_;
    std::vector<OverlayDrawer> overlayDrawers_;

    size_t nextScreenshot_ = 0;  // screenshots are taken in order of time
    std::vector<ScreenshotAt> screenshots_;
    bool screenshotRequested_ = false;
    bool screenshotFailed_ = false;
    bool clearOnly_ = false;
    bool closed_ = false;
};

int WindowRun::run() {
    try {
        return options_.benchFrames ? bench() : play();
    } catch (const std::exception& e) {
        err_ << "mechamorph: the game failed: " << e.what() << '\n';
    } catch (...) {
        err_ << "mechamorph: the game failed\n";
    }
    return kGameFailed;
}

int WindowRun::setUp(bool benchmark) {
    std::string error;
    auto prefs = openPrefs(options_, err_);
    if (!prefs) return kGameFailed;
    prefsFailed_ = prefs->failed;
    dataDir_ = prefs->dir;

    window_ = engine::Window::open(
        windowOptions(options_, game::Settings::storedDisplay(*prefs->store), benchmark), &error);
    if (!window_) {
        err_ << "mechamorph: " << error << '\n';
        return kGameFailed;
    }
    renderer_ =
        engine::Renderer::create(content::DataTables::defaultDirectory() / "models", &error);
    if (!renderer_) {
        err_ << "mechamorph: " << error << '\n';
        return kGameFailed;
    }

    engine::WorldOptions worldOptions;
    // A benchmark runs fixed frames so every run simulates the same thing.
    if (benchmark) {
        worldOptions.clock = std::make_unique<engine::VirtualClock>();
    } else {
        worldOptions.clock = std::make_unique<engine::RealClock>();
    }
    worldOptions.prefs = std::move(prefs->store);
    worldOptions.seed = options_.seed.value_or(1);
    worldOptions.dataDirectory = prefs->dir;
    world_ = std::make_unique<engine::World>(std::move(worldOptions));
    engine::AudioSystem::of(*world_).setDevice(
        hooks_.audioDevice ? hooks_.audioDevice(options_.mute) : nullptr);
    setUpSettings(*world_, err_);
    linkDisplay(*world_, *window_);
    world_->hooks().render.push_back([this] { drawFrame(); });

    WindowContext context{*world_, *window_, eventHandlers_, overlayDrawers_};
    for (const auto& install : hooks_.install) install(context);

    screenshots_ = options_.screenshots;
    std::stable_sort(
        screenshots_.begin(), screenshots_.end(),
        [](const ScreenshotAt& a, const ScreenshotAt& b) { return a.seconds < b.seconds; });
    game::registerGameTypes();
    content::registerScenes(*world_);
    return kOk;
}

int WindowRun::play() {
    std::string error;
    std::optional<std::string> script;
    if (options_.script) {
        script = readFile(*options_.script, &error);
        if (!script) {
            err_ << "mechamorph: " << error << '\n';
            return kUsage;
        }
    }
    if (options_.report && !reportTargetUsable(*options_.report, &error)) {
        err_ << "mechamorph: " << error << '\n';
        return kUsage;
    }
    if (int code = setUp(false); code != kOk) return code;
    engine::World& world = *world_;

    int code = loadStartScene(world, options_, err_);
    if (code != kOk) return code;

    std::optional<engine::ScriptRunner> runner;
    if (script) {
        engine::ScriptRunner::Options scriptOptions;
        scriptOptions.frameSeconds.reset();  // waits in real time
        runner.emplace(world, out_, err_, scriptOptions);
        runner->setText(*script);
    }
    const bool endsWithScreenshots = !options_.seconds && !script && !screenshots_.empty();
    double limit = options_.seconds.value_or(std::numeric_limits<double>::infinity());
    AutoplayEnd autoplay(world, options_, script.has_value());
    try {
        while (!world.quitRequested()) {
            pumpEvents();
            if (closed_ || world.quitRequested()) break;
            if (runner && !runner->poll()) break;
            limit = autoplay.limit(limit);
            if (world.time().unscaledTimePrecise() >= limit - engine::kTimeEpsilon) break;
            if (endsWithScreenshots && screenshotsDone()) break;
            world.step();
            window_->swap();
        }
        if (runner) code = runner->exitCode();
    } catch (const std::exception& e) {
        err_ << "mechamorph: the game failed: " << e.what() << '\n';
        code = kGameFailed;
    }
    if (!screenshotsDone()) {
        err_ << "mechamorph: the run ended at " << world.time().unscaledTimePrecise()
             << " s, before the screenshot at " << screenshots_[nextScreenshot_].seconds << " s\n";
        code = std::max(code, kGameFailed);
    }
    if (screenshotFailed_) code = std::max(code, kGameFailed);
    if (*prefsFailed_) {
        err_ << "mechamorph: the preferences could not be read or saved; progress may be lost\n";
        code = kGameFailed;
    }
    if (options_.report) {
        out_.flush();
        if (!engine::Report::write(
                engine::Report::build(world, secondsSince(started_), game::fillReport),
                *options_.report, out_, &error)) {
            err_ << "mechamorph: " << error << '\n';
            code = std::max(code, kUsage);
        }
    }
    return code;
}

int WindowRun::bench() {
    if (int code = setUp(true); code != kOk) return code;
    engine::World& world = *world_;
    Options options = options_;
    if (!options.scene) options.scene = kBenchScene;

    const auto loadStart = SteadyClock::now();
    if (int code = loadStartScene(world, options, err_); code != kOk) return code;
    const double loadSeconds = secondsSince(loadStart);

    auto frame = [&] {
        const auto start = SteadyClock::now();
        pumpEvents();
        world.step();
        renderer_->finish();
        window_->swap();
        return secondsSince(start) * 1000.0;
    };
    frame();
    const double coldStart = secondsSince(started_);
    for (int i = 0; i < kBenchWarmupFrames; ++i) frame();

    const int n = *options_.benchFrames;
    std::vector<double> full;
    std::vector<double> clear;
    size_t instances = 0;
    for (int i = 0; i < n; ++i) {
        full.push_back(frame());
        instances = std::max(instances, renderer_->lastInstanceCount());
    }
    clearOnly_ = true;
    for (int i = 0; i < n; ++i) clear.push_back(frame());

    int width = 0;
    int height = 0;
    window_->drawableSize(&width, &height);
    const FrameStats f = statsOf(full);
    const FrameStats c = statsOf(clear);
    out_ << std::fixed << std::setprecision(2);
    out_ << "bench: " << *options.scene << " at " << width << "x" << height << ", " << n
         << " frames each, up to " << instances << " instances a frame\n";
    out_ << "  full frame       median " << f.median << " ms   p99 " << f.p99 << " ms\n";
    out_ << "  clear-only frame median " << c.median << " ms   p99 " << c.p99 << " ms\n";
    out_ << "  full / clear     median " << (c.median > 0 ? f.median / c.median : 0) << "x\n";
    out_ << "  cold start to first drawn frame " << coldStart * 1000.0 << " ms\n";
    out_ << "  " << *options.scene << " load " << loadSeconds * 1000.0 << " ms\n";
    out_ << "  peak RSS " << peakRssMegabytes() << " MB\n";
    return kOk;
}

void WindowRun::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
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

bool WindowRun::builtInKey(const SDL_KeyboardEvent& key) {
    switch (key.keysym.sym) {
        case SDLK_ESCAPE:
            pressEscape(*world_);
            return true;
        case SDLK_F11:
            toggleFullscreen(*world_, *window_);
            return true;
        case SDLK_F12:
            screenshotRequested_ = true;
            return true;
        default:
            return false;
    }
}

void WindowRun::drawFrame() {
    int width = 0;
    int height = 0;
    window_->drawableSize(&width, &height);
    if (clearOnly_) {
        renderer_->clearOnly(width, height);
    } else {
        renderer_->render(*world_, width, height);
    }
    for (const OverlayDrawer& draw : overlayDrawers_) draw(width, height);

    const double now = world_->time().unscaledTimePrecise();
    while (!screenshotsDone() &&
           now >= screenshots_[nextScreenshot_].seconds - engine::kTimeEpsilon) {
        takeScreenshot(screenshots_[nextScreenshot_].file, width, height);
        ++nextScreenshot_;
    }
    if (screenshotRequested_) {
        screenshotRequested_ = false;
        const std::filesystem::path dir =
            dataDir_.empty() ? std::filesystem::current_path() : dataDir_;
        takeScreenshot(engine::screenshotName(dir), width, height);
    }
}

void WindowRun::takeScreenshot(const std::filesystem::path& file, int width, int height) {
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
    WindowRun run(options, hooks, out, err);
    return run.run();
}

}  // namespace app
