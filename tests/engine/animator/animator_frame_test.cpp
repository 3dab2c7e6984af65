// The animator in the engine frame: the system's list rules, and no heap
// allocation per frame once animators are running.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/animator/animator_system.h"
#include "engine/core/field_codec.h"
#include "tests/engine/animator/animator_fixture.h"

namespace {
// The count covers the whole process, so a test must compare two readings and not rely on the
// value itself.
std::atomic<long> gAllocations{0};
}

// Counts every allocation of this test program; behaviour is unchanged.
void* operator new(std::size_t n) {
  // Relaxed order is enough, because the counter is a plain tally and no other data is published
  // through it.
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like a failure here, so a request for zero bytes
  // asks for one.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Both forms of delete are replaced along with new, because memory from malloc has to go back
// through free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;
using animator_test::AnimatorTest;

namespace {

/// An event receiver that allocates nothing.
class Ticker : public Component {
  ENGINE_OBJECT(Ticker)

 public:
  static void Reflect(TypeBuilder<Ticker>& t) { t.Method("Tick", &Ticker::Tick).Method("Enable", &Ticker::Enable); }
  void Tick() { ++ticks; }
  /// Enables the animator of another object (set by the test) from an event.
  void Enable() {
    // The reference stays unset unless a test fills it, so the event does nothing on other props.
    if (Animator* a = other.Get()) a->SetEnabled(true);
  }
  int ticks = 0;
  Ref<Animator> other;
};

class FrameTest : public AnimatorTest {
 protected:
  void SetUp() override {
    AnimatorTest::SetUp();
    TypeRegistry::Register<Ticker>();
    // The curves cover scale, rotation, a child's position and a child's active flag, and two
    // events call Tick, so the allocation test exercises each of these kinds of output.
    WriteAsset("anim/wave", R"({"type": "AnimationClip", "length": 0.5,
      "curves": [{"property": "localScale.x", "interpolation": "smooth", "keys": [[0, 1], [0.25, 1.2], [0.5, 1]]},
                 {"property": "localEulerAngles.z", "keys": [[0, 0], [0.5, 90]]},
                 {"path": "Glow", "property": "localPosition.y", "keys": [[0, 0], [0.5, 1]]},
                 {"path": "Glow", "property": "active", "interpolation": "constant", "keys": [[0, 1], [0.4, 0]]}],
      "events": [{"time": 0.1, "function": "Tick"}, {"time": 0.3, "function": "Tick"}]})");
    WriteAsset("anim/flip", R"({"type": "AnimationClip", "length": 0.3,
      "curves": [{"property": "localScale.x", "keys": [[0, 1], [0.3, 2]]}]})");
    // Tap starts a 0.1 s cross-fade from Wave to Flip. The way back has an exit time and no
    // condition, so one trigger gives a full round trip without further input.
    WriteAsset("anim/prop", R"({"type": "AnimatorController",
      "parameters": [{"name": "Tap", "type": "Trigger"}],
      "states": [{"name": "Wave", "clip": "anim/wave", "loop": true}, {"name": "Flip", "clip": "anim/flip"}],
      "transitions": [{"from": "Wave", "to": "Flip", "duration": 0.1, "conditions": [{"parameter": "Tap"}]},
                      {"from": "Flip", "to": "Wave", "hasExitTime": true, "duration": 0.1}]})");
  }
  Animator* MakeProp(const std::string& name) {
    GameObject* o = GameObject::Create(name);
    GameObject* glow = GameObject::Create("Glow");
    // The child is in place before the controller is set, so the curves with the path Glow have a
    // target from the start.
    glow->transform().SetParent(&o->transform(), false);
    o->AddComponent<Ticker>();
    auto* a = o->AddComponent<Animator>();
    a->SetController(LoadAsset<AnimatorController>("anim/prop"));
    return a;
  }
};

TEST_F(FrameTest, SteadyFramesOfRunningAnimatorsAllocateNothing) {
  std::vector<Animator*> animators;
  for (int i = 0; i < 50; ++i) animators.push_back(MakeProp("prop" + std::to_string(i)));
  const int tap = Animator::StringToHash("Tap");
  // Warm up through every path once: loops, events, a cross-fade out and back.
  for (int frame = 0; frame < 120; ++frame) {
    // A trigger every 40 frames leaves about 0.67 s, enough for the 0.3 s Flip and its fades, so
    // each round trip is over before the next. The 120 warm-up frames hold three triggers, at 0,
    // 40 and 80.
    if (frame % 40 == 0)
      for (Animator* a : animators) a->SetTrigger(tap);
    Step(1, 1.0f / 60.0f);
  }
  // The reading is taken after the warm-up, so memory claimed on first use does not count. The 240
  // measured frames repeat the same pattern with six triggers.
  const long before = gAllocations.load();
  for (int frame = 0; frame < 240; ++frame) {
    if (frame % 40 == 0)
      for (Animator* a : animators) a->SetTrigger(tap);
    Step(1, 1.0f / 60.0f);
  }
  EXPECT_EQ(gAllocations.load() - before, 0) << "allocations in 240 steady frames of 50 animators";
  // Zero allocations would prove nothing if the animators stood still; the ticks show that the
  // clips and their events really ran.
  EXPECT_GT(animators[0]->GetComponent<Ticker>()->ticks, 10);
}

TEST_F(FrameTest, AnimatorEnabledDuringThePassRunsFromTheNextFrame) {
  Animator* first = MakeProp("first");
  Animator* second = MakeProp("second");
  second->SetEnabled(false);
  first->GetComponent<Ticker>()->other = Ref<Animator>(second);
  auto clip = std::make_unique<AnimationClip>();
  clip->SetLength(1.0f);
  clip->AddEvent(0.05f, "Enable");
  auto c = std::make_unique<AnimatorController>();
  c->AddState("S", static_cast<AnimationClip*>(AssetDatabase::Add("enabler", std::move(clip))));
  c->Rebuild();
  first->SetController(static_cast<AnimatorController*>(AssetDatabase::Add("enablerctrl", std::move(c))));

  // One frame of 0.1 s passes the event at 0.05, so second is enabled while the system is still
  // working through its animators. It must not be advanced in that same pass.
  Step(1, 0.1f);
  EXPECT_TRUE(second->isActiveAndEnabled());
  EXPECT_FLOAT_EQ(second->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f) << "joined during the pass: waits";
  Step(1, 0.1f);
  // Its first frame adds 0.1 s of the 0.5 s Wave clip, which is 0.2 in normalized time.
  EXPECT_NEAR(second->GetCurrentAnimatorStateInfo().normalizedTime, 0.2f, 1e-4f);
}

TEST_F(FrameTest, SystemListsEnabledAnimatorsOnly) {
  AnimatorSystem* system = AnimatorSystem::Current();
  ASSERT_NE(system, nullptr);
  Animator* a = MakeProp("a");
  Animator* b = MakeProp("b");
  EXPECT_EQ(system->Count(), 2u);
  a->SetEnabled(false);
  // One animator leaves the list through its own flag and the other through its inactive object;
  // both ways must remove it.
  b->gameObject()->SetActive(false);
  EXPECT_EQ(system->Count(), 0u);
  b->gameObject()->SetActive(true);
  Object::Destroy(b->gameObject());
  // Destroy takes effect at the end of the frame, so a frame must run before the count can drop.
  Step();
  EXPECT_EQ(system->Count(), 0u);
}

TEST_F(FrameTest, AnimationDrivenDeactivationOfItsOwnObjectStopsIt) {
  auto clip = std::make_unique<AnimationClip>();
  clip->AddCurve("", "active", {{0.0f, 1.0f}, {0.25f, 0.0f}}, ClipInterpolation::Constant);
  clip->AddCurve("", "localPosition.x", {{0.0f, 0.0f}, {1.0f, 1.0f}});
  auto c = std::make_unique<AnimatorController>();
  c->AddState("S", static_cast<AnimationClip*>(AssetDatabase::Add("hide", std::move(clip))));
  c->Rebuild();
  GameObject* o = nullptr;
  MakeAnimated("o", static_cast<AnimatorController*>(AssetDatabase::Add("hidectrl", std::move(c))), &o);
  // Two frames reach 0.2 s, before the key at 0.25, and a constant curve keeps the value 1 until
  // then. The third frame reaches 0.3 s and writes 0, which switches off the object that carries
  // the animator.
  Step(2, 0.1f);
  EXPECT_TRUE(o->activeSelf());
  Step(1, 0.1f);
  EXPECT_FALSE(o->activeSelf());
  // The position is read after the deactivation, so the check does not depend on whether the last
  // frame still wrote it, only on it staying put.
  const float x = o->transform().localPosition().x;
  Step(3, 0.1f);
  EXPECT_FLOAT_EQ(o->transform().localPosition().x, x) << "an inactive object's animator does not run";
}

}  // namespace
