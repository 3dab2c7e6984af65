// The environment fitted to a level: layout at once and animated, pattern
// tiling, ground blend, road end points and the look switches.
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/ui/ui.h"
#include "game/gameplay/level/level.h"
#include "tests/game/gameplay/environment/environment_fixture.h"

namespace environment_test {
namespace {

using namespace engine;

// Compares axis by axis, so a failure tells which axis is off and `what` tells which object.
void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// The 7s are junk that Init must overwrite, while -0.4, -4.6, 0.3 and 0.2 lie on the axis across
// each border and must survive. The left border, for example, keeps x = -0.4 and gets y = 0.03 and
// z = 8 / 2 = 4.
TEST_F(EnvironmentTest, InitLaysA6By8LotOutAndKeepsTheUntouchedAxes) {
  env->leftBorder.Get()->transform().SetLocalPosition({-0.4f, 7, 7});
  env->topBorder.Get()->transform().SetLocalPosition({7, 7, -4.6f});
  env->rightBorder.Get()->transform().SetLocalPosition({0.3f, 7, 7});
  env->bottomBorder.Get()->transform().SetLocalPosition({0.2f, 7, 7});
  env->Init(MakeLevel(6, 8), false);

  // The blocks stand 5 cells beyond the lot: the top one at z = 8 + 5 = 13, the right one at x = 6
  // + 5 = 11, the bottom one at z = -5.
  ExpectNear(WorldOf(env->topEnvironment), {0, 0, 13}, "top block");
  ExpectNear(WorldOf(env->rightEnvironment), {11, 0, 8}, "right block");
  ExpectNear(WorldOf(env->bottomEnvironment), {6, 0, -5}, "bottom block");
  ExpectNear(LocalOf(env->leftBorder), {-0.4f, 0.03f, 4}, "left border");
  ExpectNear(LocalOf(env->topBorder), {3, 0.03f, -4.6f}, "top border");
  ExpectNear(LocalOf(env->rightBorder), {0.3f, 0.03f, 4}, "right border");
  ExpectNear(LocalOf(env->bottomBorder), {0.2f, 0.03f, 3}, "bottom border runs along x: X / 2");
  // Both lengths equal the cell count less 1.5: 8 rows give 6.5 and 6 columns give 4.5. The y and
  // z scales stay 1.
  ExpectNear(ScaleOf(env->leftBorder), {6.5f, 1, 1}, "left border length");
  ExpectNear(ScaleOf(env->rightBorder), {6.5f, 1, 1}, "right border length");
  ExpectNear(ScaleOf(env->topBorder), {4.5f, 1, 1}, "top border length");
  ExpectNear(ScaleOf(env->bottomBorder), {4.5f, 1, 1}, "bottom border length");
  // Roads run a quarter of a cell outside the lot, hence -0.25, 6 + 0.25 and 8 + 0.25.
  ExpectNear(WorldOf(env->topRoad), {-0.25f, 0, 8.25f}, "top road");
  ExpectNear(WorldOf(env->rightRoad), {6.25f, 0, 8.25f}, "right road");
  ExpectNear(WorldOf(env->bottomRoad), {6.25f, 0, -0.25f}, "bottom road");
  // The outer strips are 5 deep and start from the quarter-cell margin: the bottom one sits at
  // -0.25 + 5 = 4.75, the top one at 8.25 - 5 = 3.25. Their width is 6 columns plus both margins,
  // 6.5.
  ExpectNear(WorldOf(env->bottomParking), {6.25f, 0, 4.75f}, "bottom strip");
  ExpectNear(WorldOf(env->middleParking), {-0.25f, 0.01f, 4.73f}, "middle strip");
  ExpectNear(WorldOf(env->topParking), {-0.25f, 0, 3.25f}, "top strip");
  ExpectNear(ScaleOf(env->bottomParking), {6.5f, 1, 5}, "bottom strip size");
  ExpectNear(ScaleOf(env->topParking), {6.5f, 1, 5}, "top strip size");
  ExpectNear(ScaleOf(env->middleParking), {6.5f, 1, 0.04f}, "middle strip size");
  EXPECT_EQ(Tiling(), Vector4(2, 1, 0, 0));
  EXPECT_FLOAT_EQ(PatternBlend(), 0.0f);
  EXPECT_FLOAT_EQ(FieldBlend(), 0.0f);

  // The second argument selects the ground: true writes a blend of 1 to both materials, false
  // writes 0.
  env->Init(MakeLevel(6, 8), true);
  EXPECT_FLOAT_EQ(PatternBlend(), 1.0f) << "the clear ground";
  EXPECT_FLOAT_EQ(FieldBlend(), 1.0f);
}

// The repeat count is columns / 3 rounded down, so 5 columns still give 1 and 2 columns give 0.
// The second component stays 1.
TEST_F(EnvironmentTest, TilingCountsWholeThirdsOfTheWidth) {
  const struct {
    int x;
    float repeats;
  } cases[] = {{2, 0}, {3, 1}, {5, 1}, {6, 2}, {15, 5}};
  for (const auto& c : cases) {
    env->Init(MakeLevel(c.x, 7), false);
    EXPECT_EQ(Tiling(), Vector4(c.repeats, 1, 0, 0)) << c.x << " columns";
  }
}

// The middle strip fills what two 5-deep strips leave of the rows plus 0.5, never less than
// nothing, plus a thin extra of 0.04 at once or 0.05 when animated. For 12 rows that is 12.5 - 10
// = 2.5, so 2.54 or 2.55; for 9 rows the remainder is negative and counts as 0.
TEST_F(EnvironmentTest, MiddleStripDepthAtOnceAndAnimated) {
  const struct {
    int rows;
    float atOnce;
    float animated;
  } cases[] = {{9, 0.04f, 0.05f}, {10, 0.54f, 0.55f}, {12, 2.54f, 2.55f}};
  for (const auto& c : cases) {
    env->Init(MakeLevel(4, c.rows), false);
    EXPECT_NEAR(ScaleOf(env->middleParking).z, c.atOnce, 1e-4f) << c.rows << " rows";
    // The level has the size already laid out, so the only change to the depth is from the 0.04
    // extra to the 0.05 one. The 0.6 s that follow outlast the half-second animation.
    env->NewLevelTransition(MakeLevel(4, c.rows));
    Advance(0.6f);
    EXPECT_NEAR(ScaleOf(env->middleParking).z, c.animated, 1e-4f) << c.rows << " rows, transition";
  }
}

// Starting from a clear ground (blend 1) makes the 0 below prove that the transition wrote it. The
// tiling goes from 6 / 3 = 2 to 9 / 3 = 3 in the same call, before any frame has run.
TEST_F(EnvironmentTest, TransitionAnimatesTheLayoutButSetsTilingAndGroundAtOnce) {
  env->Init(MakeLevel(6, 8), true);
  env->NewLevelTransition(MakeLevel(9, 12));
  EXPECT_EQ(Tiling(), Vector4(3, 1, 0, 0));
  EXPECT_FLOAT_EQ(PatternBlend(), 0.0f);
  EXPECT_FLOAT_EQ(FieldBlend(), 0.0f);
  EXPECT_NEAR(WorldOf(env->topEnvironment).z, 13.0f, 1e-4f) << "nothing moved yet";
  // Five frames of 0.05 s reach the middle of the 0.5 s move. A symmetric ease passes the midpoint
  // at half time, so z is (13 + 17) / 2 = 15. The next six frames go past the end, where the
  // target must be held exactly.
  Advance(0.25f, 0.05f);
  EXPECT_NEAR(WorldOf(env->topEnvironment).z, 15.0f, 1e-3f) << "half way, eased in and out";
  Advance(0.3f, 0.05f);
  ExpectNear(WorldOf(env->topEnvironment), {0, 0, 17}, "top block at the end");
  ExpectNear(WorldOf(env->rightRoad), {9.25f, 0, 12.25f}, "right road at the end");
}

// The road object is matched by identity. An object that is none of the three known roads and a
// null road both fall through to the left exit's end point, so there is no failing input.
TEST_F(EnvironmentTest, FinishPositionFollowsTheRoadTaken) {
  env->Init(MakeLevel(6, 8), false);
  GameObject* leftExit = GameObject::Create("LeftExit");
  const struct {
    const GameObject* road;
    const Ref<GameObject>* end;
    const char* what;
  } cases[] = {{env->bottomRoad.Get(), &env->bottomRoadEndPoint, "bottom"},
               {env->rightRoad.Get(), &env->rightRoadEndPoint, "right"},
               {env->topRoad.Get(), &env->topRoadEndPoint, "top"},
               {leftExit, &env->leftOutRoadEndPoint, "left exit"},
               {nullptr, &env->leftOutRoadEndPoint, "no road"}};
  for (const auto& c : cases) ExpectNear(env->GetFinishPosition(c.road), WorldOf(*c.end), c.what);

  // The end point is read when asked: one that moves with its road is followed.
  env->rightRoadEndPoint.Get()->transform().SetParent(&env->rightRoad.Get()->transform(), true);
  // The end point now hangs from the right road and kept its world position when attached. Growing
  // the lot from 6 to 10 columns carries it along, so a position cached at Init would no longer
  // match.
  env->NewLevelTransition(MakeLevel(10, 10));
  Advance(0.6f);
  ExpectNear(env->GetFinishPosition(env->rightRoad.Get()), WorldOf(env->rightRoadEndPoint), "moved end point");
}

// FirstTap starts a linear blend from 1 to 0 over 0.5 s that first writes in the next frame. The
// ground shows 0 when it is called, so the jump to about 0.967 after one frame shows that the
// start value is fixed and not read from the material.
TEST_F(EnvironmentTest, FirstTapBlendsTheGroundBackFromClearAndTheLaterOfTwoWins) {
  env->Init(MakeLevel(6, 8), false);
  const float dt = 1.0f / 60.0f;
  env->FirstTap();
  EXPECT_FLOAT_EQ(PatternBlend(), 0.0f) << "nothing is written in the frame of the call";
  Step(1, dt);
  EXPECT_NEAR(PatternBlend(), 1.0f - dt / 0.5f, 1e-4f) << "from clear, whatever the ground showed";
  Step(14, dt);  // 0.25 s into the first blend
  env->FirstTap();
  // At this point the two running blends would give different values: the first 1 - 0.4 / 0.5 =
  // 0.2, the second 1 - 0.15 / 0.5 = 0.7. Expecting 0.7 pins down which one writes last in a
  // frame.
  Step(9, dt);  // the second blend is 0.15 s in, the first 0.4 s
  EXPECT_NEAR(PatternBlend(), 1.0f - (9 * dt) / 0.5f, 1e-4f) << "the later blend writes last";
  EXPECT_FLOAT_EQ(FieldBlend(), PatternBlend());
  // Both blends are over by now, the second after 39 frames or 0.65 s, and the ground must rest at
  // 0.
  Step(30, dt);
  EXPECT_FLOAT_EQ(PatternBlend(), 0.0f);
  EXPECT_FLOAT_EQ(FieldBlend(), 0.0f);

  // The opposite blend, from 0 up to 1; 31 frames are just over its half second.
  env->BlendToClear();
  Step(31, dt);
  EXPECT_FLOAT_EQ(PatternBlend(), 1.0f);
}

TEST_F(EnvironmentTest, SetSkinSwapsLookZeroForLookN) {
  auto& looks = env->SkinLeftEnvironment;
  // One character per look in list order, '1' for active, so "011" means look 0 is off and looks 1
  // and 2 are on.
  auto state = [&] {
    std::string s;
    for (const auto& look : looks) s += look.Get()->activeSelf() ? '1' : '0';
    return s;
  };
  // Look 2 is switched off first, so that SetSkin(2) has to turn it on and SetSkin(0) can be seen
  // to leave it alone.
  looks[2].Get()->SetActive(false);
  env->SetSkin(0);
  EXPECT_EQ(state(), "110") << "look 0 stays on; the others keep their state";
  env->SetSkin(2);
  EXPECT_EQ(state(), "011");
  env->SetSkin(5);  // no list has a sixth look
  env->SetSkin(-1);
  EXPECT_EQ(state(), "011");
  // The second list was never touched directly, so this shows that one SetSkin call drives both
  // lists.
  EXPECT_TRUE(env->SkinTopRoad[0].Get()->activeSelf() == false && env->SkinTopRoad[2].Get()->activeSelf());
}

TEST_F(EnvironmentTest, CoinGatherTriggerNeverStartsACarsExit) {
  // Cars take any trigger they enter for a road; the gather point's collider stays off.
  Win(3);
  // The collider must stay disabled even though the win panel has moved its object to the coin.
  EXPECT_FALSE(env->coinsGatherTrigger.Get()->enabled());
  ExpectNear(env->coinsGatherTrigger.Get()->transform().position(), win->CoinGatherPoint(), "moved onto the coin");
}

TEST_F(EnvironmentTest, CopyTakesTheLayoutAndPanelsOfAnotherEnvironment) {
  // The copy is laid out for another level first, so that every value it ends with is taken.
  env->Init(MakeLevel(3, 3), false);
  // The copy is made while the 3 by 3 layout is in place, so it begins with values that differ
  // from those checked at the end.
  GameObject* copy = Object::Instantiate(Find("EnvironmentZone"));
  auto* other = copy->GetComponent<EnvironmentController>();
  // With materials of its own, the copy's tiling and blend show what Init(env) wrote to it, not
  // what the source wrote to its own pair.
  Material* otherPattern = MakeAsset<Material>(R"({"type": "Material"})");
  Material* otherField = MakeAsset<Material>(R"({"type": "Material"})");
  other->parkingPatternMaterial = otherPattern;
  other->parkingFieldMaterial = otherField;

  // Set after the copy was made, so -0.4 can only reach the copy's border through Init(env), even
  // though it lies on the axis a level layout leaves alone.
  env->leftBorder.Get()->transform().SetLocalPosition({-0.4f, 7, 7});
  env->Init(MakeLevel(6, 8), true);
  // All three panels of the source are opened before the copy takes them over. The 2.5 s let the
  // win panel finish fading in, so there is a final alpha of 1 to take.
  Win(12, 4, 9);
  Advance(2.5f);
  env->ShowLosePanel(MakeLevel(4, 9));
  env->ShowStartPanel();
  other->Init(env);

  // Pointers to members let the same field be compared on both environments. Borders are compared
  // in local space, where their kept axis lives, and strips, blocks and roads in world space.
  for (auto member : {&EnvironmentController::leftBorder, &EnvironmentController::topBorder,
                      &EnvironmentController::rightBorder, &EnvironmentController::bottomBorder}) {
    ExpectNear(LocalOf(other->*member), LocalOf(env->*member), "border");
    ExpectNear(ScaleOf(other->*member), ScaleOf(env->*member), "border length");
  }
  for (auto member : {&EnvironmentController::bottomParking, &EnvironmentController::middleParking,
                      &EnvironmentController::topParking}) {
    ExpectNear(WorldOf(other->*member), WorldOf(env->*member), "strip");
    ExpectNear(ScaleOf(other->*member), ScaleOf(env->*member), "strip size");
  }
  for (auto member : {&EnvironmentController::topEnvironment, &EnvironmentController::rightEnvironment,
                      &EnvironmentController::bottomEnvironment, &EnvironmentController::topRoad,
                      &EnvironmentController::rightRoad, &EnvironmentController::bottomRoad})
    ExpectNear(WorldOf(other->*member), WorldOf(env->*member), "block or road");
  // The tiling of 2 belongs to the 6 by 8 level given to Init. The copy's earlier 3 columns would
  // give 1, as would the 4 columns of the win level.
  EXPECT_EQ(otherPattern->GetVector(EnvironmentController::TILING_ID), Vector4(2, 1, 0, 0));
  EXPECT_FLOAT_EQ(otherPattern->GetFloat(EnvironmentController::BLEND_ID), 1.0f);
  EXPECT_FLOAT_EQ(otherField->GetFloat(EnvironmentController::BLEND_ID), 1.0f);
  EXPECT_EQ(other->winAmountOfCoins, 12);

  EnvironmentWinPanel* otherWin = other->EnvironmentWinPanel();
  EXPECT_TRUE(otherWin->winCanvas.Get()->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(otherWin->winCanvasGroup.Get()->alpha(), 1.0f);
  // The win panel is sized from its own 4 by 9 level at 100 units per cell, giving 400 by 900, and
  // the headline spans the same 400.
  EXPECT_EQ(otherWin->winCanvasRect.Get()->sizeDelta(), Vector2(400, 900));
  EXPECT_EQ(RectOf(otherWin->perfectText.Get())->sizeDelta(), Vector2(400, 80));
  EXPECT_EQ(otherWin->perfectText.Get()->fontSize(), 50);
  EXPECT_EQ(RectOf(otherWin->noThanksText.Get())->sizeDelta(), Vector2(400, 40));
  EXPECT_EQ(otherWin->noThanksText.Get()->fontSize(), 28);
  EXPECT_EQ(RectOf(otherWin->getX3Button.Get())->sizeDelta(), Vector2(200, 80));
  // The collider has to match the button's rect of 200 by 80; its centre is raised by half the
  // height, 40.
  EXPECT_EQ(otherWin->buttonCollider.Get()->size, Vector3(200, 80, 0));
  EXPECT_EQ(otherWin->buttonCollider.Get()->center, Vector3(0, 40, 0));
  EnvironmentLosePanel* otherLose = other->EnvironmentLosePanel();
  EXPECT_EQ(RectOf(otherLose->noThanksText.Get())->sizeDelta(), Vector2(400, 44));
  EXPECT_EQ(otherLose->noThanksText.Get()->fontSize(), 31);
  EnvironmentStartPanel* otherStart = other->EnvironmentStartPanel();
  EXPECT_TRUE(otherStart->startCanvas.Get()->gameObject()->activeSelf());
  // The start panel takes no level of its own; its 600 width fits the 6 columns of the level given
  // to Init.
  EXPECT_EQ(RectOf(otherStart->tapToPlayText.Get())->sizeDelta(), Vector2(600, 120));
  EXPECT_EQ(otherStart->tapToPlayText.Get()->fontSize(), 75);
  Advance(1.5f);
  EXPECT_NEAR(otherStart->tapToPlayText.Get()->transform().localScale().x, 1.1f, 0.01f) << "the copy pulses";
}

}  // namespace
}  // namespace environment_test
