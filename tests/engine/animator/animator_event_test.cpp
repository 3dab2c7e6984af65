// Animation events: once per pass forwards and backwards, across loops, with
// arguments, and with receivers that change the animator under it.
#include <gtest/gtest.h>

#include "tests/engine/animator/animator_fixture.h"

using namespace engine;
using animator_test::AnimatorTest;

namespace {

using Calls = std::vector<std::string>;

// Each test drives the one animator on "panel" and reads what its probe recorded. The tests that
// call Take expect just the calls made since the previous Take, while the others compare
// probe->calls directly.
class EventTest : public AnimatorTest {
 protected:
  void SetUp() override {
    AnimatorTest::SetUp();
    // The clip is one second long, so seconds and normalized time are the same number in the tests
    // below. Its events sit on both ends and in the middle, which are the places where an interval
    // check could fire twice or not at all.
    WriteAsset("anim/marks", R"({"type": "AnimationClip", "length": 1,
      "events": [{"time": 0, "function": "Mark", "argument": "start"},
                 {"time": 0.5, "function": "Hit"},
                 {"time": 1, "function": "Mark", "argument": "end"}]})");
    WriteAsset("anim/ticks", R"({"type": "AnimationClip", "length": 1,
      "events": [{"time": 0.5, "function": "Count", "argument": 7}]})");
    // The default state Still has no clip, so nothing fires until a test calls Play. Marks does
    // not loop and holds its end; Ticks loops and can pass its event many times.
    WriteAsset("anim/ctrl", R"({"type": "AnimatorController", "defaultState": "Still",
      "states": [{"name": "Still"},
                 {"name": "Marks", "clip": "anim/marks"},
                 {"name": "Ticks", "clip": "anim/ticks", "loop": true}]})");
    animator = MakeAnimated("panel", LoadAsset<AnimatorController>("anim/ctrl"), &object);
    probe = ProbeOf(animator);
  }
  /// The calls received since the last Take.
  Calls Take() {
    Calls out = probe->calls;
    probe->calls.clear();
    return out;
  }

  Animator* animator = nullptr;
  GameObject* object = nullptr;
  animator_test::EventProbe* probe = nullptr;
};

TEST_F(EventTest, ForwardPassCallsEachEventOnceIncludingTheOneAtTheStart) {
  animator->Play("Marks");
  animator->Advance(0.25f);
  EXPECT_EQ(Take(), (Calls{"Mark:start"}));
  animator->Advance(0.25f);  // lands exactly on 0.5
  EXPECT_EQ(Take(), (Calls{"Hit"}));
  animator->Advance(0.25f);
  EXPECT_EQ(Take(), Calls{});
  // The step runs from 0.75 to 1.25 and is clamped to 1, so the interval covered is (0.75, 1] and
  // the event at 1 falls inside it.
  animator->Advance(0.5f);  // past the end: clamped there, the end event once
  EXPECT_EQ(Take(), (Calls{"Mark:end"}));
  animator->Advance(1.0f);
  EXPECT_EQ(Take(), Calls{}) << "holding the end is no new pass";
}

TEST_F(EventTest, BackwardPassCallsTheEventsOnceInReverseOrder) {
  animator->Play("Marks");
  animator->Advance(2.0f);
  EXPECT_EQ(Take(), (Calls{"Mark:start", "Hit", "Mark:end"}));
  animator->SetSpeed(-1.0f);
  // Hash 0 keeps the current state and its time, so playback turns round at 1 without entering the
  // state anew. The event at 1 therefore stays passed and is not called again.
  animator->Play(0);
  animator->Advance(0.25f);
  EXPECT_EQ(Take(), Calls{}) << "the end event was already passed";
  animator->Advance(0.5f);
  EXPECT_EQ(Take(), (Calls{"Hit"}));
  // From 0.25 this step would reach -0.25. It is clamped to 0, and the start event at 0 belongs to
  // the interval.
  animator->Advance(0.5f);
  EXPECT_EQ(Take(), (Calls{"Mark:start"}));
  animator->Advance(1.0f);
  EXPECT_EQ(Take(), Calls{});

  // The same turn at the other end: time rests at 0, whose event the backward pass has just
  // called, so going forwards begins with Hit.
  animator->SetSpeed(1.0f);
  animator->Play(0);
  animator->Advance(2.0f);
  EXPECT_EQ(Take(), (Calls{"Hit", "Mark:end"})) << "going on from the start passes the start event no more";
  animator->SetSpeed(-1.0f);
  animator->Play(0);
  animator->Advance(2.0f);
  EXPECT_EQ(Take(), (Calls{"Hit", "Mark:start"}));
}

TEST_F(EventTest, OneBigStepBackwardsFromTheEndCallsEverythingButTheEnd) {
  // Playing by name at normalized time 1 enters the state there, which makes the event at 1 part
  // of the new pass, unlike the turn with Play(0). The speed is set after Play and still decides
  // the direction, because no time passes until Advance.
  animator->Play("Marks", -1, 1.0f);
  animator->SetSpeed(-1.0f);
  animator->Advance(5.0f);
  EXPECT_EQ(Take(), (Calls{"Mark:end", "Hit", "Mark:start"}))
      << "entered at its end: the event there belongs to this pass";
}

TEST_F(EventTest, PlayByNameStartsANewPassAndAdvanceZeroFiresTheStartEvent) {
  animator->Play("Marks");
  animator->Advance(0.0f);
  EXPECT_EQ(Take(), (Calls{"Mark:start"}));
  animator->Advance(0.0f);
  EXPECT_EQ(Take(), Calls{});
  animator->Advance(0.6f);
  animator->Play("Marks");
  // No Take lies between the two plays, so the list holds both passes. The first adds just Hit,
  // since its start event was taken above; the restart then adds Mark:start and Hit again.
  animator->Advance(0.6f);
  EXPECT_EQ(Take(), (Calls{"Hit", "Mark:start", "Hit"}));
}

TEST_F(EventTest, LoopingStateCallsItsEventOncePerLoopInBothDirections) {
  // Ticks has a one-second clip, so an advance in seconds is also the number of loops covered. The
  // event recurs at 0.5 plus any whole number, below zero too: from 0.75 back by 2.5 ends at -1.75
  // and meets 0.5, -0.5 and -1.5.
  struct Case {
    float speed;
    float start;  // normalized
    float advance;
    int calls;
  };
  const Case cases[] = {
      {1.0f, 0.25f, 0.2f, 0},   // 0.25 -> 0.45
      {1.0f, 0.25f, 0.25f, 1},  // lands on 0.5
      {1.0f, 0.25f, 2.5f, 3},   // 0.5, 1.5, 2.5
      {1.0f, 0.5f, 1.0f, 1},    // entered on the event (fired at entry): then (0.5, 1.5]
      {-1.0f, 0.75f, 0.25f, 1}, // back onto 0.5
      {-1.0f, 0.75f, 2.5f, 3},  // 0.5, -0.5, -1.5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << " start " << c.start << " advance " << c.advance);
    animator->SetSpeed(c.speed);
    animator->Play("Ticks", -1, c.start);
    // A zero step fires an event lying exactly on the start time, and the Take after it discards
    // that call. The count below then covers the interval behind the start alone; without this the
    // case starting at 0.5 would give two calls instead of one.
    animator->Advance(0.0f);
    Take();
    animator->Advance(c.advance);
    Calls got = Take();
    EXPECT_EQ(static_cast<int>(got.size()), c.calls);
    for (const auto& call : got) EXPECT_EQ(call, "Count:7");
  }
}

TEST_F(EventTest, ReceiverThatSwitchesTheStateEndsTheBatch) {
  // The hook runs inside the event call, while Hit and Mark:end of the same two-second step are
  // still to come. Once the state has changed they must be dropped, and Ticks gets none of the
  // remaining time, or Count:7 would show up as well.
  probe->hook = [this](const std::string& call) {
    if (call == "Mark:start") animator->Play("Ticks");
  };
  animator->Play("Marks");
  animator->Advance(2.0f);
  EXPECT_EQ(Take(), (Calls{"Mark:start"}));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Ticks"));
}

TEST_F(EventTest, ReceiverThatDestroysTheObjectEndsTheBatchSafely) {
  probe->hook = [this](const std::string& call) {
    if (call == "Mark:start") Object::Destroy(object);
  };
  animator->Play("Marks");
  animator->Advance(2.0f);
  // Destroy is deferred, so the probe can still be read here. After the Step below, object and
  // probe point to destroyed objects and must not be used.
  EXPECT_EQ(probe->calls, (Calls{"Mark:start"}));
  Step();  // the destruction runs at the end of the frame
  EXPECT_EQ(GameObject::Find("panel"), nullptr);
}

TEST_F(EventTest, EventsReachEveryComponentThatHasTheMethodAndConvertTheArgument) {
  auto* second = object->AddComponent<animator_test::EventProbe>();
  auto clip = std::make_unique<AnimationClip>();
  clip->SetLength(1.0f);
  // The fraction is cut off, not rounded: 2.9 arrives as 2, so the probe records Count:2.
  clip->AddEvent(0.1f, "Count", 2.9f);  // a float for an int parameter
  clip->AddEvent(0.2f, "Mark", std::string("x"));
  auto c = std::make_unique<AnimatorController>();
  c->AddState("S", static_cast<AnimationClip*>(AssetDatabase::Add("args", std::move(clip))));
  c->Rebuild();
  // No Play follows: the controller's single state starts by itself. The asset database takes over
  // the controller and the clip, and the returned pointers are cast back to their own types.
  animator->SetController(static_cast<AnimatorController*>(AssetDatabase::Add("argsctrl", std::move(c))));
  animator->Advance(0.5f);
  EXPECT_EQ(probe->calls, (Calls{"Count:2", "Mark:x"}));
  EXPECT_EQ(second->calls, (Calls{"Count:2", "Mark:x"}));
}

TEST_F(EventTest, EventWithoutReceiverWarnsOncePerName) {
  auto clip = std::make_unique<AnimationClip>();
  clip->SetLength(1.0f);
  clip->AddEvent(0.5f, "OffScreen");
  auto c = std::make_unique<AnimatorController>();
  c->AddState("S", static_cast<AnimationClip*>(AssetDatabase::Add("lock_level", std::move(clip))), true);
  c->Rebuild();
  animator->SetController(static_cast<AnimatorController*>(AssetDatabase::Add("lockctrl", std::move(c))));
  // Three seconds of a looping one-second clip pass the event at 0.5 three times, yet one warning
  // is expected. EventProbe registers no method called OffScreen, so nothing on the object can
  // take the call.
  animator->Advance(3.0f);
  EXPECT_EQ(log().Count("Animation event 'OffScreen' of clip 'lock_level' on 'panel' has no receiver"), 1);
}

TEST_F(EventTest, EventsRunAfterThePoseOfTheirAdvanceIsWritten) {
  auto clip = std::make_unique<AnimationClip>();
  clip->AddCurve("", "localPosition.x", {{0.0f, 0.0f}, {1.0f, 1.0f}});
  clip->AddEvent(1.0f, "Hit");
  auto c = std::make_unique<AnimatorController>();
  c->AddState("S", static_cast<AnimationClip*>(AssetDatabase::Add("posed", std::move(clip))));
  c->Rebuild();
  animator->SetController(static_cast<AnimatorController*>(AssetDatabase::Add("posedctrl", std::move(c))));
  // The start value of -1 lies outside the curve, so the test also fails if the hook never runs.
  // Had the event come before the pose was written, the hook would not see the curve's end value
  // of 1.
  float seen = -1.0f;
  probe->hook = [&](const std::string&) { seen = object->transform().localPosition().x; };
  animator->Advance(1.0f);
  EXPECT_FLOAT_EQ(seen, 1.0f);
}

TEST_F(EventTest, EngineFramesCallEventsOnceAtTheirFrame) {
  animator->Play("Marks");
  // Four frames reach 0.4 and pass just the event at 0; the fifth lands on 0.5. The twenty after
  // that run far beyond the end, where the state holds, so the end event still comes once.
  Step(4, 0.1f);
  EXPECT_EQ(Take(), (Calls{"Mark:start"}));
  Step(1, 0.1f);
  EXPECT_EQ(Take(), (Calls{"Hit"}));
  Step(20, 0.1f);
  EXPECT_EQ(Take(), (Calls{"Mark:end"}));
}

}  // namespace
