// Tests of the tween callbacks: order of calls, owner checks, member binding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "game/core/tween/tween_delegate.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GameObject;

class TweenDelegateTest : public testing_support::EngineTest {};

TEST_F(TweenDelegateTest, CallsRunInTheOrderAdded)
{
    std::vector<int> order;
    TweenDelegate<> d;
    EXPECT_TRUE(d.IsEmpty());
    d += [&] { order.push_back(1); };
    // An empty delegate must neither replace the calls already held nor add an empty one that
    // would fail when run.
    d += TweenDelegate<>();  // adding nothing keeps the rest
    TweenDelegate<> more([&] { order.push_back(2); });
    more += [&] { order.push_back(3); };
    d += std::move(more);
    EXPECT_FALSE(d.IsEmpty());
    // Called twice to show that running a delegate does not use up its calls; Clear is what
    // empties it.
    d();
    d();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1, 2, 3}));
    d.Clear();
    EXPECT_TRUE(d.IsEmpty());
}

TEST_F(TweenDelegateTest, CallOfADestroyedOwnerIsSkippedOthersStillRun)
{
    std::vector<std::string> calls;
    GameObject* gone = GameObject::Create("Gone");
    GameObject* kept = GameObject::Create("Kept");
    TweenDelegate<float> d(gone, [&](float) { calls.push_back("gone"); });
    d += TweenDelegate<float>(kept, [&](float v) { calls.push_back("kept " + std::to_string(static_cast<int>(v))); });
    d += [&](float) { calls.push_back("free"); };
    // A null owner that is passed explicitly counts as gone, unlike the call above, which names no
    // owner and still runs. The cast gives the null pointer the type of an owner.
    d += TweenDelegate<float>(static_cast<engine::Object*>(nullptr), [&](float) { calls.push_back("no owner"); });
    engine::Object::Destroy(gone);  // reads as gone at once
    d(2.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"kept 2", "free"}));
}

class Counter : public engine::Component {
    ENGINE_OBJECT(Counter)

public:
    void Bump() { ++count; }
    int count = 0;
};

TEST_F(TweenDelegateTest, BoundMemberRunsWhileItsComponentLives)
{
    GameObject* o = GameObject::Create("Holder");
    Counter* counter = o->AddComponent<Counter>();
    auto d = TweenDelegate<>::Bind<&Counter::Bump>(counter);
    d();
    EXPECT_EQ(counter->count, 1);
    engine::Object::Destroy(counter);
    // The bound call has to check the component before it touches it. It is tried right after the
    // destruction and again after a frame has passed. The count is not read here, because the
    // component may no longer exist.
    d();  // the component is gone: nothing is touched
    Step(1);
    d();
}

}  // namespace
