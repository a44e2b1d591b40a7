#include "engine/time/routine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>

#include "base/assert.h"
#include "base/log.h"
#include "engine/time/frame_clock.h"

namespace kite::engine {

namespace {

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "an exception not derived from std::exception";
    }
}

}  // namespace

Routine Routine::promise_type::get_return_object() noexcept {
    return Routine{Handle::from_promise(*this)};
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds wait) noexcept {
    waitKind = WaitKind::seconds;
    waitSeconds = wait.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) noexcept {
    waitKind = WaitKind::nextFrame;
    waitSeconds = 0.0f;
    return {};
}

Routine::Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

Routine::Handle Routine::Release() {
    return std::exchange(handle_, nullptr);
}

RoutineRunner::RoutineRunner(const RoutineRunnerDef& def) : clock_(def.clock), log_(def.log) {}

RoutineRunner::~RoutineRunner() {
    // Destroying the runner from inside one of its own routines would free the frame that is running.
    KITE_ASSERT(busy_ == 0);
    // A frame's destructors may start routines of their own; those go too.
    while (!entries_.empty()) {
        StopAll();
    }
}

void RoutineRunner::Start(Routine routine, const void* owner) {
    KITE_ASSERT(routine.Valid());
    const Routine::Handle handle = routine.Release();
    KITE_ASSERT(!handle.done());
    Entry entry;
    entry.handle = handle;
    entry.owner = owner;
    entries_.push_back(entry);
    Resume(entries_.size() - 1);
    Compact();
}

void RoutineRunner::Update(int64_t nowMicros) {
    // The delayed-routines phase runs once a frame, never from inside a routine.
    KITE_ASSERT(!inUpdate_ && busy_ == 0);
    inUpdate_ = true;
    ++busy_;
    ++frame_;
    now_ = nowMicros;
    // Routines started from here on are appended past the end and wait for the next Update.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        const Entry& entry = entries_[i];
        if (entry.stopped || entry.forever || entry.waitFrame >= frame_ || now_ < entry.wakeMicros) {
            continue;
        }
        Resume(i);
    }
    --busy_;
    inUpdate_ = false;
    Compact();
}

void RoutineRunner::StopOwner(const void* owner) {
    if (owner == nullptr) {
        return;
    }
    ++busy_;
    // The size is read every time: a frame's destructors may start routines of the same owner.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].owner == owner) {
            Stop(i);
        }
    }
    --busy_;
    Compact();
}

void RoutineRunner::StopAll() {
    ++busy_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Stop(i);
    }
    --busy_;
    Compact();
}

int64_t RoutineRunner::NowMicros() const {
    if (!inUpdate_ && clock_ != nullptr) {
        return clock_->TimeMicros();
    }
    return now_;
}

size_t RoutineRunner::Count() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& entry) { return !entry.stopped; }));
}

size_t RoutineRunner::CountOwner(const void* owner) const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [owner](const Entry& entry) {
        return !entry.stopped && entry.owner == owner;
    }));
}

void RoutineRunner::Resume(size_t index) {
    ++busy_;
    const Routine::Handle handle = entries_[index].handle;
    entries_[index].running = true;
    handle.resume();
    // The entries may have grown while it ran, so the entry is looked up again.
    entries_[index].running = false;
    if (handle.promise().error) {
        const std::string line = "Delayed routine dropped after it threw: " + Describe(handle.promise().error);
        Stop(index);
        Report(line);
    } else if (entries_[index].stopped || handle.done()) {
        Stop(index);
    } else {
        BeginWait(index);
    }
    --busy_;
}

void RoutineRunner::BeginWait(size_t index) {
    const Routine::promise_type& promise = entries_[index].handle.promise();
    const int64_t start = NowMicros();
    int64_t wake = start;
    bool forever = false;
    std::string problem;
    if (promise.waitKind == Routine::promise_type::WaitKind::seconds) {
        const float seconds = promise.waitSeconds;
        if (std::isnan(seconds)) {
            problem = "Delayed routine asked to wait NaN seconds; it resumes next frame";
        } else if (seconds < 0.0f) {
            problem = "Delayed routine asked to wait " + std::to_string(seconds) + " seconds; it waits 0";
        } else {
            const double micros = static_cast<double>(seconds) * 1e6;
            // Infinity, or a wait so long that the wake time would overflow, lasts until the routine is stopped.
            const double latest = static_cast<double>(std::numeric_limits<int64_t>::max()) / 2.0;
            if (micros >= latest - static_cast<double>(start)) {
                forever = true;
            } else {
                wake = start + std::llround(micros);
            }
        }
    }
    Entry& entry = entries_[index];
    entry.wakeMicros = wake;
    entry.forever = forever;
    entry.waitFrame = inUpdate_ ? frame_ : frame_ + 1;
    if (!problem.empty()) {
        Report(problem);
    }
}

void RoutineRunner::Stop(size_t index) {
    Entry& entry = entries_[index];
    entry.stopped = true;
    if (entry.running || !entry.handle) {
        return;
    }
    const Routine::Handle handle = std::exchange(entry.handle, nullptr);
    // The frame's destructors may call back into the runner, so nothing here touches the entry afterwards.
    handle.destroy();
}

void RoutineRunner::Report(const std::string& line) {
    if (log_ != nullptr) {
        log_->Write(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void RoutineRunner::Compact() {
    if (busy_ > 0) {
        return;
    }
    std::erase_if(entries_, [](const Entry& entry) { return entry.stopped; });
}

}  // namespace kite::engine
