/*
 * Passes each log line to every registered sink, in the order they were added. The log stores
 * plain pointers and does not own its sinks, so a sink must be removed before it is destroyed.
 */
#include "platform/log.h"

#include <algorithm>
#include <cstdio>

namespace fg {

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Message: return "message";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "message";
}

void Log::write(LogLevel level, std::string text) {
    const LogLine line{level, std::move(text)};
    // A sink may remove itself while writing; walk a copy.
    const std::vector<LogSink*> sinks = sinks_;
    for (LogSink* sink : sinks) sink->write(line);
}

void Log::addSink(LogSink* sink) {
    // Adding a sink twice has no effect, so it never gets a line twice.
    if (std::find(sinks_.begin(), sinks_.end(), sink) == sinks_.end()) sinks_.push_back(sink);
}

void Log::removeSink(LogSink* sink) { std::erase(sinks_, sink); }

bool CaptureSink::contains(std::string_view text) const { return count(text) > 0; }

bool CaptureSink::contains(LogLevel level, std::string_view text) const {
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) { return l.level == level && l.text == text; });
}

std::size_t CaptureSink::count(std::string_view text) const {
    // Matches the entire text, not a part of it, so "disk" does not find "disk full".
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == text; }));
}

void StderrSink::write(const LogLine& line) {
    // Relies on LogLevel values rising with severity.
    if (static_cast<int>(line.level) < static_cast<int>(minimum_)) return;
    std::fprintf(stderr, "[%s] %s\n", logLevelName(line.level), line.text.c_str());
}

}  // namespace fg
