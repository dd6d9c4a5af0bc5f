#pragma once
// The debug log: three levels, any number of sinks (stderr, a capture for tests).
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace fg {

enum class LogLevel { Message, Warning, Error };

const char* logLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const LogLine& line) = 0;
};

class Log {
public:
    void message(std::string text) { write(LogLevel::Message, std::move(text)); }
    void warning(std::string text) { write(LogLevel::Warning, std::move(text)); }
    void error(std::string text) { write(LogLevel::Error, std::move(text)); }
    void write(LogLevel level, std::string text);

    // Sinks are not owned; remove one before it dies.
    void addSink(LogSink* sink);
    void removeSink(LogSink* sink);

private:
    std::vector<LogSink*> sinks_;
};

// Keeps every line; tests read it, the headless runner dumps it. With a limit it keeps
// only the latest lines (at least half the limit, at most all of it), so a long windowed
// session does not grow without end.
class CaptureSink : public LogSink {
public:
    CaptureSink() = default;
    explicit CaptureSink(std::size_t limit) : limit_(limit) {}
    void write(const LogLine& line) override {
        if (limit_ != 0 && lines.size() >= limit_) {
            // Dropping half at a time keeps the cost of a line constant on average.
            const std::size_t drop = lines.size() - limit_ / 2;
            lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(drop));
            dropped_ += drop;
        }
        lines.push_back(line);
    }
    // Lines left out to stay within the limit.
    std::size_t dropped() const { return dropped_; }
    bool contains(std::string_view text) const;
    bool contains(LogLevel level, std::string_view text) const;
    std::size_t count(std::string_view text) const;
    void clear() { lines.clear(); }

    std::vector<LogLine> lines;

private:
    std::size_t limit_ = 0;  // 0: no limit
    std::size_t dropped_ = 0;
};

// Writes "[level] text" lines to standard error.
class StderrSink : public LogSink {
public:
    explicit StderrSink(LogLevel minimum = LogLevel::Message) : minimum_(minimum) {}
    void write(const LogLine& line) override;

private:
    LogLevel minimum_;
};

// Adds a sink for the lifetime of the guard.
class ScopedSink {
public:
    ScopedSink(Log& log, LogSink& sink) : log_(log), sink_(sink) { log_.addSink(&sink_); }
    ~ScopedSink() { log_.removeSink(&sink_); }
    ScopedSink(const ScopedSink&) = delete;
    ScopedSink& operator=(const ScopedSink&) = delete;

private:
    Log& log_;
    LogSink& sink_;
};

}  // namespace fg
