// The developer log: lines for whoever builds or debugs the game, never shown to the player.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace kite::base {

class Log final {
public:
    using Sink = std::function<void(std::string_view line)>;

    // Writes one line to every sink; a log without sinks drops it. Lines may come from several threads (a picture
    // painted on a worker): one line goes to the sinks at a time.
    void Write(std::string_view line);

    // Sinks are called in the order they were added; the id removes one again.
    int AddSink(Sink sink);
    void RemoveSink(int id);

private:
    struct Entry {
        int id = 0;
        Sink sink;
    };
    // A sink may write to its own log again.
    std::recursive_mutex mutex_;
    std::vector<Entry> sinks_;
    int nextId_ = 1;
};

// Keeps every line written to a log, for tests and the headless platform.
class LogCapture final {
public:
    explicit LogCapture(Log& log);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    // True when some line contains the text.
    bool Contains(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    Log& log_;
    int sinkId_ = 0;
    std::vector<std::string> lines_;
};

}  // namespace kite::base
