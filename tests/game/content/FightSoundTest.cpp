// The sound of a fight, as --audio-out writes it: heard from the start, never clipping, and
// the guns, the blasts and the pop-up's clicks each reach the mix.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "game/bot/AutoplayBot.h"
#include "game/session/GamePlayFixture.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "support/TempDir.h"

namespace {

using gameplay_test::GamePlay;

// Notes when each clip started, in the game's unscaled time.
class TimedDevice final : public engine::AudioDevice {
  public:
    explicit TimedDevice(engine::World& world) : world_(world) {}
    void submit(const engine::AudioEvent& e) override {
        if (e.kind == engine::AudioEvent::Kind::Play || e.kind == engine::AudioEvent::Kind::OneShot)
            starts[e.clip].push_back(world_.time().unscaledTimePrecise());
    }
    std::map<std::string, std::vector<double>> starts;

  private:
    engine::World& world_;
};

struct Wav {
    int rate = 0;
    std::vector<int16_t> stereo;

    static Wav read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        Wav w;
        if (bytes.size() < 44) return w;
        auto u32 = [&](size_t at) {
            return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) |
                   static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8 |
                   static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 16 |
                   static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
        };
        w.rate = static_cast<int>(u32(24));
        const uint32_t size = u32(40);
        w.stereo.resize(std::min<size_t>(size, bytes.size() - 44) / 2);
        for (size_t i = 0; i < w.stereo.size(); ++i) {
            w.stereo[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[44 + 2 * i]) |
                                               static_cast<uint8_t>(bytes[45 + 2 * i]) << 8);
        }
        return w;
    }
    double seconds() const { return rate ? stereo.size() / 2.0 / rate : 0; }
    // Root mean square of the left channel from `from` for `length` seconds, 0..1.
    double rms(double from, double length) const {
        const size_t a = static_cast<size_t>(from * rate);
        const size_t b = std::min(stereo.size() / 2, static_cast<size_t>((from + length) * rate));
        double sum = 0;
        for (size_t f = a; f < b; ++f) sum += std::pow(stereo[2 * f] / 32768.0, 2);
        return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0;
    }
    int peak() const {
        int p = 0;
        for (int16_t s : stereo) p = std::max(p, std::abs(static_cast<int>(s)));
        return p;
    }
};

TEST(FightSound, TheFirstTenSecondsAreHeardNeverClipAndCarryGunsBlastsAndClicks) {
    testsupport::TempDir dir;
    const auto file = dir.path() / "fight.wav";
    GamePlay g;
    auto timed = std::make_unique<TimedDevice>(g.world);
    TimedDevice& events = *timed;
    engine::AudioSystem::of(g.world).setDevice(std::move(timed));
    std::string error;
    engine::RecordingAudioDevice* recorder = engine::recordWorldAudio(g.world, file, &error);
    ASSERT_TRUE(recorder) << error;
    // The objective pop-up types its message for two seconds, then the bot fights.
    g.start({{game::keys::kCurrentLevel, 1}});
    g.world.advanceSeconds(2);
    game::AutoplayBot::attach(g.world);
    g.world.advanceSeconds(8);
    ASSERT_TRUE(recorder->finish(&error)) << error;

    const Wav wav = Wav::read(file);
    ASSERT_EQ(wav.rate, 44100);
    EXPECT_NEAR(wav.seconds(), 10.0, 0.05);
    EXPECT_LT(wav.peak(), 32767) << "clipped";
    EXPECT_GT(wav.rms(0, 10), 0.01) << "all but silent";
    // No stretch of two seconds without a sound once the level has begun.
    for (double t = 1; t + 2 <= 10; t += 1) EXPECT_GT(wav.rms(t, 2), 0.001) << "silent at " << t;

    for (const char* clip : {"machine_gun", "explosion", "type_click"}) {
        SCOPED_TRACE(clip);
        ASSERT_FALSE(events.starts[clip].empty()) << "never played";
        const double at = events.starts[clip].front();
        EXPECT_GT(wav.rms(at, 0.1), 0.005) << "not heard at " << at << " s";
    }
}

}  // namespace
