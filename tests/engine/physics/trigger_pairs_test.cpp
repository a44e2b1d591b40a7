// The pair set behind trigger events: what each step's overlaps raise, and in which order.
#include "engine/physics/trigger_pairs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_collider.h"

namespace kite::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Colliders are only compared by address here, never used.
struct Pairs {
    BoxCollider a;
    BoxCollider b;
    BoxCollider c;
    BoxCollider runner;
    TriggerPairs pairs;

    // Keys sort by their first number and then by the second: B (3) comes before A and C, which
    // share 5 and are told apart by 1 and 3. The expected order is therefore B, A, C, which
    // differs from the order of the fields.
    static constexpr ColliderKey keyA{5, 1};
    static constexpr ColliderKey keyB{3, 2};
    static constexpr ColliderKey keyC{5, 3};
    static constexpr ColliderKey keyRunner{9, 4};

    // Pairs a trigger with the shared runner. The key is chosen by address, and whatever is
    // neither `a` nor `b` gets C's key, so pass only `a`, `b` or `c`. The cast is there because a
    // contact holds a non-const pointer.
    TriggerContact With(const BoxCollider& trigger) {
        const ColliderKey key = &trigger == &a ? keyA : &trigger == &b ? keyB : keyC;
        return {key, const_cast<BoxCollider*>(&trigger), keyRunner, &runner};
    }

    // Turns the events of one update into short lines, keeping their order. A null pointer marks a
    // side that was removed, while the keys still tell which pair it was.
    std::vector<std::string> Update(const std::vector<TriggerContact>& overlaps) {
        std::vector<std::string> lines;
        for (const TriggerEvent& event : pairs.Update(overlaps)) {
            const std::string name = event.triggerKey == keyA ? "A" : event.triggerKey == keyB ? "B" : "C";
            lines.push_back(std::string(event.enter ? "enter " : "exit ") + name +
                            (event.trigger == nullptr ? " (trigger gone)" : "") +
                            (event.other == nullptr ? " (runner gone)" : ""));
        }
        return lines;
    }
};

TEST(TriggerPairsTest, EntersAndExitsAreSortedByKeyWithExitsFirst) {
    Pairs p;
    EXPECT_THAT(p.Update({p.With(p.c), p.With(p.a)}), ElementsAre("enter A", "enter C"));
    // The same two pairs again, so nothing begins or ends.
    EXPECT_THAT(p.Update({p.With(p.c), p.With(p.a)}), IsEmpty());
    // B has the lowest object id, so it comes first among the enters; the exit comes before them all.
    EXPECT_THAT(p.Update({p.With(p.a), p.With(p.b)}), ElementsAre("exit C", "enter B"));
    EXPECT_EQ(p.pairs.Size(), 2u);
    EXPECT_TRUE(p.pairs.Contains(Pairs::keyB, Pairs::keyRunner));
    EXPECT_THAT(p.Update({}), ElementsAre("exit B", "exit A"));
}

TEST(TriggerPairsTest, AnOverlapReportedTwiceInOneStepIsOnePair) {
    Pairs p;
    EXPECT_THAT(p.Update({p.With(p.a), p.With(p.a)}), ElementsAre("enter A"));
    EXPECT_EQ(p.pairs.Size(), 1u);
}

TEST(TriggerPairsTest, ARemovedColliderEndsItsPairsAtTheNextUpdateWithItsSideMissing) {
    Pairs p;
    p.Update({p.With(p.a), p.With(p.b)});
    // Removal takes the pair out of the count at once but holds its exit back until the next
    // update. A second removal finds no pair left and returns false.
    EXPECT_TRUE(p.pairs.Remove(Pairs::keyA));
    EXPECT_FALSE(p.pairs.Remove(Pairs::keyA));
    EXPECT_EQ(p.pairs.Size(), 1u);
    EXPECT_THAT(p.Update({p.With(p.b)}), ElementsAre("exit A (trigger gone)"));

    // With both sides gone before the update nobody is left to tell; with one gone the other still hears.
    p.Update({p.With(p.b), p.With(p.c)});
    // Removing the runner must also reach B's pair, which is already waiting to end without its
    // trigger. That pair then has neither side and raises nothing.
    p.pairs.Remove(Pairs::keyB);
    p.pairs.Remove(Pairs::keyRunner);
    EXPECT_THAT(p.Update({}), ElementsAre("exit C (runner gone)"));
}

TEST(TriggerPairsTest, PairsThatGoOnOverlappingAreContinuingInKeyOrderUntilTheyEnd) {
    Pairs p;
    const auto continuing = [&p] {
        std::vector<ColliderKey> triggers;
        for (const TriggerContact& pair : p.pairs.Continuing()) {
            EXPECT_EQ(pair.otherKey, Pairs::keyRunner);
            EXPECT_EQ(pair.other, &p.runner);
            triggers.push_back(pair.triggerKey);
        }
        return triggers;
    };
    p.Update({p.With(p.c), p.With(p.a)});
    EXPECT_THAT(continuing(), IsEmpty()) << "a pair that has just begun is no stay yet";
    p.Update({p.With(p.c), p.With(p.a), p.With(p.b)});
    EXPECT_THAT(continuing(), ElementsAre(Pairs::keyA, Pairs::keyC));
    p.Update({p.With(p.b)});
    EXPECT_THAT(continuing(), ElementsAre(Pairs::keyB));
    // A removal shows here at once, without waiting for an update.
    p.pairs.Remove(Pairs::keyB);
    EXPECT_THAT(continuing(), IsEmpty());
}

}  // namespace
}  // namespace kite::engine
