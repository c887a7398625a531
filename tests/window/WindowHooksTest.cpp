// The window run's plug-in points, on a real window (run under xvfb-run).
#include <SDL.h>
#include <gtest/gtest.h>

#include "support/DataCopy.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/App.h"
#include "app/SceneErrorDialog.h"
#include "app/WindowPlugins.h"
#include "app/WindowRun.h"
#include "game/settings/Settings.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace {

using testsupport::TempDir;

int pngsIn(const TempDir& dir) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        n += e.path().extension() == ".png";
    return n;
}

void pushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

void pushKeyUp(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

// A run of the level with these hooks; frame callbacks see the frame number. With
// `closeAfter` set the window is closed after that many frames, so what a test checks
// depends on frames, not on how fast a loaded machine draws them.
struct WindowedRun {
    TempDir dir;
    std::string scene = "GamePlay";
    app::WindowHooks hooks;
    std::vector<std::function<void(int frame, engine::World&)>> eachFrame;
    int closeAfter = 0;
    std::ostringstream out, err;

    int go(std::vector<std::string> extra) {
        hooks.install.push_back([this](app::WindowContext& c) {
            c.overlayDrawers.push_back([this, &world = c.world, frame = 0](int, int) mutable {
                ++frame;
                for (auto& f : eachFrame) f(frame, world);
                if (frame == closeAfter) {
                    SDL_Event quit{};
                    quit.type = SDL_QUIT;
                    SDL_PushEvent(&quit);
                }
            });
        });
        std::vector<std::string> args = {"--data-dir", dir.path().string(), "--scene",
                                         scene,        "--window-size",     "320x240"};
        args.insert(args.end(), extra.begin(), extra.end());
        return app::run(args, out, err, hooks);
    }
};

TEST(WindowHooks, HandlersOverlaysAndTheAudioDevice) {
    WindowedRun run;
    bool muted = false;
    run.hooks.audioDevice = [&](bool mute) {
        muted = mute;
        return std::make_unique<engine::SilentAudioDevice>();
    };
    std::vector<Uint32> first, second;
    std::vector<std::pair<int, int>> sizes;
    run.hooks.install.push_back([&](app::WindowContext& c) {
        c.eventHandlers.push_back([&](const SDL_Event& e) {
            first.push_back(e.type);
            return e.type == SDL_USEREVENT;  // consumed here
        });
        c.eventHandlers.push_back([&](const SDL_Event& e) {
            second.push_back(e.type);
            return false;
        });
        c.overlayDrawers.push_back([&](int w, int h) { sizes.emplace_back(w, h); });
    });
    run.eachFrame.push_back([](int frame, engine::World&) {
        if (frame != 3) return;
        SDL_Event user{};
        user.type = SDL_USEREVENT;
        SDL_PushEvent(&user);
        pushKey(SDLK_F12);
    });
    run.closeAfter = 8;
    ASSERT_EQ(run.go({"--mute", "--seconds", "60"}), 0) << run.err.str();
    EXPECT_TRUE(muted);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.front(), (std::pair{320, 240}));
    auto has = [](const std::vector<Uint32>& v, Uint32 t) {
        return std::find(v.begin(), v.end(), t) != v.end();
    };
    EXPECT_TRUE(has(first, SDL_USEREVENT));
    EXPECT_FALSE(has(second, SDL_USEREVENT)) << "the first handler consumed it";
    EXPECT_TRUE(has(second, SDL_KEYDOWN));
    EXPECT_EQ(pngsIn(run.dir), 1) << "F12 reached the built-in screenshot";
}

TEST(WindowHooks, AConsumedKeyNeverReachesTheBuiltInOnes) {
    WindowedRun run;
    run.hooks.install.push_back([](app::WindowContext& c) {
        c.eventHandlers.push_back([](const SDL_Event& e) {
            return e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F12;
        });
    });
    run.eachFrame.push_back([](int frame, engine::World&) {
        if (frame == 3) pushKey(SDLK_F12);
    });
    run.closeAfter = 8;
    ASSERT_EQ(run.go({"--seconds", "60"}), 0) << run.err.str();
    EXPECT_EQ(pngsIn(run.dir), 0);
}

TEST(WindowHooks, EscapePausesTheLevelAndTheScriptWaitsInRealTime) {
    WindowedRun run;
    float timeScale = -1;
    double lastTime = 0;
    run.eachFrame.push_back([&](int frame, engine::World& w) {
        if (frame == 3) pushKey(SDLK_ESCAPE);
        timeScale = w.time().timeScale();
        lastTime = w.time().unscaledTimePrecise();
    });
    const auto script = run.dir.path() / "wait.mms";
    std::ofstream(script) << "wait 0.4\n";
    ASSERT_EQ(run.go({"--script", script.string()}), 0) << run.err.str();
    EXPECT_EQ(timeScale, 0.0f);
    EXPECT_GE(lastTime, 0.4 - 0.05);
    EXPECT_LT(lastTime, 2.0);
}

// With the game's own plug-ins: the key map's P works the pause and resume buttons, and
// Escape still reaches the window's own pause key.
TEST(WindowHooks, TheShippedPluginsPauseAndResumeFromTheKeyboard) {
    WindowedRun run;
    run.hooks = app::gameWindowHooks();
    run.hooks.audioDevice = [](bool) { return std::make_unique<engine::SilentAudioDevice>(); };
    std::vector<float> scales;
    run.eachFrame.push_back([&](int frame, engine::World& w) {
        if (frame == 3) pushKey(SDLK_p);
        if (frame == 4) pushKeyUp(SDLK_p);
        if (frame == 8) pushKey(SDLK_p);
        if (frame == 9) pushKeyUp(SDLK_p);
        if (frame == 13) pushKey(SDLK_ESCAPE);
        if (frame == 7 || frame == 12 || frame == 17) scales.push_back(w.time().timeScale());
    });
    run.closeAfter = 20;
    ASSERT_EQ(run.go({"--seconds", "60"}), 0) << run.err.str();
    EXPECT_EQ(scales, (std::vector<float>{0, 1, 0}));
}

// In the window a scene that cannot be built is a dialog over the scene gone back to; the
// game holds until its OK button closes it, and the run goes on.
TEST(WindowHooks, ASceneThatCannotBeBuiltShowsADialogOverThePreviousScene) {
    testsupport::DataCopy data;
    data.replace("anim/robot_player.json", "{");
    WindowedRun run;
    run.scene = "Hangar";
    std::string sceneShown;
    bool dialogShown = false;
    float heldScale = -1;
    float scaleAfter = -1;
    bool dialogAfter = true;
    run.eachFrame.push_back([&](int frame, engine::World& w) {
        if (frame == 3) w.scenes().load("GamePlay");
        if (frame == 10) {
            sceneShown = w.scenes().active().name();
            dialogShown = w.find(app::kSceneErrorDialog) != nullptr;
            heldScale = w.time().timeScale();
            engine::GameObject* dialog = w.find(app::kSceneErrorDialog);
            auto* ok = dialog ? dialog->getComponentInChildren<engine::Button>() : nullptr;
            if (ok) ok->press();
        }
        if (frame == 14) {
            dialogAfter = w.find(app::kSceneErrorDialog) != nullptr;
            scaleAfter = w.time().timeScale();
            w.quit();  // by frames, not seconds, so a slow machine sees every step
        }
    });
    ASSERT_EQ(run.go({"--seconds", "60"}), 0) << run.err.str();
    EXPECT_NE(run.err.str().find("the scene 'GamePlay' could not be built"), std::string::npos)
        << run.err.str();
    EXPECT_EQ(sceneShown, "Hangar");
    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(heldScale, 0.0f);
    EXPECT_FALSE(dialogAfter);
    EXPECT_EQ(scaleAfter, 1.0f);
}

// A recording made in the window plays back there, whatever the window shows on the way
// (here a screenshot that would otherwise end the run), to the recorded end. Both runs
// are processes of their own, as a player's are; the window's ad overlay makes its runs
// differ from headless ones, so the recording is a window's too.
TEST(WindowHooks, ARecordingPlaysBackInTheWindow) {
    TempDir dir;
    const std::string program = MM_PROGRAM;
    const std::string recording = dir.file("run.replay").string();
    const std::string record = program + " --mute --window-size 320x240 --monkey --seed 4" +
                               " --seconds 2 --data-dir " + dir.path().string() + " --record " +
                               recording + " 2>/dev/null";
    ASSERT_EQ(std::system(record.c_str()), 0);
    const std::string replay = program + " --mute --window-size 320x240 --replay " + recording +
                               " --screenshot-at 0.5 " + dir.file("shot.png").string() + " 2>" +
                               dir.file("err").string();
    EXPECT_EQ(std::system(replay.c_str()), 0);
    std::ifstream in(dir.file("err"));
    const std::string err{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(err.find("replayed "), std::string::npos) << err;
    EXPECT_NE(err.find("every frame as recorded"), std::string::npos) << err;
}

// The player's display settings reach the window at once, and the next start opens the
// window as they were left; the command line's size holds for its own run only.
TEST(WindowHooks, TheWindowKeepsToTheDisplaySettingsAndOpensAsTheyWereLeft) {
    WindowedRun run;
    std::vector<std::pair<int, int>> sizes;
    run.hooks.install.push_back([&](app::WindowContext& c) {
        c.overlayDrawers.push_back([&](int w, int h) { sizes.emplace_back(w, h); });
    });
    run.eachFrame.push_back([](int frame, engine::World& w) {
        if (frame == 3) w.findObjectOfType<game::Settings>(true)->SetWindowSize(400, 300);
        if (frame == 40) w.quit();  // by frames, so a slow machine sees the resize too
    });
    ASSERT_EQ(run.go({"--seconds", "30"}), 0) << run.err.str();
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.front(), (std::pair{320, 240}));
    EXPECT_EQ(sizes.back(), (std::pair{400, 300}));

    app::WindowHooks next;
    std::pair<int, int> opened{0, 0};
    next.install.push_back([&](app::WindowContext& c) {
        c.overlayDrawers.push_back([&](int w, int h) {
            if (opened.first == 0) opened = {w, h};
        });
    });
    std::ostringstream out, err;
    ASSERT_EQ(
        app::run({"--data-dir", run.dir.path().string(), "--scene", "Empty", "--seconds", "0.2"},
                 out, err, next),
        0)
        << err.str();
    EXPECT_EQ(opened, (std::pair{400, 300}));
}

}  // namespace
