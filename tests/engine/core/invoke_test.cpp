// Delayed calls and messages by method name.
#include <gtest/gtest.h>

#include "tests/engine/core/core_fixture.h"

using namespace engine;
using core_test::CoreTest;
using core_test::Events;
using core_test::EventsOf;
using core_test::Recorder;

namespace {

using Strings = std::vector<std::string>;

// Tests schedule methods by name on a Recorder, advance time with Step and compare the events it
// logged. This filter keeps the Ping, Pong and Take entries, so lifecycle callbacks don't disturb
// the comparison. Invoke only queues a call, which IsInvoking reports until a frame runs it.
// SendMessage, in the last test, reaches its receivers before it returns.
Strings Calls(const std::string& label) {
  Strings out;
  for (const auto& e : EventsOf(label))
    if (e == "Ping" || e == "Pong" || e.rfind("Take", 0) == 0) out.push_back(e);
  return out;
}

TEST_F(CoreTest, ZeroDelayRunsNextFrameNeverAtOnce) {
  auto* r = MakeRecorder("r");
  r->Invoke("Ping", 0.0f);
  EXPECT_TRUE(Calls("r").empty());
  EXPECT_TRUE(r->IsInvoking("Ping"));
  Step();
  EXPECT_EQ(Calls("r"), (Strings{"Ping"}));
  EXPECT_FALSE(r->IsInvoking("Ping"));
}

TEST_F(CoreTest, DueCallsRunInDueTimeOrderTiesInSchedulingOrder) {
  auto* r = MakeRecorder("r");
  r->Invoke("Pong", 0.05f);
  r->Invoke("Ping", 0.01f);
  r->Invoke("Pong", 0.01f);
  // One 0.1 s frame makes all three due together. The Pong at 0.05 was scheduled first yet runs
  // last, and the two at 0.01 keep their scheduling order.
  Step(1, 0.1f);
  EXPECT_EQ(Calls("r"), (Strings{"Ping", "Pong", "Pong"}));
}

TEST_F(CoreTest, CancelDropsEveryPendingCallOfThatNameOnly) {
  auto* r = MakeRecorder("r");
  r->Invoke("Ping", 0.1f);
  r->Invoke("Ping", 0.2f);
  r->Invoke("Pong", 0.1f);
  r->CancelInvoke("Ping");
  EXPECT_FALSE(r->IsInvoking("Ping"));
  EXPECT_TRUE(r->IsInvoking("Pong"));
  // Twenty frames cover 0.4 s, well past the 0.2 s delay, so a Ping that escaped the cancel would
  // show up.
  Step(20, 0.02f);
  EXPECT_EQ(Calls("r"), (Strings{"Pong"}));
}

TEST_F(CoreTest, DelayedCallsSurviveDeactivationAndDisablingButNotDestruction) {
  GameObject* o = nullptr;
  auto* r = MakeRecorder("r", &o);
  r->Invoke("Ping", 0.05f);
  r->SetEnabled(false);
  o->SetActive(false);
  // Five frames make 0.1 s, twice the delay, and the call still arrives with both the component
  // and its object switched off.
  Step(5, 0.02f);
  EXPECT_EQ(Calls("r"), (Strings{"Ping"}));

  o->SetActive(true);
  r->Invoke("Pong", 0.05f);
  Object::Destroy(o);
  Step(5, 0.02f);
  EXPECT_EQ(Calls("r"), (Strings{"Ping"}));
  // The queue itself must be empty, so a destroyed target's call is removed and not merely skipped
  // when due.
  EXPECT_EQ(engine().GetWorld().Invokes().Count(), 0u);
}

TEST_F(CoreTest, UnknownMethodLogsAndSchedulesNothing) {
  auto* r = MakeRecorder("r");
  r->Invoke("NoSuchMethod", 0.0f);
  EXPECT_FALSE(r->IsInvoking());
  EXPECT_EQ(log().Count("Trying to Invoke method: Recorder.NoSuchMethod couldn't be called."), 1);
}

TEST_F(CoreTest, CallsScheduledByADueCallWaitForALaterFrame) {
  auto* r = MakeRecorder("r");
  r->Invoke("Ping", 0.0f);
  Step();
  r->Invoke("Pong", 0.0f);  // scheduled in the frame the Ping ran
  EXPECT_EQ(Calls("r"), (Strings{"Ping"}));
  Step();
  EXPECT_EQ(Calls("r"), (Strings{"Ping", "Pong"}));
}

TEST_F(CoreTest, SendMessageCallsEveryComponentThatHasTheMethodWithItsArgument) {
  GameObject* o = nullptr;
  auto* a = MakeRecorder("a", &o);
  auto* b = o->AddComponent<Recorder>();
  b->label = "b";
  o->AddComponent<core_test::Quiet>();
  o->SendMessage("Take", MethodArg{7});
  EXPECT_EQ(a->lastArg, 7);
  EXPECT_EQ(b->lastArg, 7);
  // The fraction is cut off, not rounded: 2.9 arrives as 2.
  o->SendMessage("Take", MethodArg{2.9f});
  EXPECT_EQ(a->lastArg, 2) << "numbers convert to the parameter type";
  GameObject* other = GameObject::Create("other");
  o->SendMessage("Aim", MethodArg{Ref<GameObject>(other)});
  EXPECT_EQ(a->target.Get(), other) << "a scene object can be the argument";
  // Passing true asks for a warning when no component has the method.
  o->SendMessage("Missing", {}, true);
  EXPECT_EQ(log().CountContaining(LogLevel::Warning, "has no receiver"), 1);
}

}  // namespace
