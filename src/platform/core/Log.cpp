/*
 * Sends each message to the installed sinks in order of id, and then perhaps to standard error.
 * Sinks, the id counter and the level threshold share one function-local state. LogCapture is a
 * sink tied to an object's lifetime.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace engine {

std::string_view logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warn";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

namespace log {
namespace {

struct SinkEntry {
    Sink sink;
    bool alsoStderr;
};

struct State {
    std::map<int, SinkEntry> sinks;
    int nextId = 1;
    LogLevel stderrLevel = LogLevel::Info;
};

// Built on first use, so logging works even from the constructors of other static objects.
State& state() {
    static State s;
    return s;
}

}  // namespace

std::string formatLine(const LogRecord& record) {
    std::string line = "[";
    line += logLevelName(record.level);
    line += "] ";
    if (!record.tag.empty()) {
        line += record.tag;
        line += ": ";
    }
    // Each line-break character becomes one space, so "\r\n" leaves two.
    for (char c : record.message) line += (c == '\n' || c == '\r') ? ' ' : c;
    return line;
}

void write(LogLevel level, std::string_view tag, std::string_view message) {
    State& s = state();
    LogRecord record{level, std::string(tag), std::string(message)};
    // Standard error is used when there are no sinks or when at least one asks for it. The
    // threshold applies only there, so sinks get every level.
    bool toStderr = s.sinks.empty();
    for (auto& [id, entry] : s.sinks) {
        entry.sink(record);
        toStderr = toStderr || entry.alsoStderr;
    }
    if (toStderr && level >= s.stderrLevel) {
        std::string line = formatLine(record);
        line += '\n';
        std::fputs(line.c_str(), stderr);
    }
}

void setStderrLevel(LogLevel level) {
    state().stderrLevel = level;
}

int addSink(Sink sink, bool alsoStderr) {
    State& s = state();
    // Ids are not reused, so removing an old id a second time cannot take out a newer sink.
    int id = s.nextId++;
    s.sinks.emplace(id, SinkEntry{std::move(sink), alsoStderr});
    return id;
}

void removeSink(int id) {
    state().sinks.erase(id);
}

}  // namespace log

LogCapture::LogCapture(bool alsoStderr)
    : id_(log::addSink([this](const LogRecord& r) { records_.push_back(r); }, alsoStderr)) {}

LogCapture::~LogCapture() {
    log::removeSink(id_);
}

// The match is case-sensitive, and an empty text counts every record.
int LogCapture::count(std::string_view text) const {
    return static_cast<int>(std::count_if(
        records_.begin(), records_.end(),
        [&](const LogRecord& r) { return r.message.find(text) != std::string::npos; }));
}

int LogCapture::count(LogLevel level) const {
    return static_cast<int>(std::count_if(records_.begin(), records_.end(),
                                          [&](const LogRecord& r) { return r.level == level; }));
}

}  // namespace engine
