// Car placement, the swipe's axis and sense, the fixed-step drive, and the
// bounce that puts a car that hit something back on the cell before it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/particle_system.h"
#include "game/gameplay/ui/ui_touch_handler.h"
#include "tests/game/gameplay/car/car_fixture.h"

using namespace engine;
using car_test::CarTest;
using car_test::kRows;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

void ExpectWholeCorner(const Vector3& corner, const char* what) {
  EXPECT_NEAR(corner.x, std::round(corner.x), 1e-4f) << what;
  EXPECT_NEAR(corner.z, std::round(corner.z), 1e-4f) << what;
}

Vector3 Facing(int angle) {
  switch (((angle % 360) + 360) % 360) {
    case 90: return Vector3::Right();
    case 180: return Vector3::Back();
    case 270: return Vector3::Left();
    default: return Vector3::Forward();
  }
}

/// The drag (press minus current, in pixels) that sends a car lying along `direction`'s axis along it.
Vector2 SwipeToward(const Vector3& direction) {
  if (direction.x > 0.5f) return {-60.0f, 0.0f};
  if (direction.x < -0.5f) return {60.0f, 0.0f};
  if (direction.z > 0.5f) return {0.0f, -60.0f};
  return {0.0f, 60.0f};
}

/// The grid cell whose centre is the world point (x, z).
Vector2Int CellAt(const Vector3& p) {
  return {static_cast<int>(std::floor(p.x)), kRows - 1 - static_cast<int>(std::floor(p.z))};
}

/// Records the car's position after every fixed step of the car (it is created after the car).
class StepProbe : public Component {
  ENGINE_OBJECT(StepProbe)

 public:
  void FixedUpdate() override {
    if (MovableController* c = car.Get()) positions.push_back(c->Position());
  }
  Ref<MovableController> car;
  std::vector<Vector3> positions;
};

}  // namespace

ENGINE_REGISTER_TYPE(StepProbe);

// The placement example: offset (-1, 0, -0.5) at (3, 0, 1.5) with yaw 90; and
// a car set at -90 reads its yaw back as exactly 270, which the tilt relies on.
TEST_F(CarTest, InitPlacesTheCarByTheGridRule) {
  UseLevel("test/empty_level");  // 6 rows
  MovableController* car = PlaceCar("car_1x2", {3, 4}, 90);
  ExpectNear(car->offset, {-1.0f, 0.0f, -0.5f}, "offset");
  ExpectNear(car->Position(), {3.0f, 0.0f, 1.5f}, "position");
  EXPECT_EQ(car->Euler().y, 90.0f);
  ExpectWholeCorner(Corner(car), "corner");

  MovableController* turned = PlaceCar("car_1x3", {1, 1}, -90);
  EXPECT_EQ(turned->Euler().y, 270.0f);
  ExpectWholeCorner(Corner(turned), "corner at -90");

  EXPECT_FALSE(car->isMoving);
  EXPECT_EQ(car->speed, 0.0f);
  EXPECT_EQ(car->movementDirection, Vector3::Zero());
  EXPECT_TRUE(car->IsInteractable());
  EXPECT_TRUE(UITouchHandler::CarMove);
}

// The axis comes from the record's angle; the sense from the drag; a zero
// component gives the positive axis; the backwards flag from the facing.
TEST_F(CarTest, SwipePicksTheAxisFromTheAngleAndTheSenseFromTheDrag) {
  struct Case {
    int angle;
    Vector2 delta;
    Vector3 direction;
    bool backwards;
  };
  const Case cases[] = {
      {0, {0, -60}, Vector3::Forward(), false},   // finger up
      {0, {0, 60}, Vector3::Back(), true},        // finger down
      {0, {-80, 0}, Vector3::Forward(), false},   // a sideways drag on a car along z: y is 0
      {180, {0, -60}, Vector3::Forward(), true},  // finger up on a car facing -z
      {180, {0, 60}, Vector3::Back(), false},
      {90, {-60, 0}, Vector3::Right(), false},    // finger right
      {90, {60, 0}, Vector3::Left(), true},
      {270, {60, 0}, Vector3::Left(), false},     // finger left on a car facing -x
      {-270, {-60, 0}, Vector3::Right(), false},
      {-90, {0, 0}, Vector3::Right(), true},      // no drag at all: the positive axis
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("angle " + std::to_string(c.angle) + " delta (" + std::to_string(c.delta.x) + ", " +
                 std::to_string(c.delta.y) + ")");
    MovableController* car = PlaceCar("car_1x2", {6, 6}, c.angle);
    car->TryMove(c.delta);
    EXPECT_EQ(car->movementDirection, c.direction);
    EXPECT_EQ(car->isMovingBackwards, c.backwards);
    EXPECT_TRUE(car->isMoving);
    EXPECT_FALSE(UITouchHandler::CarMove);
    Object::Destroy(car->gameObject());
    Step();
  }
}

// Accelerate, cap, then move, in every fixed step; a leaving or jolting car
// keeps gaining speed but stands still.
TEST_F(CarTest, FixedStepAcceleratesThenMoves) {
  MovableController* car = PlaceCar("car_1x2", {0, 15}, 90);  // bottom row, facing +x
  car->acceleration = 50.0f;
  car->maxSpeed = 20.0f;
  Step();  // Start
  const Vector3 start = car->Position();
  car->TryMove({-60.0f, 0.0f});
  for (int i = 0; i < 10; ++i) StepFixed();
  EXPECT_NEAR(car->speed, 10.0f, 1e-3f);
  EXPECT_NEAR(car->Position().x - start.x, 1.1f, 1e-3f);  // 0.02 x (1 + 2 + ... + 10)
  for (int i = 0; i < 15; ++i) StepFixed();
  EXPECT_NEAR(car->speed, 20.0f, 1e-4f);
  EXPECT_NEAR(car->Position().x - start.x, 6.2f, 1e-3f);  // 0.02 x (210 + 5 x 20)

  car->SetIsFinishing(true);
  car->maxSpeed = 30.0f;
  const Vector3 held = car->Position();
  StepFixed();
  EXPECT_NEAR(car->speed, 21.0f, 1e-4f);
  ExpectNear(car->Position(), held, "a leaving car is moved by its exit, not by the fixed step");
}

// With the shipped templates' speeds a car never covers more than 0.7 cells
// in one fixed step, whatever the frame rate, so a hit is always reported
// before the snap would round into the blocker.
TEST_F(CarTest, ShippedCarsNeverMoveMoreThanSevenTenthsOfACellPerFixedStep) {
  for (const char* type : {"car_1x2", "car_1x3"}) {
    SCOPED_TRACE(type);
    MovableController* car = PlaceCar(type, {0, 15}, 90);
    EXPECT_LE(car->maxSpeed * Time::fixedDeltaTime(), 0.7f);
    auto* probe = GameObject::Create("Probe")->AddComponent<StepProbe>();
    probe->car = car;
    Step();
    car->TryMove({-60.0f, 0.0f});
    for (float frame : {1.0f / 60.0f, 1.0f / 20.0f, 0.1f}) Step(8, frame);  // hitches included
    ASSERT_GT(probe->positions.size(), 20u);
    float longest = 0.0f;
    for (size_t i = 1; i < probe->positions.size(); ++i)
      longest = std::max(longest, Vector3::Distance(probe->positions[i], probe->positions[i - 1]));
    EXPECT_LE(longest, 0.7f);
    EXPECT_NEAR(longest, car->maxSpeed * Time::fixedDeltaTime(), 1e-3f);  // it did reach top speed
    Object::Destroy(car->gameObject());
    Object::Destroy(probe->gameObject());
    LevelObjectsSpawner::movables.clear();
    Step();
  }
}

// Every size, angle and sense, against an obstacle and against a parked car:
// the car drives until it hits, and stops on the cell before the blocker,
// whole on the grid; a parked car it hits tilts and its burst plays at the
// end that hit.
TEST_F(CarTest, SwipedCarStopsOnTheCellBeforeTheBlocker) {
  constexpr int kFreeCells = 4;
  for (const char* type : {"car_1x2", "car_1x3"}) {
    for (int angle : {0, 90, 180, 270}) {
      for (bool backwards : {false, true}) {
        for (bool blockIsCar : {false, true}) {
          SCOPED_TRACE(std::string(type) + " angle " + std::to_string(angle) +
                       (backwards ? " backwards" : " forwards") +
                       (blockIsCar ? " into a parked car" : " into an obstacle"));
          MovableController* car = PlaceCar(type, {7, 7}, angle);
          const Vector3 direction = backwards ? -Facing(angle) : Facing(angle);
          const float halfLength = static_cast<float>(car->Length()) / 2.0f;
          const Vector3 start = car->Position();
          const Vector2Int cell = CellAt(start + direction * (halfLength + kFreeCells + 0.5f));

          MovableController* parked = nullptr;
          ObstacleController* obstacle = nullptr;
          // A parked car across the path: along x for a car driving along z, and the other way round.
          if (blockIsCar) parked = PlaceCar("car_1x2", cell, std::fabs(direction.z) > 0.5f ? 90 : 0);
          else obstacle = PlaceBlock(cell);
          const Vector3 parkedAt = parked ? parked->Position() : Vector3{};
          Step();

          car->TryMove(SwipeToward(direction));
          EXPECT_EQ(car->isMovingBackwards, backwards);
          bool hit = false;
          for (int i = 0; i < 300 && !hit; ++i) {
            Step();
            hit = car->isCollisionMovement;
          }
          ASSERT_TRUE(hit);
          if (parked) {
            EXPECT_TRUE(parked->IsTilting());
            ParticleSystem* burst = car->hitParticle.Get();
            ASSERT_NE(burst, nullptr);
            EXPECT_TRUE(burst->isPlaying());
            const float z = burst->transform().localPosition().z;
            EXPECT_GT(backwards ? -z : z, 0.0f) << "the burst plays at the end that hit";
          } else {
            EXPECT_TRUE(obstacle->IsTilting());
            EXPECT_FALSE(car->hitParticle->isPlaying());
          }

          ASSERT_TRUE(Settle(car));
          ExpectNear(car->Position(), start + direction * static_cast<float>(kFreeCells), "parked before the blocker");
          ExpectWholeCorner(Corner(car), "corner");
          EXPECT_EQ(car->Euler().y, static_cast<float>(angle));
          EXPECT_TRUE(UITouchHandler::CarMove);
          if (parked) ExpectNear(parked->Position(), parkedAt, "the parked car stays where it was");

          Object::Destroy(car->gameObject());
          Object::Destroy(parked ? parked->gameObject() : obstacle->gameObject());
          LevelObjectsSpawner::movables.clear();
          Step();
        }
      }
    }
  }
}

// The snap: the nearest corner a third of a cell behind the contact point,
// so a car well past its last cell corner goes forward one more cell.
TEST_F(CarTest, SnapRoundsAThirdOfACellBehindTheContact) {
  struct Case {
    Vector2 drag;
    float cornerX;   // position minus offset, in x, when the contact is reported
    float snappedX;
  };
  const Case cases[] = {
      {{-60, 0}, 5.2f, 5.0f},   // +x: 5.2 - 1/3 rounds to 5
      {{-60, 0}, 5.9f, 6.0f},   // +x: 5.9 - 1/3 rounds to 6
      {{60, 0}, 5.17f, 6.0f},   // -x: 5.17 + 1/3 = 5.503 rounds to 6
      {{60, 0}, 5.16f, 5.0f},   // -x: 5.16 + 1/3 = 5.493 rounds to 5
  };
  GameObject* wall = PlaceBlock({12, 3})->gameObject();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cornerX);
    MovableController* car = PlaceCar("car_1x2", {3, 4}, 90);
    Step();
    car->TryMove(c.drag);
    const Vector3 corner = Corner(car);
    car->SetPosition({c.cornerX + car->offset.x, 0.0f, corner.z + car->offset.z});
    Collision contact;
    contact.gameObject = wall;
    contact.collider = wall->GetComponent<Collider>();
    car->OnCollisionEnter(contact);
    EXPECT_NEAR(Corner(car).x, c.snappedX, 1e-5f);
    EXPECT_NEAR(Corner(car).z, corner.z, 1e-5f);
    Object::Destroy(car->gameObject());
    LevelObjectsSpawner::movables.clear();
    Step();
  }
}
