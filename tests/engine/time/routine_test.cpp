/*
 * Checks how RoutineRunner schedules coroutines: the frame in which a wait ends, the order of
 * resumption, and what stopping, throwing and nested starts do. Start runs a body at once up to
 * its first wait, and the rest runs inside Update. Tests with a Loop start routines between
 * BeginFrame and EndFrame, then compare the journal with frame numbers worked out by hand. The
 * routines keep references to journals, flags and runners owned by the test, so those must live as
 * long as the routine uses them.
 */
#include "engine/time/routine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/log.h"
#include "engine/time/frame_clock.h"

namespace kite::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// What the routines did, each line prefixed with the frame it happened in.
struct Journal {
    // Set by Loop::BeginFrame; a journal used without a Loop stays at 0, and its lines begin with
    // "f0".
    int64_t frame = 0;
    std::vector<std::string> lines;

    void Add(const std::string& what) { lines.push_back("f" + std::to_string(frame) + " " + what); }
};

// Sets a flag when the coroutine frame holding it is destroyed.
struct Sentinel {
    // Must point to a flag that outlives the coroutine frame, since the destructor writes through
    // it without a check.
    bool* destroyed = nullptr;
    ~Sentinel() { *destroyed = true; }
};

// The frame loop as the headless platform runs it: a fixed frame time, then (after input, physics, pointer events
// and every OnFrame, where routines get started) the delayed-routines phase.
struct Loop {
    explicit Loop(float frameSeconds = 0.02f) : frameSeconds(frameSeconds) {}

    // Starts a frame; a Start between this and EndFrame is like a press handler starting a routine.
    void BeginFrame() {
        // The clock moves first, so that a routine started in this frame measures its wait from
        // this frame's time and the journal shows this frame's number.
        clock.Advance(frameSeconds);
        journal.frame = clock.FrameCount();
    }
    void EndFrame() { runner.Update(clock.TimeMicros()); }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            BeginFrame();
            EndFrame();
        }
    }
    // Runs up to and including the given frame. From frame 1, a target of 150 means 149 more
    // frames; a target already reached runs none.
    void RunUntilFrame(int64_t frame) { RunFrames(static_cast<int>(frame - clock.FrameCount())); }

    float frameSeconds = 0.02f;
    base::Log log;
    base::LogCapture capture{log};
    FrameClock clock;
    // The runner keeps pointers to the clock and the log. Both are declared before it, so they are
    // still alive when the runner is destroyed.
    RoutineRunner runner{RoutineRunnerDef{.clock = &clock, .log = &log}};
    Journal journal;
};

// The name is taken by value because the body goes on long after the Start call, when a temporary
// string passed by reference would be gone. Journal, label and flag stay with the caller.
Routine Countdown(Journal& journal, std::string name, std::string& label, bool* destroyed) {
    // A local of the body, so it comes into being only when the body first runs, and its
    // destructor runs when the body ends or its waiting frame is destroyed.
    const Sentinel sentinel{destroyed};
    for (int t = 3; t > 0; --t) {
        label = std::to_string(t);
        journal.Add(std::string(name).append(" ").append(label));
        co_await WaitSeconds{1.0f};
    }
    journal.Add(name + " done");
}

TEST(RoutineTest, CountdownEndsThreeSecondsAfterItsFrame) {
    Loop loop;
    std::string label;
    // Declared after the loop and so destroyed before it. The countdown has to be over by the end
    // of the test, or the runner would destroy its frame later and the Sentinel would write to a
    // dead flag.
    bool destroyed = false;
    loop.BeginFrame();
    loop.runner.Start(Countdown(loop.journal, "A", label, &destroyed));
    loop.EndFrame();
    // Frame 150 is at 3.00 s, one frame short of the last wait's end at 3.02 s, so the routine
    // must still be held.
    loop.RunUntilFrame(150);
    EXPECT_EQ(loop.runner.Count(), 1u);
    EXPECT_EQ(label, "1");
    loop.RunUntilFrame(200);
    // Started in frame 1, at 0.02 s. The waits end at 1.02, 2.02 and 3.02 s, the times of frames 51, 101 and 151,
    // and each resumes in exactly that frame: the time is whole microseconds, so it does not drift a frame.
    EXPECT_THAT(loop.journal.lines, ElementsAre("f1 A 3", "f51 A 2", "f101 A 1", "f151 A done"));
    EXPECT_EQ(loop.runner.Count(), 0u);
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(loop.capture.Lines().empty());
}

TEST(RoutineTest, TwoCountdownsRunSideBySide) {
    Loop loop;
    std::string label;
    bool destroyedA = false;
    bool destroyedB = false;
    // Owners are told apart by address, not by value: a and b both hold 0, yet they are two
    // owners.
    const int a = 0;
    const int b = 0;
    loop.BeginFrame();
    loop.runner.Start(Countdown(loop.journal, "A", label, &destroyedA), &a);
    loop.EndFrame();
    loop.RunUntilFrame(25);
    // A second release half a second later starts a second countdown beside the first.
    loop.BeginFrame();
    loop.runner.Start(Countdown(loop.journal, "B", label, &destroyedB), &b);
    loop.EndFrame();
    EXPECT_EQ(loop.runner.Count(), 2u);
    // A has just ended, while B, started at 0.52 s, waits until 3.52 s, the time of frame 176.
    // Both write the same label, and the last write was B's "1" in frame 126.
    loop.RunUntilFrame(151);
    EXPECT_TRUE(destroyedA);
    EXPECT_FALSE(destroyedB);
    EXPECT_EQ(label, "1");
    loop.RunUntilFrame(300);
    EXPECT_THAT(loop.journal.lines, ElementsAre("f1 A 3", "f26 B 3", "f51 A 2", "f76 B 2", "f101 A 1", "f126 B 1",
                                                "f151 A done", "f176 B done"));
    EXPECT_TRUE(destroyedB);
    EXPECT_EQ(loop.runner.Count(), 0u);
}

// Waits once more after its last tick, so the runner holds it for one frame longer than the
// journal shows: three ticks from frame 1 end in frame 4.
Routine Ticker(Journal& journal, std::string name, int ticks) {
    for (int i = 0; i < ticks; ++i) {
        journal.Add(name);
        co_await NextFrame{};
    }
}

TEST(RoutineTest, ResumesInStartOrder) {
    Loop loop;
    const int a = 0;
    const int b = 0;
    const int c = 0;
    loop.BeginFrame();
    loop.runner.Start(Ticker(loop.journal, "A", 10), &a);
    loop.runner.Start(Ticker(loop.journal, "B", 10), &b);
    loop.runner.Start(Ticker(loop.journal, "C", 10), &c);
    loop.EndFrame();
    loop.RunFrames(1);
    // Removing the middle routine must leave the others in start order, A before C.
    loop.runner.StopOwner(&b);
    loop.RunFrames(1);
    EXPECT_THAT(loop.journal.lines, ElementsAre("f1 A", "f1 B", "f1 C", "f2 A", "f2 B", "f2 C", "f3 A", "f3 C"));
    EXPECT_EQ(loop.runner.Count(), 2u);
    EXPECT_EQ(loop.runner.CountOwner(&b), 0u);
}

Routine Waiter(Journal& journal, float seconds, int waits) {
    journal.Add("start");
    for (int i = 0; i < waits; ++i) {
        co_await WaitSeconds{seconds};
        journal.Add("tick");
    }
}

struct FractionalCase {
    float frame = 0.0f;
    float wait = 0.0f;
    std::vector<std::string> expected;
};

TEST(RoutineTest, FractionalWaitsResumeOnTheFirstFrameAtOrAfterTheirEnd) {
    // Each wait counts from the frame the routine reached it in, so a wait that is not a whole number of frames
    // stretches to the next frame every time.
    const FractionalCase cases[] = {
        // 0.05 s frames: a quarter second is exactly five frames.
        {0.05f, 0.25f, {"f1 start", "f6 tick", "f11 tick", "f16 tick"}},
        // 0.02 s frames: 12.5 frames, so 13 each time (from 0.02 s: ends at 0.27, resumes at 0.28, ...).
        {0.02f, 0.25f, {"f1 start", "f14 tick", "f27 tick", "f40 tick"}},
        // 0.1 s frames: 2.5 frames, so 3.
        {0.1f, 0.25f, {"f1 start", "f4 tick", "f7 tick", "f10 tick"}},
        // 16 ms frames: 15.625 frames, so 16.
        {0.016f, 0.25f, {"f1 start", "f17 tick", "f33 tick", "f49 tick"}},
        // 0.03 s at 0.02 s frames: 1.5 frames, so 2.
        {0.02f, 0.03f, {"f1 start", "f3 tick", "f5 tick", "f7 tick"}},
        // Exactly one frame.
        {0.02f, 0.02f, {"f1 start", "f2 tick", "f3 tick", "f4 tick"}},
        // Shorter than a frame, or nothing: still the next frame, never the same one.
        {0.02f, 0.001f, {"f1 start", "f2 tick", "f3 tick", "f4 tick"}},
        {0.02f, 0.0f, {"f1 start", "f2 tick", "f3 tick", "f4 tick"}},
    };
    for (const FractionalCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "frames of " << c.frame << " s, waits of " << c.wait << " s");
        Loop loop{c.frame};
        loop.BeginFrame();
        loop.runner.Start(Waiter(loop.journal, c.wait, 3));
        loop.EndFrame();
        // The latest tick in the table is in frame 49, so 60 frames let each routine finish, and a
        // surplus tick would show up.
        loop.RunUntilFrame(60);
        EXPECT_THAT(loop.journal.lines, ElementsAreArray(c.expected));
        EXPECT_EQ(loop.runner.Count(), 0u);
    }
}

enum class WaitStyle { nextFrame, zero, negative, nan };

// Waits twice in the chosen style, so a style that is logged per wait gives two log lines.
Routine StyledWaiter(Journal& journal, WaitStyle style) {
    for (int i = 0; i < 2; ++i) {
        journal.Add("run");
        switch (style) {
            case WaitStyle::nextFrame:
                co_await NextFrame{};
                break;
            case WaitStyle::zero:
                co_await WaitSeconds{0.0f};
                break;
            case WaitStyle::negative:
                co_await WaitSeconds{-2.5f};
                break;
            case WaitStyle::nan:
                co_await WaitSeconds{std::numeric_limits<float>::quiet_NaN()};
                break;
        }
    }
    journal.Add("end");
}

// Starts the routine from inside another routine, that is, during Update.
Routine Launcher(RoutineRunner& runner, Journal& journal, WaitStyle style) {
    // Without this wait the Start below would run inside the outer Start call, before Update, and
    // the nested case would not be tested.
    co_await NextFrame{};
    journal.Add("launch");
    runner.Start(StyledWaiter(journal, style));
}

TEST(RoutineTest, ShortWaitsResumeInTheNextUpdate) {
    struct Case {
        const char* name = "";
        WaitStyle style = WaitStyle::nextFrame;
        size_t expectedLogLines = 0;
    };
    const Case cases[] = {
        {"next frame", WaitStyle::nextFrame, 0},
        {"zero seconds", WaitStyle::zero, 0},
        {"negative seconds count as zero", WaitStyle::negative, 2},
        {"NaN seconds count as a frame", WaitStyle::nan, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            SCOPED_TRACE("started before Update");
            Loop loop;
            loop.BeginFrame();
            loop.runner.Start(StyledWaiter(loop.journal, c.style));
            loop.EndFrame();
            loop.RunFrames(4);
            // The first wait is reached before the Update of frame 1, yet that Update must not
            // resume it. Otherwise the second "run" would carry f1 as well.
            EXPECT_THAT(loop.journal.lines, ElementsAre("f1 run", "f2 run", "f3 end"));
            EXPECT_EQ(loop.capture.Lines().size(), c.expectedLogLines);
        }
        {
            SCOPED_TRACE("started during Update");
            Loop loop;
            loop.BeginFrame();
            loop.runner.Start(Launcher(loop.runner, loop.journal, c.style));
            loop.EndFrame();
            loop.RunFrames(4);
            // The new routine joins while Update is going through the routines, and it must not be
            // resumed again in that same pass: its second "run" belongs to frame 3.
            EXPECT_THAT(loop.journal.lines, ElementsAre("f2 launch", "f2 run", "f3 run", "f4 end"));
            EXPECT_EQ(loop.capture.Lines().size(), c.expectedLogLines);
        }
    }
}

TEST(RoutineTest, BadWaitsAreLogged) {
    Loop loop;
    loop.BeginFrame();
    loop.runner.Start(StyledWaiter(loop.journal, WaitStyle::negative));
    loop.runner.Start(StyledWaiter(loop.journal, WaitStyle::nan));
    loop.EndFrame();
    ASSERT_EQ(loop.capture.Lines().size(), 2u);
    // Both waits are reached inside Start, so the log lines come in the order of the two Start
    // calls.
    EXPECT_THAT(loop.capture.Lines()[0], HasSubstr("-2.5"));
    EXPECT_THAT(loop.capture.Lines()[1], HasSubstr("NaN"));
}

Routine Sleeper(Journal& journal, float seconds, bool* destroyed) {
    const Sentinel sentinel{destroyed};
    journal.Add("sleep");
    co_await WaitSeconds{seconds};
    journal.Add("woke");
}

TEST(RoutineTest, EndlessWaitsLastUntilStopped) {
    // Besides infinity, finite waits too long for the clock: 1e30 s is 1e36 microseconds, while an
    // int64_t ends near 9.2e18. Such a wait has to count as endless and not overflow into a time
    // that has already passed.
    const float endless[] = {std::numeric_limits<float>::infinity(), 1e30f, std::numeric_limits<float>::max()};
    for (float seconds : endless) {
        SCOPED_TRACE(seconds);
        Loop loop{0.1f};
        bool destroyed = false;
        const int owner = 0;
        loop.BeginFrame();
        loop.runner.Start(Sleeper(loop.journal, seconds, &destroyed), &owner);
        loop.EndFrame();
        loop.RunFrames(1000);
        // Even the largest possible time must not wake the routine. An end merely capped at that
        // maximum and compared with <= would be reached here.
        loop.runner.Update(std::numeric_limits<int64_t>::max());
        EXPECT_THAT(loop.journal.lines, ElementsAre("f1 sleep"));
        EXPECT_EQ(loop.runner.Count(), 1u);
        EXPECT_FALSE(destroyed);
        loop.runner.StopOwner(&owner);
        EXPECT_TRUE(destroyed);
        EXPECT_EQ(loop.runner.Count(), 0u);
        // Unlike negative and NaN waits, endless ones are accepted without a log line.
        EXPECT_TRUE(loop.capture.Lines().empty());
    }
}

TEST(RoutineTest, StopOwnerInTheMiddleOfACountdown) {
    Loop loop;
    std::string label;
    bool destroyedA = false;
    bool destroyedB = false;
    const int a = 0;
    const int b = 0;
    loop.BeginFrame();
    loop.runner.Start(Countdown(loop.journal, "A", label, &destroyedA), &a);
    loop.runner.Start(Countdown(loop.journal, "B", label, &destroyedB), &b);
    loop.EndFrame();
    // Frame 60 is at 1.20 s: both countdowns have shown 2 and are waiting for frame 101.
    loop.RunUntilFrame(60);
    loop.runner.StopOwner(&a);
    // The frame is destroyed inside StopOwner itself, not in the next Update, so locals of a
    // stopped routine are released at once.
    EXPECT_TRUE(destroyedA);
    EXPECT_FALSE(destroyedB);
    EXPECT_EQ(loop.runner.Count(), 1u);
    // Stopping nothing, or an owner with no routines left, changes nothing.
    loop.runner.StopOwner(nullptr);
    loop.runner.StopOwner(&a);
    EXPECT_EQ(loop.runner.Count(), 1u);
    loop.RunUntilFrame(200);
    EXPECT_THAT(loop.journal.lines, ElementsAre("f1 A 3", "f1 B 3", "f51 A 2", "f51 B 2", "f101 B 1", "f151 B done"));
}

Routine Stopper(RoutineRunner& runner, Journal& journal, const void* victim) {
    co_await WaitSeconds{0.1f};
    runner.StopOwner(victim);
    journal.Add("stopped");
}

TEST(RoutineTest, StopOwnerFromInsideARoutineOfAnotherOwner) {
    struct Case {
        const char* name = "";
        bool stopperFirst = false;
        std::vector<std::string> expected;
    };
    // The stopper wakes in frame 6 (0.02 s + 0.1 s). The victim resumes every frame: it still runs in frame 6 when
    // it comes first, and not at all when the stopper comes first.
    const Case cases[] = {
        {"stopper started first", true, {"f1 A", "f2 A", "f3 A", "f4 A", "f5 A", "f6 stopped"}},
        {"victim started first", false, {"f1 A", "f2 A", "f3 A", "f4 A", "f5 A", "f6 A", "f6 stopped"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loop loop;
        const int victim = 0;
        const int other = 0;
        loop.BeginFrame();
        if (c.stopperFirst) {
            loop.runner.Start(Stopper(loop.runner, loop.journal, &victim), &other);
        }
        // A hundred ticks outlast the eleven frames of this test, so the runner can only end up
        // empty because of the stop.
        loop.runner.Start(Ticker(loop.journal, "A", 100), &victim);
        if (!c.stopperFirst) {
            loop.runner.Start(Stopper(loop.runner, loop.journal, &victim), &other);
        }
        loop.EndFrame();
        loop.RunFrames(10);
        EXPECT_THAT(loop.journal.lines, ElementsAreArray(c.expected));
        EXPECT_EQ(loop.runner.Count(), 0u);
    }
}

Routine SelfStopper(RoutineRunner& runner, Journal& journal, const void* self, bool* destroyed) {
    const Sentinel sentinel{destroyed};
    co_await NextFrame{};
    // The routine is running, so its frame cannot be destroyed under it. The stop takes effect at
    // the next co_await, and the code up to there still runs.
    runner.StopOwner(self);
    journal.Add("after stop");
    co_await NextFrame{};
    journal.Add("never");
}

TEST(RoutineTest, RoutineStoppingItsOwnOwnerEndsAtItsNextWait) {
    Loop loop;
    bool destroyed = false;
    const int owner = 0;
    loop.BeginFrame();
    loop.runner.Start(SelfStopper(loop.runner, loop.journal, &owner, &destroyed), &owner);
    loop.EndFrame();
    loop.RunFrames(3);
    EXPECT_THAT(loop.journal.lines, ElementsAre("f2 after stop"));
    // The deferred stop still destroys the frame, with its locals.
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(loop.runner.Count(), 0u);
}

Routine Child(Journal& journal) {
    journal.Add("child 1");
    co_await NextFrame{};
    journal.Add("child 2");
}

Routine Parent(RoutineRunner& runner, Journal& journal, const void* owner) {
    journal.Add("parent 1");
    co_await NextFrame{};
    // This Start is nested: the runner is inside Update, resuming this very routine, when it takes
    // in the child.
    runner.Start(Child(journal), owner);
    journal.Add("parent 2");
    co_await NextFrame{};
    journal.Add("parent 3");
}

TEST(RoutineTest, RoutineStartsAnotherRoutine) {
    Loop loop;
    const int owner = 0;
    loop.BeginFrame();
    loop.runner.Start(Parent(loop.runner, loop.journal, &owner), &owner);
    loop.EndFrame();
    loop.RunFrames(1);
    // In frame 2 the child has reached its first wait and the parent its second, so both are
    // counted under the shared owner.
    EXPECT_EQ(loop.runner.CountOwner(&owner), 2u);
    loop.RunFrames(3);
    // The child runs at once up to its first wait, inside the parent's Start call, and resumes only in the next
    // frame, after the parent because it was started later.
    EXPECT_THAT(loop.journal.lines,
                ElementsAre("f1 parent 1", "f2 child 1", "f2 parent 2", "f3 parent 3", "f3 child 2"));
    EXPECT_EQ(loop.runner.Count(), 0u);
}

Routine ParentStopper(RoutineRunner& runner, Journal& journal, const void* parent) {
    // There is no wait before this line, so it runs inside the parent's Start call, while the
    // parent's body is still on the call stack.
    runner.StopOwner(parent);
    journal.Add("child stopped parent");
    co_await NextFrame{};
    journal.Add("child goes on");
}

Routine StoppedParent(RoutineRunner& runner, Journal& journal, const void* self, const void* child, bool* destroyed) {
    const Sentinel sentinel{destroyed};
    co_await NextFrame{};
    // The parent is stopped during this call. Control still returns here, so its locals and
    // parameters must stay intact until the next co_await.
    runner.Start(ParentStopper(runner, journal, self), child);
    journal.Add("parent after start");
    co_await NextFrame{};
    journal.Add("parent never");
}

TEST(RoutineTest, ChildStoppingItsRunningParent) {
    Loop loop;
    bool destroyed = false;
    const int parent = 0;
    const int child = 0;
    loop.BeginFrame();
    // Parent and child have different owners, so stopping the parent's owner leaves the child to
    // go on in frame 3.
    loop.runner.Start(StoppedParent(loop.runner, loop.journal, &parent, &child, &destroyed), &parent);
    loop.EndFrame();
    loop.RunFrames(3);
    EXPECT_THAT(loop.journal.lines,
                ElementsAre("f2 child stopped parent", "f2 parent after start", "f3 child goes on"));
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(loop.runner.Count(), 0u);
}

Routine Cleanup(Journal& journal) {
    journal.Add("cleanup");
    co_await NextFrame{};
    journal.Add("cleanup done");
}

// Starts a cleanup routine when its frame is destroyed.
struct StartsOnDestroy {
    RoutineRunner* runner = nullptr;
    Journal* journal = nullptr;
    // Calls back into the runner while the runner is destroying the frame that holds this guard.
    // The cleanup takes no owner, so the StopOwner in progress does not cover it.
    ~StartsOnDestroy() { runner->Start(Cleanup(*journal)); }
};

Routine WithCleanup(RoutineRunner& runner, Journal& journal) {
    const StartsOnDestroy guard{&runner, &journal};
    // Far longer than the test, so the frame goes only by being stopped, with the guard already
    // built.
    co_await WaitSeconds{100.0f};
}

TEST(RoutineTest, StoppingAFrameWhoseCleanupStartsARoutine) {
    Loop loop;
    const int owner = 0;
    loop.BeginFrame();
    // Several frames under one owner, so that each destruction adds a routine while StopOwner
    // still has others to deal with.
    for (int i = 0; i < 4; ++i) {
        loop.runner.Start(WithCleanup(loop.runner, loop.journal), &owner);
    }
    loop.runner.Start(Ticker(loop.journal, "T", 3));
    loop.EndFrame();
    loop.BeginFrame();
    loop.runner.StopOwner(&owner);
    // The four stopped frames are gone, and their four cleanups plus the ticker remain.
    EXPECT_EQ(loop.runner.Count(), 5u);
    // The cleanups began before this Update, so their NextFrame lasts until frame 3. There they
    // follow the ticker, which was started earlier.
    loop.EndFrame();
    loop.RunFrames(2);
    // Each cleanup runs at once while its frame is being destroyed, then waits like any routine started in frame 2.
    EXPECT_THAT(loop.journal.lines,
                ElementsAre("f1 T", "f2 cleanup", "f2 cleanup", "f2 cleanup", "f2 cleanup", "f2 T", "f3 T",
                            "f3 cleanup done", "f3 cleanup done", "f3 cleanup done", "f3 cleanup done"));
    EXPECT_EQ(loop.runner.Count(), 0u);
}

// With no waits it throws while Start is running it; with one it throws out of the following
// Update.
Routine Thrower(Journal& journal, int waitsBefore) {
    for (int i = 0; i < waitsBefore; ++i) {
        journal.Add("before throw");
        co_await NextFrame{};
    }
    throw std::runtime_error("broken routine");
}

Routine OddThrower() {
    co_await NextFrame{};
    // An int has no what() to log, so this needs handling of its own beside std::exception.
    throw 42;
}

TEST(RoutineTest, ThrowingRoutineIsDroppedAndLogged) {
    Loop loop;
    loop.BeginFrame();
    // Throws before its first wait: never kept.
    loop.runner.Start(Thrower(loop.journal, 0));
    EXPECT_EQ(loop.runner.Count(), 0u);
    ASSERT_EQ(loop.capture.Lines().size(), 1u);
    EXPECT_THAT(loop.capture.Lines()[0], HasSubstr("broken routine"));
    // Throws in an Update; the routine after it still runs in that same Update.
    loop.runner.Start(Thrower(loop.journal, 1));
    loop.runner.Start(OddThrower());
    loop.runner.Start(Ticker(loop.journal, "T", 3));
    loop.EndFrame();
    EXPECT_EQ(loop.runner.Count(), 3u);
    loop.RunFrames(3);
    // The ticker comes after both throwers and still ticks in frame 2, so a throw ends only its
    // own routine and not the Update.
    EXPECT_THAT(loop.journal.lines, ElementsAre("f1 before throw", "f1 T", "f2 T", "f3 T"));
    EXPECT_EQ(loop.runner.Count(), 0u);
    ASSERT_EQ(loop.capture.Lines().size(), 3u);
    EXPECT_THAT(loop.capture.Lines()[1], HasSubstr("broken routine"));
    EXPECT_THAT(loop.capture.Lines()[2], HasSubstr("not derived from std::exception"));
}

Routine StopsEverything(RoutineRunner& runner, Journal& journal) {
    co_await NextFrame{};
    // Covers the calling routine too, which goes on to its next co_await and ends there.
    runner.StopAll();
    journal.Add("stopped all");
    co_await NextFrame{};
    journal.Add("never");
}

TEST(RoutineTest, StopAllFromInsideARoutine) {
    Loop loop;
    bool destroyed = false;
    loop.BeginFrame();
    loop.runner.Start(StopsEverything(loop.runner, loop.journal));
    loop.runner.Start(Sleeper(loop.journal, 0.5f, &destroyed));
    loop.EndFrame();
    // Left alone, the sleeper would wake at 0.52 s, which is frame 26. Running to frame 41 shows
    // that it really is gone.
    loop.RunFrames(40);
    EXPECT_THAT(loop.journal.lines, ElementsAre("f1 sleep", "f2 stopped all"));
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(loop.runner.Count(), 0u);
}

TEST(RoutineTest, RoutineNotHandedToARunnerNeverRuns) {
    Journal journal;
    bool destroyedFirst = false;
    bool destroyedSecond = false;
    {
        // Calling the coroutine function only creates a suspended frame, and the body waits for a
        // runner. That is why the journal stays empty.
        Routine routine = Sleeper(journal, 1.0f, &destroyedFirst);
        EXPECT_TRUE(routine.Valid());
        Routine moved = std::move(routine);
        EXPECT_FALSE(routine.Valid());  // NOLINT(bugprone-use-after-move): what a move leaves behind
        EXPECT_TRUE(moved.Valid());
        // The sentinel lives in the body, which has not started: nothing is constructed, so nothing is destroyed.
        moved = Sleeper(journal, 1.0f, &destroyedSecond);
        EXPECT_TRUE(moved.Valid());
    }
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_FALSE(destroyedFirst);
    EXPECT_FALSE(destroyedSecond);
}

TEST(RoutineTest, RunnerDestroysWaitingFrames) {
    Journal journal;
    bool destroyed = false;
    {
        RoutineRunner runner;
        runner.Start(Sleeper(journal, 10.0f, &destroyed));
        // Start has run the body up to its wait, so the Sentinel exists. The flag can then only be
        // set by the runner's destructor at the end of this block.
        EXPECT_FALSE(destroyed);
    }
    EXPECT_TRUE(destroyed);
}

TEST(RoutineTest, WithoutAClockStartUsesSetNow) {
    Journal journal;
    bool destroyed = false;
    base::Log log;
    base::LogCapture capture{log};
    RoutineRunner runner{RoutineRunnerDef{.log = &log}};
    // Must come before Start, because the wait is counted from this time: 500000 + 1000000 gives
    // an end at 1500000.
    runner.SetNow(500000);
    EXPECT_EQ(runner.NowMicros(), 500000);
    runner.Start(Sleeper(journal, 1.0f, &destroyed));
    // One microsecond short of the end, so the routine stays; the next Update hits the end
    // exactly, and that is enough to resume it.
    runner.Update(1499999);
    EXPECT_EQ(runner.Count(), 1u);
    runner.Update(1500000);
    EXPECT_EQ(runner.Count(), 0u);
    EXPECT_THAT(journal.lines, ElementsAre("f0 sleep", "f0 woke"));
}

TEST(RoutineDeathTest, StartingAnEmptyRoutineIsAProgrammerError) {
    RoutineRunner runner;
    // A default-constructed Routine holds no coroutine, so Start has nothing to run and asserts
    // instead of ignoring the call.
    EXPECT_DEATH(runner.Start(Routine{}), "assertion failed");
}

}  // namespace
}  // namespace kite::engine
