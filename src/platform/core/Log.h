#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

std::string_view logLevelName(LogLevel level);

struct LogRecord {
    LogLevel level;
    std::string tag;
    std::string message;
};

// The debug log: a level, a component tag and a message, one line per message. By default
// lines go to standard error; tests and the console install sinks to capture them.
namespace log {

using Sink = std::function<void(const LogRecord&)>;

void write(LogLevel level, std::string_view tag, std::string_view message);
inline void debug(std::string_view tag, std::string_view message) {
    write(LogLevel::Debug, tag, message);
}
inline void info(std::string_view tag, std::string_view message) {
    write(LogLevel::Info, tag, message);
}
inline void warn(std::string_view tag, std::string_view message) {
    write(LogLevel::Warning, tag, message);
}
inline void error(std::string_view tag, std::string_view message) {
    write(LogLevel::Error, tag, message);
}

// Messages below this level are not written to standard error (sinks still see them).
void setStderrLevel(LogLevel level);
// While a sink is installed standard error is left alone unless `alsoStderr` is set.
int addSink(Sink sink, bool alsoStderr = false);
void removeSink(int id);

// The line as written: "[warn] Tag: message", with newlines in the message folded.
std::string formatLine(const LogRecord& record);

}  // namespace log

// Collects every record while it lives; tests use it to read what was logged.
class LogCapture {
  public:
    explicit LogCapture(bool alsoStderr = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogRecord>& records() const { return records_; }
    // Lines whose message contains `text` (any level when `level` is null).
    int count(std::string_view text) const;
    int count(LogLevel level) const;
    bool contains(std::string_view text) const { return count(text) > 0; }
    void clear() { records_.clear(); }

  private:
    std::vector<LogRecord> records_;
    int id_;
};

}  // namespace engine
