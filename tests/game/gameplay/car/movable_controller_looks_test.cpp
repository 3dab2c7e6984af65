// How a car shows its state: colour, greying and the swipe flash through
// its property block (the shared materials untouched), and the keyframed
// tilt of its body when something hits it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "game/gameplay/controllers/game_controller.h"
#include "game/gameplay/level/game_configurations.h"
#include "tests/game/gameplay/car/car_fixture.h"

using namespace engine;
using car_test::CarTest;

namespace {

int Swappable() { return Shader::PropertyToID("_SwappableColor"); }
int Grey() { return Shader::PropertyToID("_GrayscaleIntensity"); }
int Albedo() { return Shader::PropertyToID("_Albedo"); }

void ExpectColor(const Color& actual, const Color& expected, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

}  // namespace

class CarLooksTest : public CarTest {
 protected:
  /// A parked car that a swipe flashes but does not move.
  MovableController* StillCar() {
    MovableController* car = PlaceCar(Record("car_1x2", {4, 8}, 0, false, Color(0.1f, 0.6f, 0.3f, 1.0f)));
    car->acceleration = 0.0f;
    return car;
  }
  static float GreyOf(const MovableController* car) { return car->movableRenderer->propertyBlock().GetFloat(Grey()); }
  static float AlbedoOf(const MovableController* car) {
    return car->movableRenderer->propertyBlock().GetColor(Albedo()).r;
  }
};

// Colour, grey and flash reach the body and the cabin through one block;
// the wheels and the shared materials never change.
TEST_F(CarLooksTest, ColourGoesThroughThePropertyBlockOnly) {
  Material* body = AssetDatabase::Load<Material>("templates/cars/materials/car_body");
  ASSERT_NE(body, nullptr);
  const Color bodyOwn = body->GetColor(Swappable());
  MovableController* car = StillCar();
  const Color green(0.1f, 0.6f, 0.3f, 1.0f);
  for (Renderer* r : {car->movableRenderer.Get(), car->movableRenderer2.Get()}) {
    ASSERT_NE(r, nullptr);
    ExpectColor(r->propertyBlock().GetColor(Swappable()), green, "body colour");
    EXPECT_EQ(r->propertyBlock().GetFloat(Grey()), 0.0f);
  }
  car->SetBodyColor(Color(0.2f, 0.3f, 0.9f, 1.0f));
  ExpectColor(car->movableRenderer2->propertyBlock().GetColor(Swappable()), Color(0.2f, 0.3f, 0.9f, 1.0f), "recolour");
  EXPECT_EQ(car->BodyColor(), Color(0.2f, 0.3f, 0.9f, 1.0f));

  car->SetInteractable(false);
  car->TryMove({0.0f, -60.0f});
  Step(20);
  EXPECT_GT(GreyOf(car), 0.0f);
  EXPECT_GT(AlbedoOf(car), 0.0f);

  std::vector<Renderer*> renderers;
  car->GetComponentsInChildren<Renderer>(renderers);
  int withBlock = 0;
  for (Renderer* r : renderers) {
    if (r->HasPropertyBlock()) ++withBlock;
    EXPECT_FALSE(r->sharedMaterial()->HasProperty(Swappable())) << r->gameObject()->name() << ": material changed";
  }
  EXPECT_EQ(withBlock, 2) << "only the body and the cabin take the block";
  EXPECT_EQ(car->movableRenderer->sharedMaterial(), body) << "no copy of the material was made";
  ExpectColor(body->GetColor(Swappable()), bodyOwn, "shared material untouched");
}

// The fade runs 1 s unclamped and ends after the frame that passes 1 s; a
// second call with the same value starts nothing; the fade back runs the
// other way.
TEST_F(CarLooksTest, GreyingFadesOverOneSecondOnce) {
  MovableController* car = StillCar();
  Step();
  car->SetInteractable(false);
  EXPECT_FALSE(car->IsInteractable());
  Step(1, 0.3f);
  car->SetInteractable(false);  // a second fade would end one frame later, lower
  const float expected[] = {0.6f, 0.9f, 1.2f, 1.2f, 1.2f};
  for (float e : expected) {
    Step(1, 0.3f);
    EXPECT_NEAR(GreyOf(car), e, 1e-4f);
  }
  car->SetInteractable(true);
  for (float e : {0.7f, 0.4f, 0.1f, -0.2f, -0.2f}) {
    Step(1, 0.3f);
    EXPECT_NEAR(GreyOf(car), e, 1e-4f);
  }
  EXPECT_TRUE(car->IsInteractable());
}

// The flash: up to 0.4 in 0.2 s (sine out), back in 0.2 s (sine in), ending at exactly zero.
TEST_F(CarLooksTest, SwipeFlashRisesAndEndsAtZero) {
  MovableController* car = StillCar();
  Step();
  car->TryMove({0.0f, -60.0f});
  Step(1, 0.1f);
  EXPECT_NEAR(AlbedoOf(car), 0.4f * std::sin(0.5f * Mathf::PI / 2.0f), 1e-4f);
  Step(1, 0.1f);
  EXPECT_NEAR(AlbedoOf(car), 0.4f, 1e-4f);
  Step(1, 0.1f);
  EXPECT_NEAR(AlbedoOf(car), 0.4f * std::cos(0.5f * Mathf::PI / 2.0f), 1e-4f);  // 0.4 x (1 - sine in)
  Step(1, 0.1f);
  EXPECT_EQ(car->movableRenderer->propertyBlock().GetColor(Albedo()), Color(0.0f, 0.0f, 0.0f, 0.0f));
  ExpectColor(car->movableRenderer->propertyBlock().GetColor(Swappable()), car->BodyColor(), "colour rewritten");
}

// The tilt keyframes chain from the value just set (never read back), on the
// axis the car's yaw and the hit direction give, then the part goes back to
// its rest pose.
TEST_F(CarLooksTest, TiltPlaysTheKeyframesOnTheHitAxis) {
  game->gameConfigurations = MakeAsset<GameConfigurations>(R"({"type": "GameConfigurations", "collisionData": [
    {"easeFunction": 0, "duration": 0.125, "offset": 10},
    {"easeFunction": 0, "duration": 0.125, "offset": -6},
    {"easeFunction": 0, "duration": 0.125, "offset": 0}]})");
  struct Case {
    int angle;
    Vector3 direction;
    int axis;     // 0: local x, 2: local z
    float sign;
  };
  const Case cases[] = {
      {0, Vector3::Right(), 0, 1.0f},    // target (offset, 90, 0)
      {90, Vector3::Right(), 2, 1.0f},   // target (0, 90, offset)
      {-90, Vector3::Forward(), 0, 1.0f},
      {0, Vector3::Forward(), 2, 1.0f},
      {180, Vector3::Forward(), 2, -1.0f},
  };
  const float perFrame[] = {5.0f, 10.0f, 2.0f, -6.0f, -3.0f, 0.0f};
  for (const Case& c : cases) {
    SCOPED_TRACE("yaw " + std::to_string(c.angle) + " hit along (" + std::to_string(c.direction.x) + ", " +
                 std::to_string(c.direction.z) + ")");
    MovableController* car = PlaceCar("car_1x2", {6, 6}, c.angle);
    Step();
    car->Collide(c.direction);
    EXPECT_TRUE(car->IsTilting());
    Transform& part = car->collidablePart->transform();
    for (float expected : perFrame) {
      Step(1, 1.0f / 16.0f);
      const Vector3 e = part.localEulerAngles();
      const float tilt = c.axis == 0 ? e.x : e.z;
      const float other = c.axis == 0 ? e.z : e.x;
      EXPECT_NEAR(std::remainder(tilt - c.sign * expected, 360.0f), 0.0f, 1e-3f);
      EXPECT_NEAR(std::remainder(other, 360.0f), 0.0f, 1e-3f);
      EXPECT_NEAR(e.y, 90.0f, 1e-3f);
    }
    EXPECT_FALSE(car->IsTilting());
    EXPECT_EQ(part.localEulerAngles(), Vector3(0.0f, 90.0f, 0.0f));
    Object::Destroy(car->gameObject());
    LevelObjectsSpawner::movables.clear();
    Step();
  }
}

// Without keyframes the tilt ends at once; a car out of play is not tilted
// (and not left marked as tilting).
TEST_F(CarLooksTest, TiltWithoutKeyframesOrOutOfPlay) {
  game->gameConfigurations = MakeAsset<GameConfigurations>(R"({"type": "GameConfigurations", "collisionData": []})");
  MovableController* car = PlaceCar("car_1x2", {6, 6}, 0);
  car->Collide(Vector3::Right());
  EXPECT_FALSE(car->IsTilting());
  car->gameObject()->SetActive(false);
  car->Collide(Vector3::Right());
  EXPECT_FALSE(car->IsTilting());
}
