// What a hit does to an obstacle: the tilt by the play configuration's
// keyframes (its direction for every yaw and hit direction, its course over
// several keyframes, the return to rest), the hit animation's trigger, the
// hit particle's turn, and the same behaviour on the explosive obstacle.
#include <gtest/gtest.h>

#include <string>

#include "engine/animator/animator.h"
#include "engine/render/particle_system.h"
#include "game/gameplay/controllers/game_controller.h"
#include "game/gameplay/level/game_configurations.h"
#include "game/gameplay/level/obstacle.h"
#include "game/gameplay/obstacle/obstacle_collision_animation.h"
#include "game/gameplay/obstacle/obstacle_collision_particle.h"
#include "game/gameplay/obstacle/obstacle_controller.h"
#include "tests/game/gameplay/obstacle/obstacle_fixture.h"

using namespace engine;
using obstacle_test::ObstacleTest;

namespace {

constexpr float kMs = 0.001f;
const Vector3 kPlusX{1, 0, 0}, kMinusX{-1, 0, 0}, kPlusZ{0, 0, 1}, kMinusZ{0, 0, -1};

class ObstacleHit : public ObstacleTest {
 protected:
  void SetUp() override {
    ObstacleTest::SetUp();
    StartScene();
    UseLevel("test/lot");
  }

  /// Replaces the play configuration's keyframes.
  void UseKeyframes(const std::string& keyframes) {
    game->gameConfigurations =
        MakeAsset<GameConfigurations>(R"({"type": "GameConfigurations", "collisionData": )" + keyframes + "}");
  }

  static Vector3 Tilt(const ObstacleController* o) {
    const Vector3 e = o->collidablePart->transform().localEulerAngles();
    return {Signed(e.x), Signed(e.y), Signed(e.z)};
  }
};

void ExpectAngles(const Vector3& actual, const Vector3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The tilt leans the obstacle away from the car: its axis follows the
// obstacle's yaw and the car's direction. One linear keyframe of 10 degrees
// over 0.2 s, sampled halfway with 1 ms frames.
TEST_F(ObstacleHit, TiltLeansByTheKeyframeForEveryYawAndDirection) {
  UseKeyframes(R"([{"easeFunction": 0, "duration": 0.2, "offset": 10}])");
  struct Case {
    int angle;
    Vector3 direction;
    Vector3 target;
  };
  const Case cases[] = {
      {0, kPlusZ, {10, 0, 0}},     {0, kPlusX, {0, 0, -10}},    {0, kMinusZ, {-10, 0, 0}},
      {0, kMinusX, {0, 0, 10}},    {90, kPlusZ, {0, 0, 10}},    {90, kPlusX, {10, 0, 0}},
      {180, kMinusZ, {10, 0, 0}},  {180, kPlusX, {0, 0, 10}},   {270, kPlusX, {-10, 0, 0}},
      {270, kPlusZ, {0, 0, -10}},  {-270, kPlusX, {10, 0, 0}},  {-90, kPlusX, {-10, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("yaw " + std::to_string(c.angle) + " hit along (" + std::to_string(c.direction.x) + ", " +
                 std::to_string(c.direction.z) + ")");
    ObstacleController* o = Place(Type("block"), {5, 5}, c.angle);
    Step(1, kMs);
    o->Collide(c.direction);
    EXPECT_TRUE(o->IsTilting());
    Step(99, kMs);
    ExpectAngles(Tilt(o), c.target * 0.5f, 0.1f);
    Step(150, kMs);
    EXPECT_FALSE(o->IsTilting());
    ExpectAngles(Tilt(o), {0, 0, 0}, 1e-4f);
    Object::Destroy(o->gameObject());
  }
}

// Several keyframes run one after the other, each from where the last one
// ended, with its own easing; at the end the part is back at rest.
TEST_F(ObstacleHit, KeyframesRunInOrderAndTheTiltEndsAtRest) {
  UseKeyframes(R"([{"easeFunction": 0, "duration": 0.1, "offset": 8},
                   {"easeFunction": 0, "duration": 0.2, "offset": -4},
                   {"easeFunction": 2, "duration": 0.1, "offset": 0}])");
  ObstacleController* o = Place(Type("cones"), {5, 5}, 0);
  Step(1, kMs);
  o->Collide(kPlusZ);  // leans about x
  Step(99, kMs);
  EXPECT_NEAR(Tilt(o).x, 8.0f, 0.1f) << "end of the first keyframe";
  Step(100, kMs);
  EXPECT_NEAR(Tilt(o).x, 2.0f, 0.1f) << "halfway from 8 to -4";
  Step(100, kMs);
  EXPECT_NEAR(Tilt(o).x, -4.0f, 0.1f) << "end of the second keyframe";
  Step(50, kMs);
  EXPECT_NEAR(Tilt(o).x, -1.0f, 0.1f) << "QuadOut halfway back to 0 covers three quarters";
  EXPECT_TRUE(o->IsTilting());
  Step(60, kMs);
  EXPECT_FALSE(o->IsTilting());
  ExpectAngles(Tilt(o), {0, 0, 0}, 1e-4f);
}

TEST_F(ObstacleHit, TheShippedKeyframesTiltAndSettleWithinHalfASecond) {
  ObstacleController* o = Place(Type("block"), {3, 3}, 90);
  Step();
  o->Collide(kMinusX);
  bool leaned = false;
  for (int i = 0; i < 30 && o->IsTilting(); ++i) {
    Step();
    leaned = leaned || Tilt(o).SqrMagnitude() > 1.0f;
  }
  EXPECT_TRUE(leaned);
  EXPECT_FALSE(o->IsTilting());
  ExpectAngles(Tilt(o), {0, 0, 0}, 1e-4f);
}

TEST_F(ObstacleHit, ExplosiveObstacleTiltsLikeAnyOther) {
  UseKeyframes(R"([{"easeFunction": 0, "duration": 0.2, "offset": 10}])");
  ObstacleController* barrel = Place(Type("explosive_barrel"), {4, 4}, 0);
  ASSERT_TRUE(barrel->IsExplosive());
  Step(1, kMs);
  barrel->Collide(kPlusZ);
  Step(99, kMs);
  ExpectAngles(Tilt(barrel), {5, 0, 0}, 0.1f);
}

// A hit while a tilt runs (nothing but a car should hit, and cars skip a
// tilting obstacle) starts over from the rest pose instead of stacking tilts.
TEST_F(ObstacleHit, AHitDuringATiltStartsOverFromRest) {
  UseKeyframes(R"([{"easeFunction": 0, "duration": 0.2, "offset": 10}])");
  ObstacleController* o = Place(Type("block"), {4, 4}, 0);
  Step(1, kMs);
  o->Collide(kPlusZ);
  Step(99, kMs);
  o->Collide(kPlusX);
  Step(99, kMs);
  ExpectAngles(Tilt(o), {0, 0, -5}, 0.1f);
  Step(150, kMs);
  ExpectAngles(Tilt(o), {0, 0, 0}, 1e-4f);
}

TEST_F(ObstacleHit, WithoutAPlayConfigurationTheHitLogsAndTheObstacleStaysUpright) {
  game->gameConfigurations = nullptr;
  ObstacleController* o = Place(Type("block"), {4, 4}, 0);
  Step();
  o->Collide(kPlusZ);
  Step(2);
  EXPECT_FALSE(o->IsTilting());
  ExpectAngles(Tilt(o), {0, 0, 0}, 1e-4f);
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "no play configuration"), 1);
}

// The hit animation: the trigger that matches the hit's direction relative to
// the obstacle's yaw; a direction off the axes or a yaw off the quarter turns
// fires none.
TEST_F(ObstacleHit, HitAnimationFiresTheTriggerOfTheRelativeDirection) {
  auto* controller = MakeAsset<AnimatorController>(R"({"type": "AnimatorController", "parameters": [
    {"name": "Collided Trigger", "type": "Trigger"}, {"name": "Collided 90 Degrees Trigger", "type": "Trigger"},
    {"name": "Collided 180 Degrees Trigger", "type": "Trigger"}, {"name": "Collided 270 Degrees Trigger", "type": "Trigger"}],
    "states": [{"name": "Idle"}], "defaultState": "Idle"})");
  struct Case {
    int yaw;
    Vector3 direction;
    const char* trigger;  // null: none
  };
  const Case cases[] = {
      {0, kPlusZ, "Collided 180 Degrees Trigger"},   {0, kMinusZ, "Collided Trigger"},
      {0, kPlusX, "Collided 90 Degrees Trigger"},    {0, kMinusX, "Collided 270 Degrees Trigger"},
      {90, kPlusX, "Collided 180 Degrees Trigger"},  {180, kPlusX, "Collided 270 Degrees Trigger"},
      {90, kMinusX, "Collided Trigger"},             {270, kPlusZ, "Collided 90 Degrees Trigger"},
      {270, kMinusZ, "Collided 270 Degrees Trigger"}, {45, kPlusZ, nullptr},
      {0, Vector3(0.6f, 0, 0.8f), nullptr},  // off the axes
  };
  const char* const kTriggers[] = {"Collided Trigger", "Collided 90 Degrees Trigger", "Collided 180 Degrees Trigger",
                                   "Collided 270 Degrees Trigger"};
  for (const Case& c : cases) {
    SCOPED_TRACE("yaw " + std::to_string(c.yaw));
    GameObject* o = GameObject::Create("Animated");
    o->AddComponent<engine::Animator>()->SetController(controller);
    auto* animation = o->AddComponent<ObstacleCollisionAnimation>();
    auto* obstacle = o->AddComponent<ObstacleController>();
    obstacle->collisionAnimation = animation;
    obstacle->SetEulerAngles({0, static_cast<float>(c.yaw), 0});
    obstacle->Collide(c.direction);
    for (const char* trigger : kTriggers)
      EXPECT_EQ(animation->animator->GetBool(trigger), c.trigger && std::string(c.trigger) == trigger) << trigger;
    Object::Destroy(o);
  }
  EXPECT_EQ(log().CountContaining(LogLevel::Warning, "Trigger"), 0);
}

// The shipped block's loose cap jolts the way the car was going, in the
// block's own frame, and settles back on top.
TEST_F(ObstacleHit, ShippedBlockJoltsItsCapAlongTheHit) {
  struct Case {
    int yaw;
    Vector3 direction;
    Vector3 jolt;  // the cap's local offset at the peak, in the block's frame
  };
  const Case cases[] = {{0, kPlusZ, {0, 0, 1}}, {0, kMinusX, {-1, 0, 0}}, {90, kPlusZ, {-1, 0, 0}},
                        {180, kPlusZ, {0, 0, -1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("yaw " + std::to_string(c.yaw));
    ObstacleController* block = Place(Type("block"), {5, 5}, c.yaw);
    Transform* cap = block->collidablePart->transform().Find("Cap");
    ASSERT_NE(cap, nullptr);
    const Vector3 rest = cap->localPosition();
    Step();
    block->Collide(c.direction);
    Step(6);  // 0.1 s: the peak of the jolt
    const Vector3 moved = cap->localPosition() - rest;
    EXPECT_GT(moved.y, 0.03f) << "it hops";
    EXPECT_GT(Vector3::Dot(moved, c.jolt), 0.08f) << moved.x << ", " << moved.z;
    Step(30);
    EXPECT_LT((cap->localPosition() - rest).Magnitude(), 1e-3f);
    Object::Destroy(block->gameObject());
  }
  EXPECT_EQ(ErrorCount(), 0) << Errors();
  EXPECT_EQ(log().CountContaining(LogLevel::Warning, "Trigger"), 0);
}

// The hit particle turns to the hit angle plus its own initial angles, unless
// its template keeps it as it is; either way it plays.
TEST_F(ObstacleHit, HitParticleTurnsToTheHitAngleAndPlays) {
  struct Case {
    Vector3 direction;
    bool changeRotation;
    float yaw;  // expected world yaw of the particle
  };
  const Case cases[] = {{kMinusX, true, 270}, {kPlusX, true, 90}, {kPlusZ, true, 0}, {kMinusZ, true, 180},
                        {kMinusX, false, 90}};
  for (const Case& c : cases) {
    ObstacleController* o = Place(Type("cones"), {4, 4}, 90);  // the shipped particle leans up 30 degrees
    ObstacleCollisionParticle* hit = o->collisionParticle.Get();
    ASSERT_NE(hit, nullptr);
    EXPECT_NEAR(Signed(hit->initialRotation.x), -30.0f, 1e-3f);
    hit->changeRotation = c.changeRotation;
    ASSERT_FALSE(hit->particle->isPlaying());
    o->Collide(c.direction);
    EXPECT_TRUE(hit->particle->isPlaying());
    const Quaternion expected = c.changeRotation ? Quaternion::Euler(Vector3(0, c.yaw, 0) + hit->initialRotation)
                                                 : Quaternion::Euler(0, 90, 0) * Quaternion::Euler(hit->initialRotation);
    EXPECT_LT(Quaternion::Angle(hit->particle->transform().rotation(), expected), 0.05f) << c.yaw;
    Object::Destroy(o->gameObject());
    Step();
  }
}

}  // namespace
