// Playing states: the panel pop-in and close, Play by name and hash 0,
// speed and direction, looping against holding, hashing and state info.
#include <gtest/gtest.h>

#include "tests/engine/animator/animator_fixture.h"

using namespace engine;
using animator_test::AnimatorTest;

namespace {

constexpr float kEps = 1e-4f;

// The tests act on a panel loaded from a scene file and run real engine frames. PopIn and Close
// are the two operations they combine; both go through the speed and Play.
class PanelTest : public AnimatorTest {
 protected:
  void SetUp() override {
    AnimatorTest::SetUp();
    WriteAsset("anim/panel_pop", R"({"type": "AnimationClip", "length": 0.5,
      "curves": [{"property": "localScale.x", "keys": [[0, 0], [0.5, 1]]},
                 {"property": "localScale.y", "keys": [[0, 0], [0.5, 1]]},
                 {"path": "Title", "property": "active", "interpolation": "constant", "keys": [[0, 0], [0.25, 1]]}]})");
    WriteAsset("anim/panel", R"({"type": "AnimatorController", "defaultState": "Idle",
      "states": [{"name": "Idle"}, {"name": "NoMoney", "clip": "anim/panel_pop"}]})");
    // The panel starts at scale zero, with its animator disabled and its title inactive, so any
    // visible change must come from the clip once PopIn has enabled the animator.
    WriteAsset("scenes/panels", R"({"objects": [
      {"name": "PanelWin", "scale": [0, 0, 1],
       "components": [{"type": "Animator", "enabled": false, "controller": "anim/panel"}],
       "children": [{"name": "Title", "active": false}]}]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("panels"));
    panel = GameObject::Find("PanelWin");
    ASSERT_NE(panel, nullptr);
    animator = panel->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    title = panel->transform().Find("Title")->gameObject();
  }
  float ScaleX() const { return panel->transform().localScale().x; }
  float Normalized() const { return animator->GetCurrentAnimatorStateInfo().normalizedTime; }
  // The speed is reset because Close leaves it at -1, and with that a state started at 0 would
  // just hold its first frame. Playing by name then restarts the clip even if NoMoney is still the
  // current state.
  void PopIn() {
    animator->SetEnabled(true);
    animator->SetSpeed(1.0f);
    animator->Play("NoMoney");
  }
  // Hash 0 keeps the current state and its time, so only the direction changes and the panel
  // shrinks from wherever it is.
  void Close() {
    animator->SetSpeed(-1.0f);
    animator->Play(0);
  }

  GameObject* panel = nullptr;
  GameObject* title = nullptr;
  Animator* animator = nullptr;
};

TEST_F(PanelTest, PanelPopsInToTheEndOfNoMoneyAndHoldsThere) {
  Step(3, 0.1f);
  EXPECT_EQ(ScaleX(), 0.0f) << "a disabled animator writes nothing";

  PopIn();
  // The clip lasts 0.5 s, so each 0.1 s frame adds 0.2 to the scale: one frame gives 0.2, three
  // give 0.6 and five give 1.
  Step(1, 0.1f);
  EXPECT_NEAR(ScaleX(), 0.2f, kEps);
  EXPECT_FALSE(title->activeSelf());
  Step(2, 0.1f);
  EXPECT_NEAR(ScaleX(), 0.6f, kEps);
  EXPECT_TRUE(title->activeSelf()) << "the active-flag curve switched the child on at 0.25 s";
  Step(2, 0.1f);
  EXPECT_NEAR(ScaleX(), 1.0f, kEps);
  Step(30, 0.1f);
  EXPECT_NEAR(ScaleX(), 1.0f, kEps);
  AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
  EXPECT_TRUE(info.IsName("NoMoney"));
  EXPECT_FLOAT_EQ(info.normalizedTime, 1.0f) << "a holding state does not count on past its end";
  EXPECT_FALSE(info.loop);
}

TEST_F(PanelTest, CloseRunsTheCurrentStateBackwardsFromItsEndAndHoldsTheFirstFrame) {
  PopIn();
  Step(50, 0.1f);  // open for seconds: closing must still start at the clip's end
  Close();
  EXPECT_FLOAT_EQ(Normalized(), 1.0f) << "Play(0) keeps the current time";
  Step(1, 0.1f);
  EXPECT_NEAR(ScaleX(), 0.8f, kEps);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("NoMoney"));
  // Four backward frames in all leave the clip at 0.1 s. That gives a scale of 0.2 and lies before
  // the title's key at 0.25 s, so the flag curve yields 0 again and hides the child.
  Step(3, 0.1f);
  EXPECT_NEAR(ScaleX(), 0.2f, kEps);
  EXPECT_FALSE(title->activeSelf());
  Step(1, 0.1f);
  EXPECT_NEAR(ScaleX(), 0.0f, kEps);
  Step(20, 0.1f);
  EXPECT_NEAR(ScaleX(), 0.0f, kEps);
  EXPECT_FLOAT_EQ(Normalized(), 0.0f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().speed, -1.0f);
}

TEST_F(PanelTest, CloseHalfwayThroughThePopInTurnsBackWhereItIs) {
  PopIn();
  Step(3, 0.1f);  // 0.3 s in
  Close();
  // From 0.3 s one frame goes back to 0.2 s, and 0.2 / 0.5 is 0.4. The five frames after that
  // would pass zero, where the state stops and holds.
  Step(1, 0.1f);
  EXPECT_NEAR(ScaleX(), 0.4f, kEps);
  Step(5, 0.1f);
  EXPECT_NEAR(ScaleX(), 0.0f, kEps);
}

TEST_F(PanelTest, ReopeningAClosedPanelPopsInAgainFromTheStart) {
  PopIn();
  Step(10, 0.1f);
  Close();
  Step(10, 0.1f);
  // The closed panel rests at time 0 with speed -1. Opening it again works only because PopIn sets
  // both the speed and the start anew.
  PopIn();
  EXPECT_FLOAT_EQ(Normalized(), 0.0f);
  Step(1, 0.1f);
  EXPECT_NEAR(ScaleX(), 0.2f, kEps);
}

TEST_F(PanelTest, PlayByNameRestartsEvenTheCurrentStateAndTakesAStartTime) {
  PopIn();
  Step(10, 0.1f);
  animator->Play("NoMoney");
  EXPECT_FLOAT_EQ(Normalized(), 0.0f) << "by name: from its start";
  // The third argument is normalized: 0.5 means half the clip, here 0.25 s. The -1 before it names
  // no particular layer.
  animator->Play("NoMoney", -1, 0.5f);
  EXPECT_FLOAT_EQ(Normalized(), 0.5f);
  animator->Play(0, -1, 0.25f);
  EXPECT_FLOAT_EQ(Normalized(), 0.25f) << "hash 0 with a time: the current state at that time";
  animator->Play(Animator::StringToHash("NoMoney"));
  EXPECT_FLOAT_EQ(Normalized(), 0.0f) << "by hash as by name";
}

TEST_F(PanelTest, DisablingFreezesThePoseAndEnablingGoesOnFromThere) {
  PopIn();
  Step(2, 0.1f);
  animator->SetEnabled(false);
  // The five frames while disabled leave no trace and are not caught up later: the scale stays at
  // 0.4 and the next enabled frame moves it to 0.6.
  Step(5, 0.1f);
  EXPECT_NEAR(ScaleX(), 0.4f, kEps);
  animator->SetEnabled(true);
  Step(1, 0.1f);
  EXPECT_NEAR(ScaleX(), 0.6f, kEps);
}

TEST_F(PanelTest, UnknownStateLogsOnceAndLeavesTheStateAlone) {
  PopIn();
  Step(2, 0.1f);
  animator->Play("Missing");
  animator->Play("Missing");
  EXPECT_EQ(log().Count("Animator on 'PanelWin': controller 'panel' has no state \"Missing\""), 1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("NoMoney"));
  // Two frames of 0.1 s in a 0.5 s clip make 0.4, so the failed calls moved neither the state nor
  // its time.
  EXPECT_NEAR(Normalized(), 0.4f, kEps);
  animator->Play("NoMoney", 3);
  EXPECT_EQ(log().CountContaining(LogLevel::Warning, "Play on layer 3 is ignored"), 1);
}

// --- Looping, holding, speed ---------------------------------------------------------

class LoopTest : public AnimatorTest {
 protected:
  // The clip is one second long and its scale runs from 0 to 1, so scale x shows the position
  // within the loop. The asset names are fixed, so a test that calls this more than once must
  // unload the assets in between.
  Animator* Make(bool loop, float stateSpeed = 1.0f) {
    auto controller = std::make_unique<AnimatorController>();
    controller->AddState("S", MakeScaleClip("clip_s", 1.0f), loop, stateSpeed);
    controller->Rebuild();
    auto* c = static_cast<AnimatorController*>(AssetDatabase::Add("ctrl", std::move(controller)));
    return MakeAnimated("o", c, &object);
  }
  float ScaleX() const { return object->transform().localScale().x; }
  GameObject* object = nullptr;
};

TEST_F(LoopTest, HoldingAndLoopingStatesPastTheirEndInBothDirections) {
  struct Case {
    bool loop;
    float speed;
    float advance;
    float scale;       // local scale x afterwards
    float normalized;  // state info afterwards
  };
  // A looping state keeps the whole loops in its normalized time and takes the pose from the
  // fraction: 1.25 shows scale 0.25. Going backwards, -0.25 lies a quarter before the end and
  // shows 0.75. Without looping, both values stop at 0 or 1.
  const Case cases[] = {
      {false, 1.0f, 1.25f, 1.0f, 1.0f},    // holds its last frame
      {true, 1.0f, 1.25f, 0.25f, 1.25f},   // wraps and counts the loops
      {true, 1.0f, 3.5f, 0.5f, 3.5f},
      {false, -1.0f, 0.25f, 0.0f, 0.0f},   // from its start backwards: holds the first frame
      {true, -1.0f, 0.25f, 0.75f, -0.25f}, // wraps backwards to the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loop " << c.loop << " speed " << c.speed << " advance " << c.advance);
    Animator* a = Make(c.loop);
    a->SetSpeed(c.speed);
    a->Play("S");
    a->Advance(c.advance);
    EXPECT_NEAR(ScaleX(), c.scale, kEps);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, c.normalized, kEps);
    // The object goes before the assets that its animator plays. It is destroyed at once because
    // no frame runs between the cases, and the next Make adds the same asset names again.
    Object::DestroyImmediate(object);
    AssetDatabase::UnloadAll();
  }
}

TEST_F(LoopTest, StateSpeedMultipliesTheAnimatorSpeed) {
  Animator* a = Make(false, 2.0f);
  a->SetSpeed(0.25f);
  a->Play("S");
  a->Advance(1.0f);
  EXPECT_NEAR(ScaleX(), 0.5f, kEps);
  // The reported speed is the product, 0.25 * 2 = 0.5, so one second covers half of the one-second
  // clip.
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().speed, 0.5f);
  a->SetSpeed(0.0f);
  a->Advance(1.0f);
  EXPECT_NEAR(ScaleX(), 0.5f, kEps) << "speed 0 pauses";
}

TEST_F(LoopTest, DefaultStateStartsWhenTheAnimatorIsFirstEnabled) {
  Animator* a = Make(true);
  // No Play and no frame has run yet, and still the state info already describes the default
  // state.
  AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo();
  EXPECT_EQ(info.shortNameHash, Animator::StringToHash("S"));
  EXPECT_FLOAT_EQ(info.length, 1.0f);
  EXPECT_TRUE(info.loop);
  Step(3, 0.1f);
  EXPECT_NEAR(ScaleX(), 0.3f, kEps);
}

TEST_F(LoopTest, ScaledTimeStopsAtTimeScaleZeroButUnscaledModeRunsOn) {
  Animator* a = Make(true);
  Time::SetTimeScale(0.0f);
  Step(2, 0.1f);
  EXPECT_NEAR(ScaleX(), 0.0f, kEps);
  // The two frames at time scale 0 are not made up for: after the switch just the next two count,
  // 2 * 0.1 = 0.2.
  a->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
  Step(2, 0.1f);
  EXPECT_NEAR(ScaleX(), 0.2f, kEps);
}

TEST_F(LoopTest, DeactivatedObjectKeepsItsStateUnlessToldToReset) {
  Animator* a = Make(false);
  a->Play("S", -1, 0.5f);
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, kEps);

  // With the flag off, it matters what is switched off: toggling the component keeps the time at
  // 0.5, while deactivating the object returns to the default state at 0.
  a->SetKeepStateOnDisable(false);
  a->SetEnabled(false);
  a->SetEnabled(true);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, kEps) << "disabling the component never resets";
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f, kEps) << "back to the default state";
}

TEST_F(LoopTest, AnimatorWithoutControllerWarnsOnceAndDoesNothing) {
  GameObject* o = GameObject::Create("bare");
  auto* a = o->AddComponent<Animator>();
  a->Play("S");
  a->SetTrigger("T");
  Step(2);
  EXPECT_EQ(log().Count("Animator on 'bare' has no controller; it does nothing"), 1);
  // A hash of 0 stands for no state, which works because 0 is also the hash of the empty name.
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo().shortNameHash, 0);
}

TEST_F(LoopTest, MissingChildIsReportedOnceAndRebindFindsItLater) {
  auto controller = std::make_unique<AnimatorController>();
  auto clip = std::make_unique<AnimationClip>();
  // Both keys hold 2, so the child's height is 2 at any time and the last check does not depend on
  // how far the clip has run.
  clip->AddCurve("Child", "localPosition.y", {{0.0f, 2.0f}, {1.0f, 2.0f}});
  controller->AddState("S", static_cast<AnimationClip*>(AssetDatabase::Add("clip_child", std::move(clip))), true);
  controller->Rebuild();
  auto* c = static_cast<AnimatorController*>(AssetDatabase::Add("ctrl", std::move(controller)));
  Animator* a = MakeAnimated("o", c, &object);
  a->Advance(0.1f);
  a->Advance(0.1f);
  EXPECT_EQ(log().CountContaining(LogLevel::Warning, "'Child', which does not exist; the curve is ignored"), 1);

  GameObject* child = GameObject::Create("Child");
  child->transform().SetParent(&object->transform(), false);
  // The animator has already given up on this path, so it must look up its targets again after the
  // child has been added.
  a->Rebind();
  a->Advance(0.1f);
  EXPECT_FLOAT_EQ(child->transform().localPosition().y, 2.0f);
}

// --- Hashing -------------------------------------------------------------------------

TEST(AnimatorHash, NamesHashOnceToStableNonZeroValues) {
  // Hashing works at compile time. The empty name has to give 0, since Play(0) means the current
  // state.
  static_assert(Animator::StringToHash("") == 0, "the empty name is the current state");
  static_assert(Animator::StringToHash("NoMoney") == Animator::StringToHash(std::string_view("NoMoney")));
  // FNV-1a of "a" is 0xE40C292C.
  EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xE40C292Cu));
  EXPECT_NE(Animator::StringToHash("NoMoney"), 0);
  EXPECT_NE(Animator::StringToHash("NoMoney"), Animator::StringToHash("Lock Level"));
  EXPECT_NE(Animator::StringToHash("PointerDown"), Animator::StringToHash("PointerUp"));

  AnimatorStateInfo info;
  info.shortNameHash = Animator::StringToHash("Lock Level");
  // The full path puts the layer name and a dot before the state name, and IsName accepts either
  // form.
  info.fullPathHash = Animator::StringToHash("Base Layer.Lock Level");
  EXPECT_TRUE(info.IsName("Lock Level"));
  EXPECT_TRUE(info.IsName("Base Layer.Lock Level"));
  EXPECT_FALSE(info.IsName("NoMoney"));
  // The empty name hashes to 0, the same value an info without a state carries, so comparing
  // hashes alone would report a match here.
  EXPECT_FALSE(AnimatorStateInfo{}.IsName("")) << "nothing playing matches no name";
}

}  // namespace
