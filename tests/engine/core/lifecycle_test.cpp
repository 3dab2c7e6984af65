// Lifecycle rules: scene load order, added components, inactive objects,
// deactivation, and the order of one frame.
#include <gtest/gtest.h>

#include "tests/engine/core/core_fixture.h"

using namespace engine;
using core_test::CoreTest;
using core_test::Events;
using core_test::EventsOf;
using core_test::Recorder;

namespace {

using Strings = std::vector<std::string>;

// Each test builds objects from scene JSON or in code, runs frames with Step and compares the
// callback log with an exact sequence. Awake and OnEnable come from loading, adding or activating,
// before any frame runs; Start waits for the next frame and precedes the first Update. Clearing
// the log after setup limits a comparison to the action under test. Short frame times are chosen
// to control how many fixed steps run.
TEST_F(CoreTest, SceneLoadRunsAwakeThenOnEnablePerComponentInExecutionOrderBeforeAnyStart) {
  WriteAsset("scenes/order", R"({"objects": [
    {"name": "A", "components": [{"type": "Recorder", "label": "a"}, {"type": "LateRecorder", "label": "late"}]},
    {"name": "B", "components": [{"type": "EarlyRecorder", "label": "early"}],
     "children": [{"name": "C", "components": [{"type": "Recorder", "label": "c"}]}]},
    {"name": "D", "active": false, "components": [{"type": "Recorder", "label": "d"}]}
  ]})");
  ASSERT_TRUE(SceneManager::LoadSceneNow("order"));
  // Execution order wins over file order: early on B comes before a on A, and late on A waits
  // until after c. Each component gets both callbacks before the next one gets its first.
  EXPECT_EQ(Events(), (Strings{"early:Awake", "early:OnEnable", "a:Awake", "a:OnEnable", "c:Awake", "c:OnEnable",
                               "late:Awake", "late:OnEnable"}));
  core_test::ClearEvents();
  Step();
  Strings starts;
  for (const auto& e : Events())
    if (e.find(":Start") != std::string::npos) starts.push_back(e);
  EXPECT_EQ(starts, (Strings{"early:Start", "a:Start", "c:Start", "late:Start"}));
  EXPECT_TRUE(EventsOf("d").empty()) << "an inactive object gets nothing until activated";
}

TEST_F(CoreTest, AddedComponentGetsAwakeAndOnEnableInsideTheCallAndStartBeforeItsFirstUpdate) {
  GameObject* o = GameObject::Create("o");
  // No label is assigned, so the events below carry the default label r.
  auto* r = o->AddComponent<Recorder>();
  EXPECT_EQ(Events(), (Strings{"r:Awake", "r:OnEnable"}));
  core_test::ClearEvents();
  Step();
  auto ev = EventsOf("r");
  ASSERT_GE(ev.size(), 2u);
  EXPECT_EQ(ev[0], "Start");
  EXPECT_EQ(ev[1], "Update");
  (void)r;
}

TEST_F(CoreTest, InactiveObjectGetsAwakeAtFirstActivationOnly) {
  GameObject* o = GameObject::Create("o");
  // Must come before AddComponent, which would otherwise run Awake inside the call.
  o->SetActive(false);
  auto* r = o->AddComponent<Recorder>();
  EXPECT_TRUE(Events().empty());
  o->SetActive(true);
  EXPECT_EQ(EventsOf("r"), (Strings{"Awake", "OnEnable"}));
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(EventsOf("r"), (Strings{"Awake", "OnEnable", "OnDisable", "OnEnable"}));
  (void)r;
}

TEST_F(CoreTest, DisabledComponentStillAwakesButGetsNoFrameCallbacks) {
  GameObject* o = GameObject::Create("o");
  o->SetActive(false);
  auto* r = o->AddComponent<Recorder>();
  // Disabled while the object is still inactive, so activation finds it off: Awake runs, but
  // OnEnable and Start wait until it is enabled.
  r->SetEnabled(false);
  o->SetActive(true);
  Step(2);
  EXPECT_EQ(EventsOf("r"), (Strings{"Awake"}));
  r->SetEnabled(true);
  Step();
  auto ev = EventsOf("r");
  ASSERT_GE(ev.size(), 3u);
  EXPECT_EQ(ev[1], "OnEnable");
  EXPECT_EQ(ev[2], "Start");
}

TEST_F(CoreTest, DeactivatingAParentDisablesTheWholeSubtree) {
  GameObject* parent = nullptr;
  MakeRecorder("p", &parent);
  GameObject* child = nullptr;
  MakeRecorder("c", &child);
  child->transform().SetParent(&parent->transform());
  core_test::ClearEvents();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  // The child's own flag stays set; only the state derived from its parents changed, so
  // reactivating the parent can bring it back.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(Events(), (Strings{"p:OnDisable", "c:OnDisable"}));
}

// Waits before recording, so starting it logs nothing. The loop has no exit and runs until the
// routine is stopped from outside.
Routine RecordEachFrame(Ref<Recorder> r) {
  for (;;) {
    co_await WaitForNextFrame();
    r->Record("Routine");
  }
}

Routine RecordEachEndOfFrame(Ref<Recorder> r) {
  for (;;) {
    co_await WaitForEndOfFrame();
    r->Record("EndOfFrame");
  }
}

TEST_F(CoreTest, OneFrameRunsThePhasesInTheDocumentedOrder) {
  auto* r = MakeRecorder("r");
  r->StartCoroutine(RecordEachFrame(Ref<Recorder>(r)));
  r->StartCoroutine(RecordEachEndOfFrame(Ref<Recorder>(r)));
  Step();  // Start runs; the routines began their loops
  // The 0.001 s interval fits twenty times into the 0.02 s frame below, yet one Ping is expected:
  // missed repeats are not made up within a frame.
  r->InvokeRepeating("Ping", 0.0f, 0.001f);
  core_test::ClearEvents();
  Step(1, 0.02f);  // exactly one fixed step
  EXPECT_EQ(EventsOf("r"), (Strings{"FixedUpdate", "Update", "Routine", "Ping", "LateUpdate", "EndOfFrame"}));
}

TEST_F(CoreTest, FixedStepsComeFromAnAccumulatorOfScaledTime) {
  MakeRecorder("r");
  Step(1, 0.0f);  // Start, without filling the accumulator
  auto fixedCount = [] {
    int n = 0;
    // The comparison adds 1 or 0.
    for (const auto& e : EventsOf("r")) n += e == "FixedUpdate";
    return n;
  };
  core_test::ClearEvents();
  Step(1, 0.05f);  // 2.5 steps: 2 now, the half carries over
  EXPECT_EQ(fixedCount(), 2);
  core_test::ClearEvents();
  Step(1, 0.01f);  // 0.5 + 0.5 = one more
  EXPECT_EQ(fixedCount(), 1);
  Time::SetTimeScale(0.0f);
  core_test::ClearEvents();
  // At normal speed these 0.25 s would hold about twelve fixed steps.
  Step(5, 0.05f);
  EXPECT_EQ(fixedCount(), 0) << "a time scale of 0 pauses the fixed step";
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.05f);
}

}  // namespace

// Adds one Recorder to its own object during its first Update, which changes the component list
// while the frame is running. The spawned flag keeps later frames from adding more.
class Spawner : public Recorder {
  ENGINE_OBJECT(Spawner)

 public:
  void Update() override {
    Recorder::Update();
    if (spawned) return;
    spawned = true;
    auto* r = gameObject()->AddComponent<Recorder>();
    // AddComponent has already run Awake and OnEnable under the default label, so only later
    // callbacks are logged as "new".
    r->label = "new";
  }
  bool spawned = false;
};

namespace {

TEST_F(CoreTest, ComponentAddedDuringUpdateStartsAndUpdatesFromTheNextFrame) {
  GameObject* o = GameObject::Create("o");
  o->AddComponent<Spawner>()->label = "s";
  Step(1, 0.001f);  // s starts and updates, adding "new"
  EXPECT_TRUE(EventsOf("new").empty()) << "no Start or Update in the frame it joined";
  core_test::ClearEvents();
  // The two frames total 0.002 s, less than one fixed step, so no FixedUpdate appears in the
  // expected list.
  Step(1, 0.001f);
  EXPECT_EQ(EventsOf("new"), (Strings{"Start", "Update", "LateUpdate"}));
}

}  // namespace
