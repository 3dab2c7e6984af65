// Clip and controller files, curve evaluation, and the property bindings.
#include <gtest/gtest.h>

#include "tests/engine/animator/animator_fixture.h"

using namespace engine;
using animator_test::AnimatorTest;

namespace {

// Follows animation data from JSON text or in-memory keys to the values an object ends up with.
// The curve test evaluates hand-built keys; the file tests write an asset, load it, then compare
// both the parsed data and the logged messages, so the wording and indices of those messages are
// part of what is checked. The last test registers its own component types and drives property
// bindings on a live object.
constexpr float kEps = 1e-4f;

// --- Curves ----------------------------------------------------------------------------

ClipCurve Curve(ClipInterpolation interpolation, std::vector<ClipKey> keys) {
  ClipCurve c;
  c.interpolation = interpolation;
  c.keys = std::move(keys);
  // Runs once the keys are in place, since a caller may hand them over out of order, as the linear
  // case does.
  c.Prepare();
  return c;
}

TEST(ClipCurveTest, InterpolationsBetweenAndOutsideTheKeys) {
  using I = ClipInterpolation;
  const ClipCurve linear = Curve(I::Linear, {{1.0f, 10.0f}, {0.0f, 0.0f}, {2.0f, 10.0f}});  // unsorted on purpose
  const ClipCurve smooth = Curve(I::Smooth, {{0.0f, 0.0f}, {1.0f, 1.0f}});
  const ClipCurve constant = Curve(I::Constant, {{0.0f, 3.0f}, {0.5f, 4.0f}});
  // Hermite: value 0 -> 1 over 1 s leaving with slope 2 and arriving with slope 0.
  const ClipCurve tangents = Curve(I::Linear, {{0.0f, 0.0f, 0.0f, 2.0f, true}, {1.0f, 1.0f, 0.0f, 0.0f, true}});
  struct Case {
    const ClipCurve* curve;
    float time, value;
  };
  // Times outside the keys take the nearest end value. Smooth at 0.25 gives 3 * 0.0625 - 2 *
  // 0.015625 = 0.15625. A constant curve switches exactly on the key, so 0.5 already reads 4. The
  // tangent curve at 0.5 gives 0.5 from the values plus 2 * 0.125 from the leaving slope, 0.75.
  const Case cases[] = {
      {&linear, -1.0f, 0.0f},   {&linear, 0.5f, 5.0f},    {&linear, 1.0f, 10.0f},
      {&linear, 1.5f, 10.0f},   {&linear, 9.0f, 10.0f},
      {&smooth, 0.25f, 0.15625f}, {&smooth, 0.5f, 0.5f},  {&smooth, 1.0f, 1.0f},
      {&constant, 0.49f, 3.0f}, {&constant, 0.5f, 4.0f},  {&constant, 2.0f, 4.0f},
      {&tangents, 0.5f, 0.75f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.time), c.value, kEps) << "at " << c.time;
  // A curve without keys evaluates to zero instead of reading a missing key.
  EXPECT_EQ(ClipCurve{}.Evaluate(1.0f), 0.0f);
}

// --- Files ---------------------------------------------------------------------------------

TEST_F(AnimatorTest, ClipFileReadsKeysInBothFormsAndTakesItsLengthFromTheLastKeyOrEvent) {
  // The three keys use the short array, the object form and the array with both tangents. The last
  // key is at 0.75 and the event at 1.25, so the expected length can only come from the event.
  WriteAsset("anim/forms", R"({"type": "AnimationClip",
    "curves": [{"path": "A/B", "property": "localEulerAngles.z", "interpolation": "smooth",
                "keys": [[0, 0], {"time": 0.5, "value": 90, "inTangent": 0}, [0.75, 45, 1, 2]]}],
    "events": [{"time": 1.25, "function": "Done", "argument": true}]})");
  auto* clip = LoadAsset<AnimationClip>("anim/forms");
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->length(), 1.25f);
  ASSERT_EQ(clip->curves().size(), 1u);
  const ClipCurve& c = clip->curves()[0];
  EXPECT_EQ(c.path, "A/B");
  EXPECT_EQ(c.interpolation, ClipInterpolation::Smooth);
  ASSERT_EQ(c.keys.size(), 3u);
  // Giving just one of the two tangents is enough to mark the key as having them.
  EXPECT_TRUE(c.keys[1].hasTangents);
  EXPECT_FLOAT_EQ(c.keys[2].inTangent, 1.0f);
  EXPECT_FLOAT_EQ(c.keys[2].outTangent, 2.0f);
  ASSERT_EQ(clip->events().size(), 1u);
  EXPECT_EQ(clip->events()[0].argument.value, MethodArg(true));
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "forms"), 0);
}

TEST_F(AnimatorTest, BrokenClipEntriesAreReportedAndMadeHarmless) {
  // Each entry has its own defect: an unknown property, an empty key list, a key without a value,
  // an event beyond the one-second length, and an event without a function.
  WriteAsset("anim/broken", R"({"type": "AnimationClip", "length": 1,
    "curves": [{"property": "colour.q", "keys": [[0, 1]]},
               {"property": "localScale.x", "keys": []},
               {"property": "localScale.y", "keys": [[0]]}],
    "events": [{"time": 3, "function": "Late"}, {"time": 0.5}]})");
  auto* clip = LoadAsset<AnimationClip>("anim/broken");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(log().Count("AnimationClip \"broken\": curve 0 animates the unknown property \"colour.q\"; it is ignored"), 1);
  EXPECT_EQ(log().Count("AnimationClip \"broken\": curve 1 has no keys; it is ignored"), 1);
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "a key is [time, value]"), 1);
  EXPECT_EQ(log().Count("AnimationClip \"broken\": event \"Late\" lies outside the clip; moved to its edge"), 1);
  EXPECT_EQ(log().Count("AnimationClip \"broken\": an event has no function name; it is ignored"), 1);
  // The nameless event stays in the list. It was written second but has the earlier time, 0.5, so
  // index 1 is "Late", moved from 3 to the clip's end at 1.
  ASSERT_EQ(clip->events().size(), 2u);
  EXPECT_FLOAT_EQ(clip->events()[1].time, 1.0f);

  // Playing it is safe: the broken curves and the nameless event do nothing.
  auto c = std::make_unique<AnimatorController>();
  c->AddState("S", clip, true);
  // States added in code need this call before the controller is used.
  c->Rebuild();
  GameObject* o = nullptr;
  Animator* a = MakeAnimated("o", static_cast<AnimatorController*>(AssetDatabase::Add("bc", std::move(c))), &o);
  // Two and a half loops of the one-second clip, so playback passes both event times more than
  // once.
  a->Advance(2.5f);
  EXPECT_EQ(o->transform().localScale().x, 1.0f);
}

TEST_F(AnimatorTest, ControllerFileResolvesNamesAndRefusesBrokenTransitions) {
  // Transitions 0 and 1 are sound, and each later one has a single defect. Transition 3 has an
  // exit time, for example, so its unknown source state is the only reason to refuse it.
  WriteAsset("anim/c", R"({"type": "AnimatorController",
    "parameters": [{"name": "Go", "type": "Trigger", "default": true}, {"name": "Open", "type": "Bool", "default": true},
                   {"name": "Count", "type": "Int", "default": 2.6}],
    "defaultState": "Nowhere",
    "states": [{"name": "A", "clip": {"type": "AnimationClip", "length": 2}}, {"name": "B", "loop": true, "speed": 2}],
    "transitions": [
      {"from": "A", "to": "B", "conditions": [{"parameter": "Go"}]},
      {"from": "Any State", "to": "A", "conditions": [{"parameter": "Open", "mode": "IfNot"}]},
      {"from": "A", "to": "C", "conditions": [{"parameter": "Go"}]},
      {"from": "Q", "to": "A", "hasExitTime": true},
      {"from": "A", "to": "B", "conditions": [{"parameter": "Missing"}]},
      {"from": "A", "to": "B", "conditions": [{"parameter": "Open", "mode": "Greater"}]},
      {"from": "B", "to": "A"}]})");
  auto* c = LoadAsset<AnimatorController>("anim/c");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(log().Count("AnimatorController \"c\": the default state \"Nowhere\" does not exist; using \"A\""), 1);
  EXPECT_EQ(c->defaultStateIndex(), 0);
  ASSERT_EQ(c->states().size(), 2u);
  ASSERT_NE(c->states()[0].clip, nullptr) << "an inline clip";
  EXPECT_FLOAT_EQ(c->states()[0].clip->length(), 2.0f);
  EXPECT_EQ(c->states()[1].nameHash, Animator::StringToHash("B"));
  EXPECT_FLOAT_EQ(c->parameters()[0].defaultValue.value, 0.0f) << "a trigger starts unset";
  // 2.6 becomes 3, so the default is rounded; truncation would give 2.
  EXPECT_FLOAT_EQ(c->parameters()[2].defaultValue.value, 3.0f) << "an int default is whole";

  const auto& t = c->transitions();
  // Refused transitions keep their place, so the indices in the messages match the order in the
  // file.
  ASSERT_EQ(t.size(), 7u);
  EXPECT_TRUE(t[0].valid);
  EXPECT_TRUE(t[1].valid);
  // "Any State" is not a real state; its transitions carry -1 as their source and are listed
  // separately.
  EXPECT_EQ(t[1].fromIndex, -1);
  EXPECT_EQ(c->AnyStateTransitions(), std::vector<int>{1});
  // Four transitions name A as their source, but only the valid one is listed for it.
  EXPECT_EQ(c->TransitionsFrom(0), std::vector<int>{0});
  for (size_t i = 2; i < t.size(); ++i) EXPECT_FALSE(t[i].valid) << "transition " << i;
  EXPECT_EQ(log().Count("AnimatorController \"c\": transition 2 goes to the unknown state \"C\"; it is ignored"), 1);
  EXPECT_EQ(log().Count("AnimatorController \"c\": transition 3 leaves the unknown state \"Q\"; it is ignored"), 1);
  EXPECT_EQ(log().Count("AnimatorController \"c\": transition 4 tests the unknown parameter \"Missing\"; it is ignored"), 1);
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "transition 5 tests \"Open\" with a mode its type does not have"), 1);
  EXPECT_EQ(log().Count("AnimatorController \"c\": transition 6 has neither conditions nor an exit time; it is ignored"), 1);
}

TEST_F(AnimatorTest, AnimatorFromASceneFileTakesItsFields) {
  WriteAsset("anim/spin", R"({"type": "AnimationClip", "curves": [{"property": "localEulerAngles.y", "keys": [[0, 0], [1, 360]]}]})");
  WriteAsset("anim/spinner", R"({"type": "AnimatorController", "states": [{"name": "Spin", "clip": "anim/spin", "loop": true}]})");
  WriteAsset("scenes/s", R"({"objects": [{"name": "Mill", "components": [
    {"type": "Animator", "controller": "anim/spinner", "speed": 0.5, "updateMode": "UnscaledTime", "keepStateOnDisable": false}]}]})");
  ASSERT_TRUE(SceneManager::LoadSceneNow("s"));
  GameObject* mill = GameObject::Find("Mill");
  auto* a = mill->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  EXPECT_FLOAT_EQ(a->speed(), 0.5f);
  EXPECT_EQ(a->updateMode(), AnimatorUpdateMode::UnscaledTime);
  EXPECT_FALSE(a->keepStateOnDisable());
  Step(1, 0.25f);
  // A step of 0.25 s at speed 0.5 advances the clip by 0.125 s, and 0.125 * 360 = 45. This also
  // shows that interpolation defaults to linear, as smooth would give about 15.5.
  EXPECT_NEAR(mill->transform().localEulerAngles().y, 45.0f, 1e-3f);
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "Load error"), 0);
}

// --- Properties ----------------------------------------------------------------------------

class Lamp : public Component {
  ENGINE_OBJECT(Lamp)

 public:
  // Nothing is reflected, so the binding to glow rests entirely on the accessors the test
  // registers.
  static void Reflect(TypeBuilder<Lamp>&) {}
  float glow = 0.0f;
};

class BlinkingLamp : public Lamp {
  ENGINE_OBJECT(BlinkingLamp)

 public:
  // Naming the base is what links this type to Lamp, so that a property registered for Lamp can be
  // found through the subclass.
  static void Reflect(TypeBuilder<BlinkingLamp>& t) { t.Base<Lamp>(); }
};

TEST_F(AnimatorTest, PropertyPathsResolveOnTheObjectItsComponentsAndTheirSubclasses) {
  TypeRegistry::Register<Lamp>();
  TypeRegistry::Register<BlinkingLamp>();
  // The accessors cast without a check, which relies on being called only with a Lamp or a class
  // derived from it.
  AnimatedPropertyRegistry::RegisterComponentProperty(
      Lamp::StaticType(), "glow", [](const Object& o) { return static_cast<const Lamp&>(o).glow; },
      [](Object& o, float v) { static_cast<Lamp&>(o).glow = v; });

  GameObject* o = GameObject::Create("o");
  auto* lamp = o->AddComponent<BlinkingLamp>();
  struct Case {
    const char* path;
    bool resolves;
  };
  // "Lamp.glow" must resolve although the object carries only the subclass, and
  // "BlinkingLamp.glow" although only the base registered it.
  const Case cases[] = {
      {"localPosition.x", true}, {"localScale.z", true},  {"localEulerAngles.x", true}, {"active", true},
      {"Lamp.glow", true},       {"BlinkingLamp.glow", true},  // registered on the base class
      {"BlinkingLamp.enabled", true},                            // every component class
      {"Animator.enabled", false},                               // no such component on the object
      {"Lamp.dim", false},       {"localScale.w", false},   {"", false}, {"NoClass.glow", false},
  };
  for (const Case& c : cases) {
    AnimatedProperty p;
    EXPECT_EQ(AnimatedPropertyRegistry::Resolve(*o, c.path, p), c.resolves) << c.path;
    // A failed lookup must also leave the property unbound, so callers can test either the result
    // or the binding.
    EXPECT_EQ(p.IsBound(), c.resolves) << c.path;
  }

  AnimatedProperty glow, enabled, euler, active;
  ASSERT_TRUE(AnimatedPropertyRegistry::Resolve(*o, "BlinkingLamp.glow", glow));
  ASSERT_TRUE(AnimatedPropertyRegistry::Resolve(*o, "BlinkingLamp.enabled", enabled));
  ASSERT_TRUE(AnimatedPropertyRegistry::Resolve(*o, "localEulerAngles.x", euler));
  ASSERT_TRUE(AnimatedPropertyRegistry::Resolve(*o, "active", active));
  // The setter takes the object to write to, so the target is fetched from the binding at each
  // use.
  glow.set(*glow.Target(), 0.75f);
  EXPECT_FLOAT_EQ(lamp->glow, 0.75f);
  enabled.set(*enabled.Target(), 0.0f);
  EXPECT_FALSE(lamp->enabled());
  o->transform().SetLocalEulerAngles({10, 20, 30});
  euler.set(*euler.Target(), 45.0f);
  // The comparison is exact, so the untouched angles may not pick up rounding error from a
  // conversion to a rotation and back.
  EXPECT_EQ(o->transform().localEulerAngles(), Vector3(45, 20, 30)) << "the other axes stay exactly";
  // Switches are driven by floats: 0.4 counts as off although it is not zero, and it reads back as
  // 0 rather than 0.4.
  active.set(*active.Target(), 0.4f);
  EXPECT_FALSE(o->activeSelf());
  EXPECT_FLOAT_EQ(active.get(*active.Target()), 0.0f);

  Object::DestroyImmediate(lamp);
  // Whoever keeps a binding must check its target for null before each use, because the component
  // can be destroyed in between.
  EXPECT_EQ(glow.Target(), nullptr) << "a binding to a removed component reads as gone";
}

}  // namespace
