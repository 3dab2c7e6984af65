// Property animations: every kind moves its target from the value it had when
// the case was made to the result over the duration with the case's easing,
// unclamped where the kind says so, and dies with its target.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/animation/tween_case_image_fill.h"
#include "game/core/animation/tween_case_transfom_do_path.h"
#include "game/core/animation/tween_extensions.h"
#include "tests/game/core/tween/tween_test_support.h"

using namespace engine;

namespace {

using Case = TweenExtensions::Case;

// Gives each test a fresh object with its transform t, a way to let time pass and a counter of
// completed cases. Tests start a case, call Advance and read the target back. The duration is
// mostly 1 s, so the seconds advanced are also the share of the animation done.
class TweenKindsTest : public tween_test::TweenTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because the object is created in the engine it prepares.
    TweenTest::SetUp();
    object = GameObject::Create("Target");
    t = &object->transform();
  }

  /// Advances the Update list by `seconds` of frame time, in frames short
  /// enough to pass the engine's cap on one frame's delta.
  void Advance(float seconds) {
    // The small threshold stops the loop when repeated subtraction leaves a rounding remainder
    // instead of exactly 0, which would otherwise cost one more tiny frame.
    while (seconds > 1e-6f) {
      // A step is at most 0.25 s: Advance(0.7f) runs frames of 0.25, 0.25 and 0.2, and
      // Advance(0.01f) runs a single frame.
      const float dt = seconds < 0.25f ? seconds : 0.25f;
      Step(1, dt);
      seconds -= dt;
    }
  }

  /// A completion counter to chain on a case.
  Tween::TweenCallback Count() {
    // The callback captures the fixture, so it must not run after the test has ended. Tests that
    // loop over rows set completions back to 0 when they count per row.
    return Tween::TweenCallback([this] { ++completions; });
  }

  GameObject* object = nullptr;
  Transform* t = nullptr;
  int completions = 0;
};

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// --- Transform kinds -------------------------------------------------------------------

TEST_F(TweenKindsTest, TransformKindsBlendFromTheirStartToTheResultWithTheirEasing) {
  // One row per kind: setUp places the transform, start makes the case, and read gets the property
  // that the kind should change.
  struct Row {
    const char* name;
    std::function<void(Transform*)> setUp;
    std::function<Case(Transform*)> start;
    std::function<Vector3(Transform*)> read;
    // QuadIn squares the time share: 0.5 x 0.5 = 0.25. A move from 0 to 4 is then at 1, and a
    // scale from 1 to 5 is at 1 + 4 x 0.25 = 2. Axes a kind does not drive are expected to keep
    // their start value.
    Vector3 half;  // at 50 % of the time with QuadIn (eased 0.25)
    Vector3 end;
  };
  const auto none = [](Transform*) {};
  const std::vector<Row> rows = {
      {"DOMove",
       none,
       [](Transform* x) {
         return TweenExtensions::DOMove(x, {4, 8, -4}, 1.0f);
       },
       [](Transform* x) { return x->position(); },
       {1, 2, -1},
       {4, 8, -4}},
      {"DOMoveX",
       [](Transform* x) {
         x->SetPosition({0, 5, 6});
       },
       [](Transform* x) { return TweenExtensions::DOMoveX(x, 4, 1.0f); },
       [](Transform* x) { return x->position(); },
       {1, 5, 6},
       {4, 5, 6}},
      {"DOMoveY",
       none,
       [](Transform* x) { return TweenExtensions::DOMoveY(x, 4, 1.0f); },
       [](Transform* x) { return x->position(); },
       {0, 1, 0},
       {0, 4, 0}},
      {"DOMoveZ",
       none,
       [](Transform* x) { return TweenExtensions::DOMoveZ(x, 4, 1.0f); },
       [](Transform* x) { return x->position(); },
       {0, 0, 1},
       {0, 0, 4}},
      {"DOLocalMove",
       [](Transform* x) {
         // Starting at 4 with a result of 0 shows that the blend depends on the start and not on
         // the result alone: 4 - 4 x 0.25 = 3.
         x->SetLocalPosition({4, 0, 0});
       },
       [](Transform* x) {
         return TweenExtensions::DOLocalMove(x, {0, 0, 0}, 1.0f);
       },
       [](Transform* x) { return x->localPosition(); },
       {3, 0, 0},
       {0, 0, 0}},
      {"DOLocalMoveX",
       none,
       [](Transform* x) { return TweenExtensions::DOLocalMoveX(x, -4, 1.0f); },
       [](Transform* x) { return x->localPosition(); },
       {-1, 0, 0},
       {-4, 0, 0}},
      {"DOLocalMoveY",
       none,
       [](Transform* x) { return TweenExtensions::DOLocalMoveY(x, -4, 1.0f); },
       [](Transform* x) { return x->localPosition(); },
       {0, -1, 0},
       {0, -4, 0}},
      {"DOLocalMoveZ",
       none,
       [](Transform* x) { return TweenExtensions::DOLocalMoveZ(x, -4, 1.0f); },
       [](Transform* x) { return x->localPosition(); },
       {0, 0, -1},
       {0, 0, -4}},
      {"DOScale vector",
       none,
       [](Transform* x) {
         return TweenExtensions::DOScale(x, {5, 1, 9}, 1.0f);
       },
       [](Transform* x) { return x->localScale(); },
       {2, 1, 3},
       {5, 1, 9}},
      {"DOScale float",
       none,
       [](Transform* x) { return TweenExtensions::DOScale(x, 5.0f, 1.0f); },
       [](Transform* x) { return x->localScale(); },
       {2, 2, 2},
       {5, 5, 5}},
      {"DOScaleX",
       none,
       [](Transform* x) { return TweenExtensions::DOScaleX(x, 5, 1.0f); },
       [](Transform* x) { return x->localScale(); },
       {2, 1, 1},
       {5, 1, 1}},
      {"DOScaleY",
       none,
       [](Transform* x) { return TweenExtensions::DOScaleY(x, 5, 1.0f); },
       [](Transform* x) { return x->localScale(); },
       {1, 2, 1},
       {1, 5, 1}},
      {"DOScaleZ",
       none,
       [](Transform* x) { return TweenExtensions::DOScaleZ(x, 5, 1.0f); },
       [](Transform* x) { return x->localScale(); },
       {1, 1, 2},
       {1, 1, 5}},
      {"DORotate Euler, no wrap",
       none,
       [](Transform* x) {
         // The angles are blended as plain numbers: 320 x 0.25 = 80. Taking the short way round
         // would turn backwards by 40 degrees and read 350 at this moment.
         return TweenExtensions::DORotate(x, Vector3{0, 320, 0}, 1.0f);
       },
       [](Transform* x) { return x->eulerAngles(); },
       {0, 80, 0},
       {0, 320, 0}},
      {"DOLocalRotate Euler",
       none,
       [](Transform* x) {
         return TweenExtensions::DOLocalRotate(x, Vector3{40, 0, 0}, 1.0f);
       },
       [](Transform* x) { return x->localEulerAngles(); },
       {10, 0, 0},
       {40, 0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new object per row keeps the position, rotation and scale of earlier rows out of this one.
    GameObject* o = GameObject::Create(row.name);
    Transform* x = &o->transform();
    // Must run before start, since the case takes its start value when it is made.
    row.setUp(x);
    completions = 0;
    // The extension has already started the case, but no frame has run yet, so the easing and the
    // callback still apply from the first tick.
    row.start(x)->SetEasing(Ease::Type::QuadIn)->OnComplete(Count());
    Advance(0.5f);
    ExpectNear(row.read(x), row.half, 1e-3f);
    EXPECT_EQ(completions, 0);
    Advance(0.5f);
    ExpectNear(row.read(x), row.end, 1e-3f);
    EXPECT_EQ(completions, 1);
    // Runs on beyond the duration to show that the callback is not repeated.
    Advance(0.5f);
    EXPECT_EQ(completions, 1) << "a finished case runs once";
  }
}

TEST_F(TweenKindsTest, TheStartValueIsTheOneAtCreationNotAtTheFirstTick) {
  t->SetPosition({0, 0, 0});
  TweenExtensions::DOMove(t, {10, 0, 0}, 1.0f);
  // If the start were read at the first tick, half time would give 100 + (10 - 100) x 0.5 = 55
  // instead of 5.
  t->SetPosition({100, 0, 0});  // moved before the first tick
  Advance(0.5f);
  ExpectNear(t->position(), {5, 0, 0});
}

TEST_F(TweenKindsTest, SingleAxisKindsReadTheOtherAxesAnewEachTick) {
  TweenExtensions::DOMoveX(t, 10, 1.0f);
  Advance(0.25f);
  // x is written back as it is, so only y and z change. The next tick must keep 7 and -3; a case
  // that stored the whole vector at creation would reset them to 0.
  t->SetPosition({t->position().x, 7, -3});  // someone else moves y and z meanwhile
  Advance(0.25f);
  ExpectNear(t->position(), {5, 7, -3});
}

TEST_F(TweenKindsTest, ScalingToZeroWithBackEasingsOvershootsUnclamped) {
  struct Row {
    Ease::Type ease;
    // The factor is 1 minus the eased value, because the scale runs from its start to 0. BackIn
    // dips to about -0.379 and gives 1.379; BackOut rises to about 1.379 and gives -0.379, a
    // mirrored scale.
    float extreme;      // scale factor at the far point of the overshoot
    float extremeTime;  // share of the time where it is reached
  };
  for (const Row& row : {Row{Ease::Type::BackIn, 1.379f, 0.53f}, Row{Ease::Type::BackOut, -0.379f, 0.47f}}) {
    SCOPED_TRACE(static_cast<int>(row.ease));
    // The previous row's case has finished by now, so it no longer writes to the transform that
    // both rows share.
    t->SetLocalScale({2, 2, 2});
    TweenExtensions::DOScale(t, 0.0f, 1.0f)->SetEasing(row.ease);
    float best = 1.0f, bestTime = 0.0f;
    for (int frame = 1; frame <= 100; ++frame) {
      Advance(0.01f);
      const float factor = t->localScale().x / 2.0f;
      // The sign of the search follows the row: BackIn overshoots above the start factor of 1,
      // BackOut below the result of 0.
      const bool further = row.extreme > 1.0f ? factor > best : factor < best;
      if (frame < 100 && further) best = factor, bestTime = frame / 100.0f;
    }
    Advance(0.05f);  // past any rounding of the summed steps
    // Sampling every 0.01 s can miss the exact peak, hence the tolerances on both the height and
    // the time.
    EXPECT_NEAR(best, row.extreme, 0.01f);
    EXPECT_NEAR(bestTime, row.extremeTime, 0.02f);
    EXPECT_EQ(t->localScale(), (Vector3{0, 0, 0})) << "exactly the result at the end";
  }
}

TEST_F(TweenKindsTest, ACaseOfTimeZeroIsAtItsTargetAfterTheFirstTick) {
  TweenExtensions::DOMove(t, {3, 2, 1}, 0.0f)->OnComplete(Count());
  Advance(1.0f / 60.0f);
  EXPECT_EQ(t->position(), (Vector3{3, 2, 1}));
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenKindsTest, RotationsBlendAsNormalisedQuaternionsUnclamped) {
  TweenExtensions::DORotate(t, Quaternion::Euler(0, 90, 0), 1.0f);
  Advance(0.5f);
  // At half time both ends weigh the same, so the normalised blend lies midway: 45 of 90 degrees.
  EXPECT_NEAR(Quaternion::Angle(t->rotation(), Quaternion::Identity()), 45.0f, 0.5f);
  Advance(0.5f);
  EXPECT_NEAR(Quaternion::Angle(t->rotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 0.1f);

  GameObject* other = GameObject::Create("Other");
  Transform* o = &other->transform();
  TweenExtensions::DOLocalRotate(o, Quaternion::Euler(0, 90, 0), 1.0f)->SetEasing(Ease::Type::BackOut);
  float widest = 0.0f;
  for (int i = 0; i < 100; ++i) {
    Advance(0.01f);
    const Vector3 f = o->localRotation() * Vector3::Forward();
    // The heading of the turned forward axis: (0, 0, 1) gives 0 degrees and (1, 0, 0) gives 90. A
    // value above 90 therefore means the turn went past its target.
    widest = std::max(widest, std::atan2(f.x, f.z) * Mathf::Rad2Deg);
  }
  EXPECT_GT(widest, 100.0f) << "the blend is not clamped to the target";
  EXPECT_NEAR(Quaternion::Angle(o->localRotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 0.1f);
}

TEST_F(TweenKindsTest, LookAtTurnsTowardsAPointThatMovesFromTheObjectToTheTarget) {
  t->SetPosition({0, 0, 0});
  TweenExtensions::DOLookAt(t, {10, 0, 0}, 1.0f);
  Advance(0.5f);
  // Halfway the watched point is at (5, 0, 0), which lies in the same direction as the target, so
  // the object already faces it fully instead of being half turned.
  ExpectNear(t->forward(), {1, 0, 0}, 1e-4f);
  Advance(0.5f);
  ExpectNear(t->forward(), {1, 0, 0}, 1e-4f);
}

TEST_F(TweenKindsTest, LookAt2DTurnsInTheScreenPlaneWithAClampedBlend) {
  struct Row {
    TweenExtensions::LookAtType type;
    Vector3 point;
    float angle;
  };
  // The type names the axis that should point at the target. A point straight above needs 90
  // degrees when the right axis aims at it, and 0 when the up axis does.
  const Row rows[] = {
      {TweenExtensions::LookAtType::Right, {0, 5, 0}, 90.0f},
      {TweenExtensions::LookAtType::Forward, {0, 5, 0}, 90.0f},
      {TweenExtensions::LookAtType::Up, {0, 5, 0}, 0.0f},
      {TweenExtensions::LookAtType::Right, {-3, 0, 0}, 180.0f},
      {TweenExtensions::LookAtType::Right, {0.000001f, 0, 0}, 0.0f},  // too short: no direction
  };
  for (const Row& row : rows) {
    GameObject* o = GameObject::Create("Arrow");
    Transform* x = &o->transform();
    // Without the clamp, BackOut's peak of about 1.379 would carry a 90 degree turn to about 124.
    auto c = TweenExtensions::DOLookAt2D(x, row.point, row.type, 1.0f)->SetEasing(Ease::Type::BackOut);
    float widest = 0.0f;
    for (int i = 0; i < 10; ++i) {
      Advance(0.1f);
      // The widest angle over the whole run is kept, because an overshoot would be gone again by
      // the end.
      widest = std::max(widest, x->eulerAngles().z);
    }
    EXPECT_LE(widest, row.angle + 1e-3f) << "BackOut would overshoot; the blend is clamped";
    const Quaternion expected = Quaternion::Euler(0, 0, row.angle);
    // Compares rotations rather than Euler angles, so equal turns written with different angles
    // still match.
    EXPECT_NEAR(Quaternion::Angle(x->rotation(), expected), 0.0f, 0.05f) << static_cast<int>(row.type);
  }
}

TEST_F(TweenKindsTest, PathsRunAtConstantSpeedOverTheirLengthIgnoringEasing) {
  t->SetPosition({0, 0, 0});
  // Legs of 1 and 3: the corner is reached at a quarter of the time.
  TweenExtensions::DoPath(t, {{1, 0, 0}, {1, 3, 0}}, 1.0f)->SetEasing(Ease::Type::QuadIn)->OnComplete(Count());
  // The path is 4 long, so 0.125 of the time covers 0.5 of the first leg. With QuadIn applied it
  // would cover only 4 x 0.015625 = 0.0625.
  Advance(0.125f);
  ExpectNear(t->position(), {0.5f, 0, 0});
  Advance(0.125f);
  ExpectNear(t->position(), {1, 0, 0});
  // Now at 0.625 of the time: 0.625 x 4 = 2.5 along the path, which is the first leg of 1 plus 1.5
  // of the second.
  Advance(0.375f);
  ExpectNear(t->position(), {1, 1.5f, 0});
  Advance(0.375f);
  ExpectNear(t->position(), {1, 3, 0});
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenKindsTest, APathOfNoLengthStaysPutWithoutNaN) {
  t->SetPosition({2, 2, 2});
  // Both points equal the start position, so the total length is 0 and a leg's share of it would
  // be 0 / 0. The case is made directly so that its shares can be read.
  auto c = TweenCase::Create<TweenCaseTransfomDoPath>(t, std::vector<Vector3>{{2, 2, 2}, {2, 2, 2}});
  for (float share : c->maxStateValues) EXPECT_FALSE(std::isnan(share));
  // A case made by hand needs its duration set and its start called; the extensions do both.
  c->SetTime(1.0f)->StartTween();
  Advance(0.5f);
  EXPECT_EQ(t->position(), (Vector3{2, 2, 2}));
  TweenExtensions::DoPath(t, {}, 1.0f);  // an empty path leaves the object alone
  Advance(1.0f);
  EXPECT_EQ(t->position(), (Vector3{2, 2, 2}));
}

TEST_F(TweenKindsTest, PushScaleRunsTwoLegsWithTheirOwnEasingsOverTheSumOfTheTimes) {
  t->SetLocalScale({1, 1, 1});
  auto c = TweenExtensions::DOPushScale(t, 1.5f, 1.0f, 0.2f, 0.3f, Ease::Type::Linear, Ease::Type::QuadIn);
  // The case's delay holds its whole duration, here 0.2 + 0.3 for the two legs.
  EXPECT_FLOAT_EQ(c->delay, 0.5f);
  Advance(0.1f);
  // Half of the first leg, linear: 1 + (1.5 - 1) x 0.5 = 1.25.
  EXPECT_NEAR(t->localScale().x, 1.25f, 1e-4f);
  Advance(0.25f);  // half of the second leg, QuadIn: 1.5 - 0.5 x 0.25
  EXPECT_NEAR(t->localScale().x, 1.375f, 1e-4f);
  Advance(0.15f);
  EXPECT_EQ(t->localScale(), (Vector3{1, 1, 1}));

  // No first time: straight into the second leg.
  t->SetLocalScale({2, 2, 2});
  TweenExtensions::DOPushScale(t, Vector3{9, 9, 9}, Vector3{4, 4, 4}, 0.0f, 1.0f);
  // With a first time of 0 the blend starts at 9, not at the scale of 2: 9 + (4 - 9) x 0.5 = 6.5.
  Advance(0.5f);
  EXPECT_NEAR(t->localScale().x, 6.5f, 1e-4f);
}

// --- Screen, colour, alpha and volume kinds --------------------------------------------

TEST_F(TweenKindsTest, ScreenRectanglesMoveAndResize) {
  auto* rect = object->AddComponent<ui::RectTransform>();
  rect->SetSizeDelta({100, 50});
  TweenExtensions::DOAnchoredPosition(rect, {100, 50, 999}, 1.0f);
  // The factor multiplies the size at creation, so 100 x 50 heads for 200 x 100 and passes a width
  // of 150 halfway. This case and the position case run together on one rectangle without
  // disturbing each other.
  TweenExtensions::DOSizeScale(rect, 2.0f, 1.0f);
  Advance(0.5f);
  EXPECT_NEAR(rect->anchoredPosition().x, 50, 1e-3f);
  EXPECT_NEAR(rect->sizeDelta().x, 150, 1e-3f);
  Advance(0.5f);
  EXPECT_EQ(rect->anchoredPosition(), (Vector2{100, 50}));
  EXPECT_EQ(rect->sizeDelta(), (Vector2{200, 100}));
  EXPECT_FLOAT_EQ(t->localPosition().z, 0.0f) << "z is ignored";
  // A duration of 0 reaches the result in the single tick that follows; the third component has no
  // place in a size.
  TweenExtensions::DOSize(rect, {30, 40, 50}, 0.0f);
  Advance(0.1f);
  EXPECT_EQ(rect->sizeDelta(), (Vector2{30, 40}));
}

TEST_F(TweenKindsTest, ColourAlphaFillAndVolumeKindsReachTheirResults) {
  struct Row {
    const char* name;
    std::function<Case()> start;
    std::function<float()> read;  // the animated channel
    float half, end;
  };
  auto* image = GameObject::Create("Image")->AddComponent<ui::Image>();
  // Colour and fade get separate targets because both write alpha, and the rows run at the same
  // time.
  auto* imageFaded = GameObject::Create("ImageFaded")->AddComponent<ui::Image>();
  auto* label = GameObject::Create("Label")->AddComponent<ui::Text>();
  auto* labelFaded = GameObject::Create("LabelFaded")->AddComponent<ui::Text>();
  auto* sized = GameObject::Create("Sized")->AddComponent<ui::Text>();
  auto* group = GameObject::Create("Group")->AddComponent<ui::CanvasGroup>();
  auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
  auto* spriteFaded = GameObject::Create("SpriteFaded")->AddComponent<SpriteRenderer>();
  auto* source = GameObject::Create("Source")->AddComponent<AudioSource>();
  image->SetColor({1, 1, 1, 1});
  sized->SetFontSize(10);
  const std::vector<Row> rows = {
      {"image colour",
       [&] {
         // The row reads green plus alpha in one number. Green goes from 1 to 0.5 and alpha from 1
         // to 0, so the sum is 0.75 + 0.5 at half time and 0.5 at the end.
         return TweenExtensions::DOColor(image, {0, 0.5f, 1, 0}, 1.0f);
       },
       [&] { return image->color().g + image->color().a; }, 0.75f + 0.5f, 0.5f},
      {"image fade", [&] { return TweenExtensions::DOFade(imageFaded, 0.0f, 1.0f); },
       [&] { return imageFaded->alpha(); }, 0.5f, 0.0f},
      {"label colour",
       [&] {
         return TweenExtensions::DOColor(label, {0, 0, 0, 1}, 1.0f);
       },
       [&] { return label->color().r; }, 0.5f, 0.0f},
      {"label fade", [&] { return TweenExtensions::DOFade(labelFaded, 0.2f, 1.0f); },
       [&] { return labelFaded->alpha(); }, 0.6f, 0.2f},
      {"font size, truncated", [&] { return TweenExtensions::DOFontSize(sized, 15, 1.0f); },
       [&] { return static_cast<float>(sized->fontSize()); }, 12.0f, 15.0f},
      {"canvas group", [&] { return TweenExtensions::DOFade(group, 0.0f, 1.0f); }, [&] { return group->alpha(); }, 0.5f,
       0.0f},
      {"sprite colour",
       [&] {
         return TweenExtensions::DOColor(sprite, {1, 0, 1, 1}, 1.0f);
       },
       [&] { return sprite->color.g; }, 0.5f, 0.0f},
      {"sprite fade", [&] { return TweenExtensions::DOFade(spriteFaded, 0.0f, 1.0f); },
       [&] { return spriteFaded->color.a; }, 0.5f, 0.0f},
      {"volume", [&] { return TweenExtensions::DOVolume(source, 0.0f, 1.0f); }, [&] { return source->volume; }, 0.5f,
       0.0f},
  };
  // The cases are started before any time passes, so one pair of Advance calls takes them through
  // together and the completion count must equal the number of rows.
  for (const Row& row : rows) row.start()->OnComplete(Count());
  Advance(0.5f);
  for (const Row& row : rows) EXPECT_NEAR(row.read(), row.half, 1e-4f) << row.name;
  Advance(0.5f);
  for (const Row& row : rows) EXPECT_NEAR(row.read(), row.end, 1e-6f) << row.name;
  EXPECT_EQ(completions, static_cast<int>(rows.size()));
}

TEST_F(TweenKindsTest, FillAmountIsAnimatedThroughTheImagesOwnClamp) {
  auto* image = object->AddComponent<ui::Image>();
  image->SetFillAmount(0.0f);
  // No extension starts this kind; it is made directly.
  auto c = TweenCase::Create<TweenCaseImageFill>(image, 1.0f);
  c->SetTime(1.0f)->SetEasing(Ease::Type::BackOut)->StartTween();
  Advance(0.5f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f) << "BackOut passes 1 at half time; the image keeps it at 1";
  Advance(0.5f);
  // Here the easing itself is back at 1, so the reading is the case's result and no longer depends
  // on the image's clamp.
  EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
}

TEST_F(TweenKindsTest, FadesKeepTheRedGreenAndBlueTheTargetHasMeanwhile) {
  auto* sprite = object->AddComponent<SpriteRenderer>();
  auto* label = GameObject::Create("Label")->AddComponent<ui::Text>();
  TweenExtensions::DOFade(sprite, 0.0f, 1.0f);
  TweenExtensions::DOFade(label, 0.0f, 1.0f);
  Advance(0.25f);
  // Only the colour channels change; alpha keeps the 0.75 the fade has reached. A fade that wrote
  // back the whole colour from its creation would lose these values at the next tick.
  sprite->color = {0.1f, 0.2f, 0.3f, sprite->color.a};
  label->SetColor({0.4f, 0.5f, 0.6f, label->alpha()});
  Advance(0.25f);
  EXPECT_EQ(sprite->color, (Color{0.1f, 0.2f, 0.3f, 0.5f}));
  EXPECT_EQ(label->color(), (Color{0.4f, 0.5f, 0.6f, 0.5f}));
}

TEST_F(TweenKindsTest, FontSizesTruncateTowardZeroOnTheWayDownToo) {
  auto* label = object->AddComponent<ui::Text>();
  label->SetFontSize(20);
  TweenExtensions::DOFontSize(label, 10, 1.0f);
  // 20 - 10 x 0.25 = 17.5. Rounding to nearest would give 18, truncation gives 17.
  Advance(0.25f);  // 17.5
  EXPECT_EQ(label->fontSize(), 17);
  // 0.95 s have passed in all: 20 - 10 x 0.95 = 10.5, so the size already shows its result of 10
  // before the case is complete.
  Advance(0.7f);  // 10.5
  EXPECT_EQ(label->fontSize(), 10);
}

// --- Lifetime of the target --------------------------------------------------------------

TEST_F(TweenKindsTest, ACaseWhoseTargetIsDestroyedIsKilledWithoutItsCallback) {
  struct Row {
    const char* what;
    std::function<Case(GameObject*)> start;
    bool destroyComponentOnly;
  };
  const std::vector<Row> rows = {
      {"rich-text label, object destroyed",
       [](GameObject* o) { return TweenExtensions::DOFade(o->AddComponent<ui::Text>(), 0.0f, 1.0f); }, false},
      {"transform, object destroyed",
       [](GameObject* o) {
         return TweenExtensions::DOMove(&o->transform(), {1, 1, 1}, 1.0f);
       },
       false},
      {"canvas group removed from a live object",
       [](GameObject* o) { return TweenExtensions::DOFade(o->AddComponent<ui::CanvasGroup>(), 0.0f, 1.0f); }, true},
      {"image removed from a live object",
       [](GameObject* o) {
         return TweenExtensions::DOColor(o->AddComponent<ui::Image>(), {0, 0, 0, 0}, 1.0f);
       },
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    GameObject* o = GameObject::Create(row.what);
    completions = 0;
    // The handle c keeps the case readable after it has been killed and has left its list.
    Case c = row.start(o)->OnComplete(Count());
    Advance(0.5f);
    EXPECT_TRUE(c->isActive);
    // Relies on the row's start having added its component last, so that back() is the animated
    // one. The object itself lives on in these rows.
    if (row.destroyComponentOnly)
      Object::Destroy(o->components().back().get());
    else
      Object::Destroy(o);
    // One short frame lets the destruction take effect and gives the case a tick in which to
    // notice it.
    Advance(0.1f);
    EXPECT_FALSE(c->isActive) << "killed at the next tick";
    EXPECT_FALSE(c->isCompleted);
    // Goes past the moment at which the case would have completed, so a late callback would be
    // counted.
    Advance(1.0f);
    EXPECT_EQ(completions, 0) << "a killed case never runs its callback";
    EXPECT_EQ(c->activeId, -1) << "and has left its list";
  }
}

TEST_F(TweenKindsTest, ADeactivatedTargetKeepsAnimating) {
  auto* image = object->AddComponent<ui::Image>();
  TweenExtensions::DOFade(image, 0.0f, 1.0f)->OnComplete(Count());
  Advance(0.5f);
  // An inactive target is still alive, and being alive is what keeps a case running: the second
  // half completes and calls back as usual.
  object->SetActive(false);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(image->alpha(), 0.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenKindsTest, ANullTargetWarnsAndGivesACaseThatDiesQuietly) {
  Case c = TweenExtensions::DOMove(nullptr, {1, 1, 1}, 1.0f);
  ASSERT_NE(c, nullptr) << "chains on it stay safe";
  c->SetEasing(Ease::Type::QuadOut)->OnComplete(Count());
  EXPECT_EQ(log().Count("[Tween]: DOMove was given no target; the animation does nothing."), 1);
  // The cast picks one of the DOFade overloads, which a bare nullptr could not do. With a duration
  // of 0 the case would complete at its first tick if it ran, so the count of 0 shows that the
  // missing target is checked first.
  Case fade = TweenExtensions::DOFade(static_cast<ui::CanvasGroup*>(nullptr), 0.0f, 0.0f)->OnComplete(Count());
  Advance(0.1f);
  EXPECT_FALSE(c->isActive);
  EXPECT_FALSE(fade->isActive);
  EXPECT_EQ(completions, 0);
}

// --- What the extensions set -----------------------------------------------------------------

TEST_F(TweenKindsTest, ExtensionsSetTheDurationTheUnscaledModeAndTheList) {
  Case fixed = TweenExtensions::DOLocalMove(t, {1, 0, 0}, 0.4f, true, TweenType::Fixed);
  EXPECT_FLOAT_EQ(fixed->delay, 0.4f);
  EXPECT_TRUE(fixed->isUnscaled);
  EXPECT_EQ(fixed->tweenType, TweenType::Fixed);
  EXPECT_EQ(fixed->parentObject.Get(), object) << "the target's object owns the case";
  EXPECT_EQ(Tween::GetList(TweenType::Fixed).tweensCount, 1);
  // The case must sit in the list it was given and nowhere else; a second entry would advance it
  // twice.
  EXPECT_EQ(Tween::GetList(TweenType::Update).tweensCount, 0);

  // Unscaled cases go on while the game is paused by a time scale of 0.
  Time::SetTimeScale(0.0f);
  GameObject* other = GameObject::Create("Other");
  TweenExtensions::DOMoveX(&other->transform(), 10, 1.0f, true);
  TweenExtensions::DOMoveY(&other->transform(), 10, 1.0f, false);
  // Both cases see the same frames: the unscaled one moves 10 x 0.5 = 5, while the scaled one gets
  // a delta of 0 and stays.
  Advance(0.5f);
  EXPECT_NEAR(other->transform().position().x, 5.0f, 1e-4f);
  EXPECT_FLOAT_EQ(other->transform().position().y, 0.0f);
  // The time scale is shared state, so it is put back to normal.
  Time::SetTimeScale(1.0f);
}

}  // namespace
