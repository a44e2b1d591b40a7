// Delayed routines: code that runs across frames, written as C++20 coroutines and resumed by the frame loop.
//
//     Routine Countdown(Label& label) {
//         for (int t = 3; t > 0; --t) {
//             label.text = std::to_string(t);
//             co_await WaitSeconds{1.0f};
//         }
//         label.text = "Go";
//     }
//     runner.Start(Countdown(label), this);
//
// A routine only stops at `co_await WaitSeconds{...}` or `co_await NextFrame{}`; awaiting anything else does
// not compile. Its parameters are copied into its frame, but what they refer to is not: an object whose routine
// holds a reference to it passes itself as the owner and calls StopOwner before it goes away. A lambda that is a
// coroutine must not capture: the captures live in the lambda object, not in the routine's frame.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace kite::base {
class Log;
}

namespace kite::engine {

class FrameClock;

// Wait this many seconds of frame time. Negative counts as 0 and NaN as one frame, each with a log line (both
// resume in the next Update); infinity waits until the routine is stopped.
struct WaitSeconds {
    float seconds = 0.0f;
};

// Wait until the next Update.
struct NextFrame {};

// The return type of a delayed routine. It is move-only and owns the coroutine frame until it is handed to a
// runner; a routine that is never started is destroyed without running any of its body.
class Routine final {
public:
    // The names below are the ones the language requires of a coroutine's promise.
    struct promise_type {
        enum class WaitKind { seconds, nextFrame };

        Routine get_return_object() noexcept;
        // The body does not run until the runner starts it.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // The runner destroys the frame once the body has finished.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
        std::suspend_always await_transform(WaitSeconds wait) noexcept;
        std::suspend_always await_transform(NextFrame wait) noexcept;

        WaitKind waitKind = WaitKind::nextFrame;
        float waitSeconds = 0.0f;
        std::exception_ptr error;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // False once handed to a runner or moved from.
    bool Valid() const { return handle_ != nullptr; }

private:
    friend class RoutineRunner;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle Release();

    Handle handle_{};
};

struct RoutineRunnerDef {
    // Where "now" comes from when a routine starts waiting outside Update (a press handler starting a
    // countdown). Without a clock the runner uses the last SetNow or Update time, so the frame loop then calls
    // SetNow at the start of every frame.
    const FrameClock* clock = nullptr;
    // Gets one line for every routine that throws and every negative or NaN wait; without a log those lines go
    // to stderr.
    base::Log* log = nullptr;
};

// Keeps the started routines and resumes them in the frame loop's "delayed routines" phase.
//
// Timing: a routine that waits w seconds from time t (the "now" when it reached the wait) resumes in the first
// Update with now >= t + w, and never in the Update of the frame in which it began waiting. A wait begun outside
// Update counts as begun in the frame of the next Update, since every other phase of a frame comes before the
// delayed routines. So at 0.02 s frames a one-second wait begun in frame n resumes in frame n + 50.
//
// Everything runs on the main thread. Start, StopOwner and StopAll may be called from inside a routine.
class RoutineRunner final {
public:
    explicit RoutineRunner(const RoutineRunnerDef& def = {});
    // Destroys every routine's frame.
    ~RoutineRunner();
    // Routines hold references to their runner, so it stays where it was made.
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine at once up to its first wait, then keeps it (a routine that finishes or throws before
    // waiting is not kept). `owner` may be nullptr: the routine then belongs to no object. A routine started
    // during Update is not resumed in that same Update.
    void Start(Routine routine, const void* owner = nullptr);

    // Resumes, in start order, each routine whose wait has ended by nowMicros. A routine that throws is dropped
    // and logged; the others carry on.
    void Update(int64_t nowMicros);

    // Destroys the frames of every routine of this owner; nullptr stops nothing. A routine of that owner that
    // is running right now (the caller itself, or one that started it) runs on to its next wait and is
    // destroyed there.
    void StopOwner(const void* owner);
    // The same for every routine.
    void StopAll();

    // The "now" for routines that start waiting outside Update, when there is no clock.
    void SetNow(int64_t nowMicros) { now_ = nowMicros; }
    int64_t NowMicros() const;

    // Routines kept and not stopped.
    size_t Count() const;
    size_t CountOwner(const void* owner) const;

private:
    struct Entry {
        Routine::Handle handle{};
        const void* owner = nullptr;
        int64_t wakeMicros = 0;
        // The Update in which the wait began; the routine resumes only in a later one.
        int64_t waitFrame = 0;
        bool forever = false;
        bool running = false;
        bool stopped = false;
    };

    void Resume(size_t index);
    void BeginWait(size_t index);
    // Destroys the routine's frame now, or marks it to be destroyed at its next wait if it is running.
    void Stop(size_t index);
    void Report(const std::string& line);
    // Removes the entries of finished and stopped routines once nothing indexes into them.
    void Compact();

    const FrameClock* clock_ = nullptr;
    base::Log* log_ = nullptr;
    std::vector<Entry> entries_;
    int64_t now_ = 0;
    // Updates begun so far.
    int64_t frame_ = 0;
    bool inUpdate_ = false;
    // Loops over the entries and routines on the call stack right now; entries are only removed at 0, so an
    // index stays valid while a routine runs code that starts or stops others.
    int busy_ = 0;
};

}  // namespace kite::engine
