/*
 * Hands each written line to the registered sinks while holding one lock. A capture is itself such
 * a sink: it registers when constructed and unregisters when destroyed, so the log must outlive
 * it.
 */
#include "base/log.h"

#include <algorithm>
#include <utility>

namespace kite::base {

void Log::Write(std::string_view line) {
    const std::lock_guard lock(mutex_);
    for (const Entry& entry : sinks_) {
        entry.sink(line);
    }
}

int Log::AddSink(Sink sink) {
    const std::lock_guard lock(mutex_);
    const int id = nextId_++;
    sinks_.push_back(Entry{id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    const std::lock_guard lock(mutex_);
    std::erase_if(sinks_, [id](const Entry& entry) { return entry.id == id; });
}

LogCapture::LogCapture(Log& log) : log_(log) {
    // Stores a copy, as the view need not stay valid after the call; the lambda holds this, so a
    // capture must stay in place.
    sinkId_ = log_.AddSink([this](std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() {
    log_.RemoveSink(sinkId_);
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [text](const std::string& line) { return line.find(text) != std::string::npos; });
}

}  // namespace kite::base
