// Transitions: triggers, conditions on parameters, exit times, "Any State",
// cross-fades, and the parameters' own rules.
#include <gtest/gtest.h>

#include "tests/engine/animator/animator_fixture.h"

using namespace engine;
using animator_test::AnimatorTest;

namespace {

// Drives animators by hand with Advance and checks which state they end in, how far it has played
// and what it wrote to the object's transform. Setting a parameter only records a value; the state
// changes inside the next Advance, so the tests set parameters first, advance, then read the state
// back. One fixture loads a two-state controller from JSON, the other builds a one-condition
// controller in code, and the remaining tests assemble their own. Controllers built in code need
// Rebuild after their last state and transition and before an animator uses them. Expected values
// follow from clip lengths: normalized time is seconds played over length.
constexpr float kEps = 1e-4f;

class TransitionTest : public AnimatorTest {
 protected:
  // A button-like machine: Idle (looping, 1 s) -> Pressed on "PointerDown";
  // Pressed (holding, 0.5 s) -> Idle at its end.
  void SetUp() override {
    AnimatorTest::SetUp();
    // The clip lengths differ on purpose: 0.1 s reads as 0.1 in Idle but as 0.2 in Pressed, so the
    // normalized time also tells which clip was used. They drive different properties too,
    // position in Idle and scale in Pressed.
    WriteAsset("anim/idle", R"({"type": "AnimationClip", "length": 1,
      "curves": [{"property": "localPosition.x", "keys": [[0, 0], [1, 1]]}]})");
    WriteAsset("anim/pressed", R"({"type": "AnimationClip", "length": 0.5,
      "curves": [{"property": "localScale.x", "keys": [[0, 1], [0.5, 0.5]]}]})");
    // The way back to Idle needs both the end of Pressed and Held being false. Held starts false,
    // so a test that never sets it returns as soon as the 0.5 s are over.
    WriteAsset("anim/button", R"({"type": "AnimatorController",
      "parameters": [{"name": "PointerDown", "type": "Trigger"},
                     {"name": "Held", "type": "Bool"},
                     {"name": "Level", "type": "Int", "default": 2},
                     {"name": "Wind", "type": "Float", "default": 0.5}],
      "defaultState": "Idle",
      "states": [{"name": "Idle", "clip": "anim/idle", "loop": true},
                 {"name": "Pressed", "clip": "anim/pressed"}],
      "transitions": [
        {"from": "Idle", "to": "Pressed", "conditions": [{"parameter": "PointerDown"}]},
        {"from": "Pressed", "to": "Idle", "hasExitTime": true, "exitTime": 1,
         "conditions": [{"parameter": "Held", "mode": "IfNot"}]}]})");
    // The controller loads after the clips it names have been written.
    controller = LoadAsset<AnimatorController>("anim/button");
    ASSERT_NE(controller, nullptr);
    animator = MakeAnimated("button", controller, &object);
  }
  bool In(const char* state) const { return animator->GetCurrentAnimatorStateInfo().IsName(state); }
  float Normalized() const { return animator->GetCurrentAnimatorStateInfo().normalizedTime; }

  AnimatorController* controller = nullptr;
  Animator* animator = nullptr;
  GameObject* object = nullptr;
};

// Pressed gets the full 0.1 s, which is 0.1 / 0.5 = 0.2 of its clip. The scale runs from 1 to 0.5,
// so it stands at 1 - 0.2 * 0.5 = 0.9.
TEST_F(TransitionTest, TriggerTakesItsTransitionAtTheNextAdvanceAndIsUsedUp) {
  animator->Advance(0.3f);
  animator->SetTrigger("PointerDown");
  // GetBool also reads a trigger: true while it waits, false once a transition has used it.
  EXPECT_TRUE(animator->GetBool("PointerDown"));
  EXPECT_TRUE(In("Idle")) << "the machine moves at the next advance";
  animator->Advance(0.1f);
  EXPECT_TRUE(In("Pressed"));
  EXPECT_NEAR(Normalized(), 0.2f, kEps) << "the new state played the whole advance";
  EXPECT_NEAR(object->transform().localScale().x, 0.9f, kEps);
  EXPECT_FALSE(animator->GetBool("PointerDown")) << "a transition uses its trigger up";
}

TEST_F(TransitionTest, ExitTimeHandsTheRestOfTheStepToTheNextState) {
  animator->SetTrigger("PointerDown");
  animator->Advance(0.25f);
  ASSERT_TRUE(In("Pressed"));
  // Were the rest of the step dropped at the exit, Idle would read 0 here instead of 0.25.
  animator->Advance(0.5f);  // 0.25 s to the end of Pressed, 0.25 s into Idle
  EXPECT_TRUE(In("Idle"));
  EXPECT_NEAR(Normalized(), 0.25f, kEps);
  EXPECT_NEAR(object->transform().localPosition().x, 0.25f, kEps);
}

TEST_F(TransitionTest, ExitTimeWithAConditionWaitsAtTheEndOfAHoldingState) {
  animator->SetBool("Held", true);
  animator->SetTrigger("PointerDown");
  animator->Advance(0.1f);
  // Two seconds run far past the 0.5 s clip. A state that does not loop stays at 1 and does not
  // count on, hence the exact comparison.
  animator->Advance(2.0f);
  EXPECT_TRUE(In("Pressed")) << "held: the exit time passed but the condition did not hold";
  EXPECT_FLOAT_EQ(Normalized(), 1.0f);
  animator->SetBool("Held", false);
  // The exit time was passed long ago, so the exit opens at the start of this step and Idle
  // receives all of it: 0.1 s of a 1 s clip.
  animator->Advance(0.1f);
  EXPECT_TRUE(In("Idle"));
  EXPECT_NEAR(Normalized(), 0.1f, kEps);
}

TEST_F(TransitionTest, UnusedTriggerStaysSetUntilUsedOrReset) {
  // Held keeps the machine in Pressed, so the second trigger can be watched waiting there.
  animator->SetBool("Held", true);
  animator->SetTrigger("PointerDown");
  animator->Advance(0.1f);  // to Pressed, trigger used
  animator->SetTrigger("PointerDown");
  animator->Advance(0.1f);
  EXPECT_TRUE(animator->GetBool("PointerDown")) << "no transition from Pressed uses it";
  animator->SetBool("Held", false);
  animator->Advance(1.0f);  // back to Idle; the waiting trigger fires at once
  // An advance of zero length still evaluates transitions, so the waiting trigger can act without
  // any time being played.
  animator->Advance(0.0f);
  EXPECT_TRUE(In("Pressed"));

  animator->SetBool("Held", false);
  // One second is twice the length of Pressed, so its end is reached wherever the clip stood, and
  // with Held false the machine goes back to Idle.
  animator->Advance(1.0f);
  ASSERT_TRUE(In("Idle"));
  animator->SetTrigger("PointerDown");
  animator->ResetTrigger("PointerDown");
  animator->Advance(0.1f);
  EXPECT_TRUE(In("Idle")) << "a reset trigger fires nothing";
}

TEST_F(TransitionTest, RunningBackwardsNeverTakesAnExitTime) {
  // The 0.5 s step below ends exactly at the end of Pressed. Without Held the machine could leave
  // for Idle there and the backward run would never be tried.
  animator->SetBool("Held", true);
  animator->SetTrigger("PointerDown");
  animator->Advance(0.5f);
  ASSERT_TRUE(In("Pressed"));
  animator->SetSpeed(-1.0f);
  animator->Play(0);
  animator->SetBool("Held", false);  // the exit is open, but only forwards
  // The two steps go back 1.25 s in a 0.5 s clip, so the time also has to stop at 0 and not turn
  // negative.
  animator->Advance(0.25f);
  animator->Advance(1.0f);
  EXPECT_TRUE(In("Pressed"));
  EXPECT_FLOAT_EQ(Normalized(), 0.0f);
}

TEST_F(TransitionTest, ParametersKeepTheirTypesAndDefaults) {
  EXPECT_EQ(animator->GetInteger("Level"), 2);
  EXPECT_FLOAT_EQ(animator->GetFloat("Wind"), 0.5f);
  animator->SetInteger("Level", -3);
  animator->SetFloat("Wind", 1.5f);
  EXPECT_EQ(animator->GetInteger("Level"), -3);
  EXPECT_FLOAT_EQ(animator->GetFloat("Wind"), 1.5f);

  animator->SetFloat("Level", 7.0f);  // wrong type: refused
  // The second refused call shows that the complaint is logged once, not per call; the value stays
  // at -3 through both.
  animator->SetFloat("Level", 8.0f);
  EXPECT_EQ(animator->GetInteger("Level"), -3);
  EXPECT_EQ(log().Count("Animator on 'button': parameter \"Level\" is of another type"), 1);
  animator->SetTrigger("Nope");
  // The hash finds the same unknown parameter as the name did, so the count must stay at one and
  // the line still shows the name.
  animator->SetTrigger(Animator::StringToHash("Nope"));
  EXPECT_EQ(log().Count("Animator on 'button': controller 'button' has no parameter \"Nope\""), 1)
      << "one line per unknown name, by name or by hash";
  // Reading an unknown parameter gives false instead of failing.
  EXPECT_FALSE(animator->GetBool("Nope"));
}

// --- Conditions, "Any State", cross-fades --------------------------------------------

class ConditionTest : public AnimatorTest {
 protected:
  // Builds a machine with states A and B and a single conditional transition between them, so
  // being in B after an advance means the condition held. Parameter "p" has the type under test.
  Animator* Make(AnimatorParameterType type, AnimatorConditionMode mode, float threshold) {
    auto c = std::make_unique<AnimatorController>();
    c->AddParameter("p", type);
    c->AddState("A", MakeScaleClip("clip_a", 1.0f), true);
    c->AddState("B", MakeScaleClip("clip_b", 1.0f), true);
    AnimatorTransition& t = c->AddTransition("A", "B");
    AnimatorCondition cond;
    cond.parameter = "p";
    cond.mode = mode;
    cond.threshold = threshold;
    t.conditions.push_back(cond);
    // Rebuild comes after the condition is in place and before the controller is handed over; the
    // asset database then owns it and the animator gets a plain pointer.
    c->Rebuild();
    auto* controller = static_cast<AnimatorController*>(AssetDatabase::Add("cond", std::move(c)));
    return MakeAnimated("o", controller);
  }
};

TEST_F(ConditionTest, EachModeComparesItsParameterWithTheThreshold) {
  using M = AnimatorConditionMode;
  using T = AnimatorParameterType;
  // The value is a float for all three types: it is cast for Int and compared with 0 for Bool.
  struct Case {
    T type;
    M mode;
    float threshold;
    float value;
    bool taken;
  };
  // Most modes get one value that passes and one that just fails. Greater and Less fail on the
  // threshold itself, so they are strict: 3 is neither greater nor less than 3. If and IfNot look
  // only at the Bool, and their threshold is a filler 0.
  const Case cases[] = {
      {T::Bool, M::If, 0, 1, true},        {T::Bool, M::If, 0, 0, false},
      {T::Bool, M::IfNot, 0, 0, true},     {T::Bool, M::IfNot, 0, 1, false},
      {T::Int, M::Equals, 3, 3, true},     {T::Int, M::Equals, 3, 4, false},
      {T::Int, M::NotEqual, 3, 4, true},   {T::Int, M::NotEqual, 3, 3, false},
      {T::Int, M::Greater, 3, 4, true},    {T::Int, M::Greater, 3, 3, false},
      {T::Int, M::Less, 3, 2, true},       {T::Int, M::Less, 3, 3, false},
      {T::Float, M::Greater, 0.5f, 0.6f, true}, {T::Float, M::Greater, 0.5f, 0.5f, false},
      {T::Float, M::Less, 0.5f, 0.4f, true},    {T::Float, M::Less, 0.5f, 0.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " mode " << static_cast<int>(c.mode)
                                    << " threshold " << c.threshold << " value " << c.value);
    Animator* a = Make(c.type, c.mode, c.threshold);
    if (c.type == T::Bool) a->SetBool("p", c.value != 0.0f);
    else if (c.type == T::Int) a->SetInteger("p", static_cast<int>(c.value));
    else a->SetFloat("p", c.value);
    a->Advance(0.1f);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().IsName("B"), c.taken);
    // The animator is gone before the next pass registers another controller under the same name.
    Object::DestroyImmediate(a->gameObject());
  }
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateButNotIntoItselfUnlessAllowed) {
  auto c = std::make_unique<AnimatorController>();
  c->AddParameter("Hit", AnimatorParameterType::Trigger);
  c->AddParameter("Again", AnimatorParameterType::Trigger);
  c->AddState("Idle", MakeScaleClip("idle", 1.0f), true);
  c->AddState("Hit", MakeScaleClip("hit", 1.0f));
  // Both transitions lead to Hit from any state and differ in their trigger and in
  // canTransitionToSelf, so the two triggers show the two rules side by side. The parameter "Hit"
  // and the state "Hit" may share a name.
  AnimatorTransition& t = c->AddTransition(AnimatorTransition::kAnyState, "Hit");
  t.conditions.push_back({});
  t.conditions.back().parameter = "Hit";
  AnimatorTransition& again = c->AddTransition(AnimatorTransition::kAnyState, "Hit");
  again.conditions.push_back({});
  again.conditions.back().parameter = "Again";
  again.canTransitionToSelf = true;
  c->Rebuild();
  auto* controller = static_cast<AnimatorController*>(AssetDatabase::Add("any", std::move(c)));
  Animator* a = MakeAnimated("o", controller);

  a->SetTrigger("Hit");
  a->Advance(0.5f);
  ASSERT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Hit"));
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, kEps);
  a->SetTrigger("Hit");
  a->Advance(0.25f);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.75f, kEps) << "not into itself";
  EXPECT_TRUE(a->GetBool("Hit")) << "and its trigger waits";
  // Drops the trigger that is still waiting, so that Again is the only one set for the last step.
  a->ResetTrigger("Hit");
  a->SetTrigger("Again");
  // Playing on would bring the state from 0.75 to 1.0; 0.25 proves that it began again and then
  // played the whole step.
  a->Advance(0.25f);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f, kEps) << "restarted itself";
}

TEST_F(AnimatorTest, CrossFadeBlendsFromTheOldStateToTheNewOverItsDuration) {
  auto c = std::make_unique<AnimatorController>();
  // Constant curves make the pose depend on the blend weight alone, not on how far either clip has
  // played.
  auto at = [](float v) { return std::vector<ClipKey>{{0.0f, v}, {1.0f, v}}; };
  auto a0 = std::make_unique<AnimationClip>();
  a0->AddCurve("", "localPosition.x", at(0.0f));
  auto b0 = std::make_unique<AnimationClip>();
  b0->AddCurve("", "localPosition.x", at(10.0f));
  b0->AddCurve("", "localPosition.y", at(4.0f));  // only the new state animates y
  c->AddParameter("Go", AnimatorParameterType::Trigger);
  c->AddState("A", static_cast<AnimationClip*>(AssetDatabase::Add("a0", std::move(a0))), true);
  c->AddState("B", static_cast<AnimationClip*>(AssetDatabase::Add("b0", std::move(b0))), true);
  AnimatorTransition& t = c->AddTransition("A", "B");
  t.conditions.push_back({});
  t.conditions.back().parameter = "Go";
  t.duration = 0.4f;
  c->Rebuild();
  auto* controller = static_cast<AnimatorController*>(AssetDatabase::Add("fade", std::move(c)));
  GameObject* o = nullptr;
  Animator* a = MakeAnimated("o", controller, &o);
  // A does not animate y, so this 2 survives its playback and becomes the value from which the
  // fade of y starts.
  o->transform().SetLocalPosition({0, 2, 0});
  a->Advance(0.1f);

  a->SetTrigger("Go");
  // The fade is 0.1 / 0.4 = 0.25 done. x is 0 + 0.25 * (10 - 0) = 2.5 and y is 2 + 0.25 * (4 - 2)
  // = 2.5. The new state already counts as the current one while the fade runs.
  a->Advance(0.1f);
  EXPECT_TRUE(a->IsInTransition());
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("B"));
  EXPECT_NEAR(o->transform().localPosition().x, 2.5f, kEps);
  EXPECT_NEAR(o->transform().localPosition().y, 2.5f, kEps) << "from its value when the fade began";
  // This completes the 0.4, so B alone sets both values and the transition is over.
  a->Advance(0.3f);
  EXPECT_FALSE(a->IsInTransition());
  EXPECT_NEAR(o->transform().localPosition().x, 10.0f, kEps);
  EXPECT_NEAR(o->transform().localPosition().y, 4.0f, kEps);
}

TEST_F(AnimatorTest, ChainOfInstantStatesStopsAfterAFewStepsPerAdvance) {
  // A and B have no clip and leave each other at once: the machine must not spin.
  auto c = std::make_unique<AnimatorController>();
  c->AddState("A", nullptr);
  c->AddState("B", nullptr);
  // With no clip there is no length to wait for, so both exits are open as soon as their state is
  // entered.
  c->AddTransition("A", "B").hasExitTime = true;
  c->AddTransition("B", "A").hasExitTime = true;
  c->Rebuild();
  auto* controller = static_cast<AnimatorController*>(AssetDatabase::Add("pingpong", std::move(c)));
  Animator* a = MakeAnimated("o", controller);
  a->Advance(0.1f);
  a->Advance(0.1f);
  const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo();
  // Which of the two it stops in depends on the number of hops allowed in an advance, which this
  // test leaves open.
  EXPECT_TRUE(info.IsName("A") || info.IsName("B"));
  EXPECT_FLOAT_EQ(info.normalizedTime, 1.0f) << "an instant state reads as finished";
}

}  // namespace
