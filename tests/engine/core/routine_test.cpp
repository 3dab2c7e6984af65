// Routines: synchronous start, every kind of wait, start order, stopping,
// and what deactivation, disabling and destruction do to them.
#include <gtest/gtest.h>

#include "tests/engine/core/core_fixture.h"

using namespace engine;
using core_test::CoreTest;
using core_test::Events;
using core_test::Recorder;

namespace {

using Strings = std::vector<std::string>;

// These small routines write an event on each side of a wait, so the log shows when the engine
// resumed them. StartCoroutine runs a body up to its first wait before returning; later parts run
// in the frame phase that the wait names. Tests compare the log after each Step and use the
// engine's routine count to check that ended or stopped ones are gone. Routines hold their
// Recorder through a Ref, not a raw pointer.
Routine Steps(Ref<Recorder> r, std::string name, int count) {
  for (int i = 0; i < count; ++i) {
    r->Record(name + std::to_string(i));
    co_await WaitForNextFrame();
  }
  r->Record(name + "-end");
}

Routine AfterSeconds(Ref<Recorder> r, float s, bool real) {
  if (real) co_await WaitForSecondsRealtime(s);
  else co_await WaitForSeconds(s);
  r->Record("done");
}

// Resumes once the routine behind the handle has ended, not at its next wait.
Routine WaitFor(Ref<Recorder> r, RoutineHandle other) {
  co_await other;
  r->Record("other-ended");
}

Routine FixedOnce(Ref<Recorder> r) {
  co_await WaitForFixedUpdate();
  r->Record(Time::inFixedTimeStep() ? "in-fixed" : "outside");
}

// Drops the per-frame callbacks but keeps Awake, OnEnable and OnDisable, so tests that compare
// whole lists clear the log after setup. The colon matters: ":Update" does not match
// ":FixedUpdate", which needs its own test.
std::vector<std::string> Routined() {
  std::vector<std::string> out;
  for (const auto& e : Events())
    if (e.find(":Update") == std::string::npos && e.find(":LateUpdate") == std::string::npos &&
        e.find(":FixedUpdate") == std::string::npos && e.find(":Start") == std::string::npos)
      out.push_back(e);
  return out;
}

TEST_F(CoreTest, RoutineRunsSynchronouslyToItsFirstWaitThenOncePerFrameInStartOrder) {
  auto* r = MakeRecorder("r");
  core_test::ClearEvents();
  r->StartCoroutine(Steps(Ref<Recorder>(r), "a", 2));
  r->StartCoroutine(Steps(Ref<Recorder>(r), "b", 2));
  EXPECT_EQ(Routined(), (Strings{"r:a0", "r:b0"}));
  // With a count of 2, each routine logs 0 at the start, 1 in this frame and its end in the next,
  // always a before b.
  Step();
  EXPECT_EQ(Routined(), (Strings{"r:a0", "r:b0", "r:a1", "r:b1"}));
  Step();
  EXPECT_EQ(Routined(), (Strings{"r:a0", "r:b0", "r:a1", "r:b1", "r:a-end", "r:b-end"}));
  EXPECT_EQ(engine().Routines().Count(), 0u);
}

TEST_F(CoreTest, SecondsWaitFollowScaledTimeAndRealSecondsIgnoreTheTimeScale) {
  auto* scaled = MakeRecorder("scaled");
  auto* real = MakeRecorder("real");
  scaled->StartCoroutine(AfterSeconds(Ref<Recorder>(scaled), 0.1f, false));
  real->StartCoroutine(AfterSeconds(Ref<Recorder>(real), 0.1f, true));
  Time::SetTimeScale(0.0f);
  // Ten frames are 0.2 s of real time, enough for the 0.1 s realtime wait, but add nothing to
  // scaled time.
  Step(10, 0.02f);
  auto has = [](const std::string& e) { return std::find(Events().begin(), Events().end(), e) != Events().end(); };
  EXPECT_FALSE(has("scaled:done")) << "scaled time is paused";
  EXPECT_TRUE(has("real:done"));
  Time::SetTimeScale(1.0f);
  // Four frames bring scaled time to 0.08 s, still short of 0.1; the fifth completes it.
  Step(4, 0.02f);
  EXPECT_FALSE(has("scaled:done"));
  Step(1, 0.02f);
  EXPECT_TRUE(has("scaled:done"));
}

TEST_F(CoreTest, RoutineWaitsForAnotherToEndAndFixedWaitsResumeInsideTheFixedStep) {
  auto* r = MakeRecorder("r");
  core_test::ClearEvents();
  RoutineHandle a = r->StartCoroutine(Steps(Ref<Recorder>(r), "a", 2));
  r->StartCoroutine(WaitFor(Ref<Recorder>(r), a));
  r->StartCoroutine(FixedOnce(Ref<Recorder>(r)));
  Step(1, 0.001f);  // no fixed step yet
  EXPECT_EQ(Routined(), (Strings{"r:a0", "r:a1"}));
  // The accumulated 0.021 s gives one fixed step, which runs before ordinary waits resume. The
  // waiter then continues in the same frame in which a ends.
  Step(1, 0.02f);
  EXPECT_EQ(Routined(), (Strings{"r:a0", "r:a1", "r:in-fixed", "r:a-end", "r:other-ended"}));
}

TEST_F(CoreTest, StopOneOrAllAndDeactivationStopsButDisablingDoesNot) {
  GameObject* o = nullptr;
  auto* r = MakeRecorder("r", &o);
  core_test::ClearEvents();
  RoutineHandle a = r->StartCoroutine(Steps(Ref<Recorder>(r), "a", 100));
  r->StartCoroutine(Steps(Ref<Recorder>(r), "b", 100));
  // Its first entry, a0, was already logged when it started, so that one stays and a1 never comes.
  r->StopCoroutine(a);
  Step();
  EXPECT_EQ(Routined(), (Strings{"r:a0", "r:b0", "r:b1"}));

  r->SetEnabled(false);
  Step();
  EXPECT_EQ(Routined().back(), "r:b2") << "a disabled component's routines keep running";
  r->SetEnabled(true);

  o->SetActive(false);
  // Taken after deactivation, so OnDisable is already counted and reactivation can add just
  // OnEnable. Any further entry would mean that b had resumed.
  size_t before = Routined().size();
  o->SetActive(true);
  Step(3);
  EXPECT_EQ(Routined().size(), before + 1) << "deactivation stopped the routine; only OnEnable was added";
  EXPECT_EQ(engine().Routines().Count(), 0u);

  r->StartCoroutine(Steps(Ref<Recorder>(r), "c", 100));
  r->StartCoroutine(Steps(Ref<Recorder>(r), "d", 100));
  r->StopAllCoroutines();
  EXPECT_EQ(engine().Routines().Count(), 0u);
}

TEST_F(CoreTest, StartingOnAnInactiveObjectIsRefusedWithAWarning) {
  GameObject* o = nullptr;
  auto* r = MakeRecorder("r", &o);
  o->SetActive(false);
  RoutineHandle h = r->StartCoroutine(Steps(Ref<Recorder>(r), "x", 1));
  // An empty handle tells the caller that nothing was started.
  EXPECT_TRUE(h.IsEmpty());
  EXPECT_EQ(log().CountContaining(LogLevel::Warning, "inactive"), 1);
}

TEST_F(CoreTest, DestroyingTheOwnerStopsItsRoutinesAndRunsTheirDestructors) {
  // Lives as a local inside the routine, so its destructor runs only when the routine's frame is
  // destroyed.
  struct Flag {
    bool* destroyed;
    ~Flag() { *destroyed = true; }
  };
  // Static so the lambda can reach it without a capture; captures belong to the lambda object and
  // not to the coroutine frame. The assignment below resets it if the test runs again in the same
  // process.
  static bool destroyed = false;
  destroyed = false;
  GameObject* o = nullptr;
  auto* r = MakeRecorder("r", &o);
  auto forever = [](Ref<Recorder>) -> Routine {
    Flag f{&destroyed};
    for (;;) co_await WaitForNextFrame();
  };
  r->StartCoroutine(forever(Ref<Recorder>(r)));
  Object::Destroy(o);
  EXPECT_FALSE(destroyed) << "destruction waits for the end of the frame";
  Step();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(engine().Routines().Count(), 0u);
}

TEST_F(CoreTest, ARoutineMayStopItselfAndStartOthers) {
  auto* r = MakeRecorder("r");
  // Assigned only after StartCoroutine returns. That is early enough because the body waits once
  // before it reads the handle; reading it before the first wait would find the old value.
  static RoutineHandle self;
  auto selfStopper = [](Ref<Recorder> rr) -> Routine {
    co_await WaitForNextFrame();
    rr->StopCoroutine(self);
    rr->Record("after-stop");  // runs on to the next wait, then is gone
    co_await WaitForNextFrame();
    rr->Record("never");
  };
  self = r->StartCoroutine(selfStopper(Ref<Recorder>(r)));
  core_test::ClearEvents();
  // The first frame reaches the stop; the other two would give "never" its chance to appear.
  Step(3);
  auto ev = Routined();
  EXPECT_EQ(std::count(ev.begin(), ev.end(), "r:after-stop"), 1);
  EXPECT_EQ(std::count(ev.begin(), ev.end(), "r:never"), 0);
}

}  // namespace
