// Ray casts and box queries: closest hit by layer mask, triggers skipped,
// flat boxes hit by slanted rays, turned boxes, rays from inside, and the
// oriented overlap box a barrier polls before closing.
#include <cmath>

#include "tests/engine/physics/physics_fixture.h"

using namespace engine;

namespace physics_test {
namespace {

// Places boxes with the fixture's helpers, runs ray and box queries, and compares the results with
// positions worked out by hand. The queries read transforms and active states as they are at the
// call, so no fixed step is needed before them; the steps that do occur complete a destruction or
// create an outdated earlier state. Several tests share one ray along x at height 0.5, which
// crosses boxes centred on that line through the middle.
class QueriesTest : public PhysicsTest {};

const Ray kAlongX{{0, 0.5f, 0}, {1, 0, 0}};

TEST_F(QueriesTest, ARayHitsTheClosestNonTriggerColliderInTheMask) {
  // The nearest box, with its face at x = 1, and on the car layer: a ray that took triggers into
  // account would report it instead of the car.
  Box("Trigger", {1.5f, 0.5f, 0}, {1, 1, 1}, kCarLayer, true);
  Car("Car", {3, 0.5f, 0}, 0, {1, 1, 1});
  Box("Obstacle", {6, 0.5f, 0}, {1, 1, 1}, kObstacleLayer);
  Box("Prop", {9, 0.5f, 0}, {1, 1, 1}, kPropLayer);
  struct Case {
    const char* name;
    int mask;
    float maxDistance;
    const char* expected;  // null: no hit
    float distance;
  };
  // Distances run to the near face, half a unit before the centre: 3 - 0.5 = 2.5 for the car. A
  // ray ending exactly on the face hits, one of 2.49 does not, and a negative length hits nothing
  // rather than counting as unlimited. The mask 8192 is 1 << 13, the prop layer.
  const Case cases[] = {
      {"every layer", Physics::kAllLayers, Physics::kInfinity, "Car", 2.5f},
      {"obstacles and props", LayerMask::GetMask(kObstacleLayer, kPropLayer), Physics::kInfinity, "Obstacle", 5.5f},
      {"props only", 8192, 200.0f, "Prop", 8.5f},
      {"no layer", LayerMask::kNothing, Physics::kInfinity, nullptr, 0},
      {"buttons only", LayerMask::Of(kButtonLayer), Physics::kInfinity, nullptr, 0},
      {"ends just short", Physics::kAllLayers, 2.49f, nullptr, 0},
      {"ends on the face", Physics::kAllLayers, 2.5f, "Car", 2.5f},
      {"negative length", Physics::kAllLayers, -1.0f, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    const bool found = Physics::Raycast(kAlongX, hit, c.maxDistance, c.mask);
    ASSERT_EQ(found, c.expected != nullptr);
    // The overload without a hit result must agree with the one that fills it in.
    EXPECT_EQ(Physics::Raycast(kAlongX, c.maxDistance, c.mask), found);
    if (!found) continue;
    EXPECT_EQ(hit.gameObject->name(), c.expected);
    EXPECT_FLOAT_EQ(hit.distance, c.distance);
  }
}

TEST_F(QueriesTest, AHitNamesTheColliderItsObjectAndBodyAndThePointAndNormal) {
  GameObject* car = Car("Car", {3, 0.5f, 0}, 0, {1, 1, 1});
  RaycastHit hit;
  // Off centre at z = 0.25, so the expected point must keep that offset and cannot be confused
  // with the middle of the face.
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0.5f, 0.25f}, {1, 0, 0}), hit));
  EXPECT_EQ(hit.collider, car->GetComponent<BoxCollider>());
  EXPECT_EQ(hit.gameObject, car);
  EXPECT_EQ(hit.transform, &car->transform());
  EXPECT_EQ(hit.rigidbody, car->GetComponent<Rigidbody>());
  EXPECT_EQ(hit.point, Vector3(2.5f, 0.5f, 0.25f));
  EXPECT_EQ(hit.normal, Vector3(-1, 0, 0));
  EXPECT_FLOAT_EQ(hit.distance, 2.5f);
}

TEST_F(QueriesTest, AFlatBoxIsHitByASlantedRayWhereTheRayCrossesIt) {
  // A world-space button: a zero-depth box on layer 10, scaled down, pivot at its bottom.
  struct Case {
    const char* name;
    Vector3 euler;
    Vector3 localTarget;  // in the button's own space
    bool hits;
  };
  // Targets are in unscaled units. The box is 150 by 60 around (0, 30, 0), so it spans x -75 to 75
  // and y 0 to 60: an x of 70 is inside, while 80 is 5 units past the edge, or 0.05 in the world
  // at a scale of 0.01.
  const Case cases[] = {
      {"facing the lot", {0, 0, 0}, {20, 40, 0}, true},
      {"tilted towards the camera", {-35, 0, 0}, {-60, 10, 0}, true},
      {"turned around", {0, 180, 0}, {70, 55, 0}, true},
      {"aimed past its edge", {0, 0, 0}, {80, 30, 0}, false},
  };
  const Vector3 camera{2, 9, -6};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* button = Box("Button", {2, 1, 5}, {150, 60, 0}, kButtonLayer);
    button->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    button->transform().SetEulerAngles(c.euler);
    button->GetComponent<BoxCollider>()->center = {0, 30, 0};
    // Computed after the scale and the rotation are set, since both decide where the target lies
    // in the world.
    const Vector3 target = button->transform().TransformPoint(c.localTarget);
    // The direction is as long as the gap to the target, yet the hit distance is checked in world
    // units, not as a fraction of that length.
    const Ray ray(camera, target - camera);
    RaycastHit hit;
    ASSERT_EQ(Physics::Raycast(ray, hit, 200.0f, LayerMask::Of(kButtonLayer)), c.hits);
    if (c.hits) {
      EXPECT_NEAR(Vector3::Distance(hit.point, target), 0.0f, 1e-4f);
      EXPECT_NEAR(hit.distance, Vector3::Distance(camera, target), 1e-4f);
      EXPECT_LT(Vector3::Dot(hit.normal, ray.direction), 0.0f) << "the normal faces the ray";
      // Only the axis of the normal is checked here. Its sign depends on which side of the flat
      // box the camera sees, and the check above settles that.
      EXPECT_NEAR(std::fabs(Vector3::Dot(hit.normal, button->transform().forward())), 1.0f, 1e-5f);
    }
    Object::Destroy(button);
    // Lets the destruction take effect, so the ray of the next case does not meet this button.
    FixedStep();
  }
}

TEST_F(QueriesTest, ATurnedBoxIsEnteredThroughTheFaceTheRayMeetsFirst) {
  GameObject* box = Box("Turned", {5, 0.5f, 0});
  box->transform().SetEulerAngles({0, 30, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kAlongX, hit));
  const Vector3 localX = box->transform().right();
  // The face lies 0.5 from the centre along the box's own axis, and the ray runs at 30 degrees to
  // that axis, so it meets the face 0.5 / cos 30 = 0.577 before the centre, at about 4.423.
  EXPECT_NEAR(hit.distance, 5.0f - 0.5f / std::cos(30.0f * Mathf::Deg2Rad), 1e-5f);
  EXPECT_NEAR(Vector3::Distance(hit.normal, -localX), 0.0f, 1e-5f);
}

TEST_F(QueriesTest, ARayStartingInsideABoxHitsOnlyWhatLiesBeyondIt) {
  // Spans x -1 to 1 around the ray's start; leaving through its far face at x = 1 must not count
  // as a hit.
  Box("Around", {0, 0.5f, 0}, {2, 2, 2});
  Box("Beyond", {4, 0.5f, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kAlongX, hit));
  EXPECT_EQ(hit.gameObject->name(), "Beyond");
}

TEST_F(QueriesTest, RaysSeeCollidersWhereTheyAreNowAndNeverInactiveOnes) {
  GameObject* moved = Box("Moved", {3, 10, 0});
  GameObject* hidden = Box("Hidden", {2, 0.5f, 0});
  GameObject* disabled = Box("Disabled", {2.5f, 0.5f, 0.2f});
  // Runs while the objects are still in their old state: a query relying on what the last step saw
  // would hit Hidden at x = 1.5.
  FixedStep();
  hidden->SetActive(false);
  disabled->GetComponent<BoxCollider>()->SetEnabled(false);
  moved->transform().SetPosition({3, 0.5f, 0});  // no fixed step since
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kAlongX, hit));
  EXPECT_EQ(hit.gameObject, moved);
}

TEST_F(QueriesTest, ARayWithoutADirectionHitsNothingAndSaysSo) {
  Box("Box", {0, 0, 0});
  Ray ray;
  ray.direction = {0, 0, 0};
  EXPECT_FALSE(Physics::Raycast(ray));
  EXPECT_EQ(log().Count("Physics.Raycast: the ray has no direction; it hits nothing"), 1);
}

// --- Overlap box -----------------------------------------------------------------------

TEST_F(QueriesTest, TheBarrierBoxFindsOnlyCarsThatShareItsTurnedVolume) {
  // Obstacle at (5, 0, 5) turned 90, blocking collider centre (1, 0.5, 0), size (2, 1, 1):
  // the box is centred at position + centre as stored, turned with the obstacle.
  const Vector3 center{6, 0.5f, 5};
  // Half of the size (2, 1, 1). The quarter turn lays the long x axis along z.
  const Vector3 half{1, 0.5f, 0.5f};
  const Quaternion turned = Quaternion::Euler(0, 90, 0);  // covers x 5.5..6.5, z 4..6
  GameObject* inside = Car("Inside", {6, 0.5f, 5.5f}, 0, {1, 1, 1});
  Car("Touching", {7, 0.5f, 5}, 0, {1, 1, 1});
  // Its left face is at x = 6.4 and the barrier box ends at 6.5, so they share 0.1.
  GameObject* sharing = Car("SharingATenth", {6.9f, 0.5f, 4}, 0, {1, 1, 1});
  // Starts at x = 6.7, outside the turned box but inside the unturned one, which would reach 7.
  Car("OnlyInTheUnturnedBox", {7.2f, 0.5f, 5}, 0, {1, 1, 1});
  Car("Lifted", {6, 9.6f, 5}, 0, {1, 1, 1});
  Box("ObstacleInside", {6, 0.5f, 4.5f}, {1, 1, 1}, kObstacleLayer);
  Box("TriggerInside", {6, 0.5f, 5}, {1, 1, 1}, kCarLayer, true);

  // Five old entries, so a final size of two shows that the list is replaced, not appended to.
  std::vector<Collider*> found{nullptr, nullptr, nullptr, nullptr, nullptr};
  // 256 is 1 << 8, the car layer. The mask rules out the obstacle, but the trigger is on that
  // layer and must be left out for being a trigger.
  EXPECT_EQ(Physics::OverlapBox(center, half, turned, 256, found), 2);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->gameObject(), inside);
  EXPECT_EQ(found[1]->gameObject(), sharing);
  EXPECT_TRUE(Physics::CheckBox(center, half, turned, 256));

  inside->SetActive(false);
  // Moves the left face from 6.4 to 6.5, level with the edge of the box.
  sharing->transform().Translate({0.1f, 0, 0});  // now only touching; no fixed step since
  EXPECT_EQ(Physics::OverlapBox(center, half, turned, 256, found), 0);
  EXPECT_TRUE(found.empty());
  EXPECT_FALSE(Physics::CheckBox(center, half, turned, 256));
  // The obstacle is still inside, so the empty results above come from the cars having left, not
  // from a query that finds nothing at all.
  EXPECT_TRUE(Physics::CheckBox(center, half, turned, LayerMask::Of(kObstacleLayer)));
}

}  // namespace
}  // namespace physics_test
