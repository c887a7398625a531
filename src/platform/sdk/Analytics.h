#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

// Progression statuses the game reports.
struct ProgressionStatus {
    static constexpr std::string_view kStart = "start";
    static constexpr std::string_view kComplete = "complete";
    static constexpr std::string_view kFail = "fail";
};

struct AnalyticsEvent {
    double time = 0;  // unscaled seconds
    std::string event;
    std::string status;
    std::string name;
};

// Game analytics, kept local: events are logged, held in memory and appended as JSON lines
// to analytics.jsonl in the world's data directory (nothing is written without one).
class Analytics {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit Analytics(World& world) : world_(world) {}

    // The world's analytics service, installed on first use.
    static Analytics& of(World& world);

    // Safe to call more than once; only the first call is logged.
    void initialize();
    bool initialized() const { return initialized_; }

    void progressionEvent(std::string status, std::string name);

    const std::vector<AnalyticsEvent>& events() const { return events_; }
    // Empty when events are kept in memory only.
    std::filesystem::path filePath() const;

  private:
    void append(const AnalyticsEvent& event);

    World& world_;
    bool initialized_ = false;
    std::vector<AnalyticsEvent> events_;
};

}  // namespace engine
