/*
 * Pins down the order in which an event calls its listeners and what happens when the list changes
 * during a raise. Each raise works on the list as it stood at its start, and the tests read this
 * from the order of entries in an output vector.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Listener {
    std::vector<std::string>* out;
    std::string name;
    void OnRaise(int value) { out->push_back(name + std::to_string(value)); }
};

TEST(EventTest, ListenersRunInSubscriptionOrderAndTwiceWhenAddedTwice) {
    std::vector<std::string> out;
    Listener a{&out, "a"};
    Listener b{&out, "b"};
    engine::Event<int> event;
    event.Add(&a, &Listener::OnRaise);
    event.Add(&b, &Listener::OnRaise);
    event.Add(&a, &Listener::OnRaise);
    event.Invoke(1);
    EXPECT_EQ(out, (std::vector<std::string>{"a1", "b1", "a1"}));

    out.clear();
    // Taking out the first occurrence instead would leave b before a.
    event.Remove(&a, &Listener::OnRaise);  // one occurrence: the latest
    event.Invoke(2);
    EXPECT_EQ(out, (std::vector<std::string>{"a2", "b2"}));

    out.clear();
    event.Remove(&a, &Listener::OnRaise);
    event.Remove(&a, &Listener::OnRaise);  // nothing left to remove: harmless
    event.Invoke(3);
    EXPECT_EQ(out, (std::vector<std::string>{"b3"}));
}

TEST(EventTest, RaisingUsesTheListAsItStoodWhenRaised) {
    engine::Event<> event;
    std::vector<std::string> out;
    engine::Event<>::ListenerId second = 0;
    // The id is captured by reference because the second listener is only added after this one.
    event.Add([&] {
        out.push_back("first");
        event.Remove(second);                        // still runs in this raise
        event.Add([&] { out.push_back("added"); });  // runs from the next raise
    });
    second = event.Add([&] { out.push_back("second"); });
    event.Invoke();
    EXPECT_EQ(out, (std::vector<std::string>{"first", "second"}));
    out.clear();
    // The first listener runs again: its removal finds nothing, and it adds another listener that
    // has to wait for the next raise. So "added" appears once.
    event.Invoke();
    EXPECT_EQ(out, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, NestedRaiseSeesRemovalsMadeBeforeIt) {
    engine::Event<int> event;
    std::vector<int> out;
    engine::Event<int>::ListenerId victim = 0;
    // The depth check stops the recursion: only the outer raise, with 0, raises again.
    event.Add([&](int depth) {
        if (depth == 0) {
            event.Remove(victim);
            event.Invoke(1);
        }
    });
    victim = event.Add([&](int depth) { out.push_back(depth); });
    event.Invoke(0);
    // The outer raise still runs the victim; the nested one, raised after removal, does not.
    EXPECT_EQ(out, (std::vector<int>{0}));
}

}  // namespace
