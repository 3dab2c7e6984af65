// Which pairs report and what they report: the layer matrix, the body rule
// for contacts, trigger pairs, compound bodies, the Collision payload, and
// boxes shaped by scale, rotation and centre.
#include <cmath>

#include "tests/engine/physics/physics_fixture.h"

using namespace engine;

namespace physics_test {
namespace {

using Strings = std::vector<std::string>;

// The tests vary one property of a pair at a time (layer, trigger flag, body, shape) and read the
// outcome from Events() or from the Collision objects kept in the receiver's log. Meet is the
// common path for table rows: it builds A and B, runs one detection, takes the events and clears
// up. The layer matrix is shared state that outlives a pair, so whoever changes it between rows
// has to restore it.
class ContactRulesTest : public PhysicsTest {
 protected:
  /// A body-carrying box A overlapping a box B (static unless `bBody`), one detection.
  Strings Meet(int layerA, int layerB, bool aTrigger = false, bool bTrigger = false, bool aBody = true,
               bool bBody = false) {
    Events().clear();
    GameObject* a = Box("A", {0, 0.5f, 0}, {1, 1, 1}, layerA, aTrigger);
    // B lies 0.5 into A, far beyond any tolerance, so an empty result means the pair was ruled out
    // and not that it was missed.
    GameObject* b = Box("B", {0.5f, 0.5f, 0}, {1, 1, 1}, layerB, bTrigger);
    if (aBody) a->AddComponent<Rigidbody>();
    if (bBody) b->AddComponent<Rigidbody>();
    FixedStep();
    // Copied before the clean-up step, so the result covers exactly one detection.
    Strings out = Events();
    Object::Destroy(a);
    Object::Destroy(b);
    // Frees both boxes, so the next call's A and B do not meet the old ones.
    FixedStep();
    return out;
  }
};

// Both parties report, A first because it is created first.
const Strings kContact{"A:Contact:B", "B:Contact:A"};
const Strings kTrigger{"A:Trigger:B", "B:Trigger:A"};
const Strings kNone{};

// --- Layer matrix ---------------------------------------------------------------------

TEST_F(ContactRulesTest, TheLayerMatrixDecidesWhichPairsReport) {
  struct Case {
    const char* name;
    int layerA, layerB;
    // Applied before the boxes meet and undone after. Each pair may be given in either order.
    std::vector<std::pair<int, int>> ignored;
    bool bTrigger;
    Strings expected;
  };
  // The last two rows guard the ends of the matrix: with layers 0 and 31 ignored, 31 against 30
  // must still report.
  const Case cases[] = {
      {"car against obstacle", kCarLayer, kObstacleLayer, {}, false, kContact},
      {"ignored pair, either order", kCarLayer, kObstacleLayer, {{kObstacleLayer, kCarLayer}}, false, kNone},
      {"car against prop, ignored", kCarLayer, kPropLayer, {{kCarLayer, kPropLayer}}, false, kNone},
      {"other pairs untouched", kCarLayer, kCarLayer, {{kCarLayer, kPropLayer}}, false, kContact},
      {"a trigger obeys the matrix too", kCarLayer, 0, {{0, kCarLayer}}, true, kNone},
      {"a layer ignoring itself", 31, 31, {{31, 31}}, false, kNone},
      {"layer 31 against layer 0", 31, 0, {{0, 31}}, false, kNone},
      {"layer 31 against 30, not ignored", 31, 30, {{0, 31}}, false, kContact},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto [x, y] : c.ignored) Physics::IgnoreLayerCollision(x, y, true);
    // Reads the pair back with its layers swapped, since one call has to cover both orders.
    for (auto [x, y] : c.ignored) EXPECT_TRUE(Physics::GetIgnoreLayerCollision(y, x));
    EXPECT_EQ(Meet(c.layerA, c.layerB, false, c.bTrigger), c.bTrigger && !c.expected.empty() ? kTrigger : c.expected);
    // Left in place, the ignored pair would silence later rows, such as car against prop leaking
    // into another case.
    for (auto [x, y] : c.ignored) Physics::IgnoreLayerCollision(x, y, false);
  }
}

TEST_F(ContactRulesTest, IgnoringALayerPairMidOverlapLeavesSilentlyAndRestoringItEntersAgain) {
  Car("Car", {0, 0.5f, 0}, 0, {1, 1, 1});
  Box("Prop", {0.5f, 0.5f, 0}, {1, 1, 1}, kPropLayer);
  FixedStep();
  ASSERT_EQ(Events().size(), 2u);
  // Leaving out the last argument means ignore. The boxes stay where they are; only the rule
  // changes.
  Physics::IgnoreLayerCollision(kCarLayer, kPropLayer);
  FixedStep(2);
  EXPECT_EQ(Events().size(), 2u);
  Physics::IgnoreLayerCollision(kCarLayer, kPropLayer, false);
  FixedStep();
  // Nothing has moved, yet the pair counts as new, because ignoring it had dropped it.
  EXPECT_EQ(Events().size(), 4u);
}

TEST_F(ContactRulesTest, LayersOutsideTheRangeAreRefusedWithAnError) {
  Physics::IgnoreLayerCollision(8, 32);
  // An out-of-range query answers false, meaning not ignored, and logs an error.
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(-1, 8));
  EXPECT_EQ(log().Count("IgnoreLayerCollision: layers must be in 0..31; got 8 and 32"), 1);
  EXPECT_EQ(log().Count("GetIgnoreLayerCollision: layers must be in 0..31; got -1 and 8"), 1);
  // Had 32 been clamped to 31 instead of refused, layers 8 and 31 would now be ignored.
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 31));
}

// --- Who reports ----------------------------------------------------------------------

TEST_F(ContactRulesTest, ContactsNeedABodyOnEitherSideAndTriggersNeedNone) {
  struct Case {
    const char* name;
    bool aTrigger, bTrigger, aBody, bBody;
    Strings expected;
  };
  // A body on either side is enough for a contact and two are no different. Once one side is a
  // trigger, bodies stop mattering.
  const Case cases[] = {
      {"body against static", false, false, true, false, kContact},
      {"body against body", false, false, true, true, kContact},
      {"static against static", false, false, false, false, kNone},
      {"static trigger against static box", true, false, false, false, kTrigger},
      {"trigger against trigger", true, true, false, false, kTrigger},
      {"body against trigger", false, true, true, false, kTrigger},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Meet(0, 0, c.aTrigger, c.bTrigger, c.aBody, c.bBody), c.expected);
  }
}

TEST_F(ContactRulesTest, AChildColliderReportsToItsOwnObjectAndToItsBodysObject) {
  GameObject* car = GameObject::Create("Car");
  car->AddComponent<EventLog>();
  // The car has a body and a log but no collider; its colliders sit on the children added next.
  auto* body = car->AddComponent<Rigidbody>();
  GameObject* bumper = Box("Bumper", {0, 0.5f, 0}, {1, 1, 1});
  bumper->transform().SetParent(&car->transform());
  GameObject* trunk = Box("Trunk", {0, 0.5f, 0.5f}, {1, 1, 1});  // overlaps the bumper: same body
  trunk->transform().SetParent(&car->transform());
  FixedStep();
  EXPECT_TRUE(Events().empty()) << "two colliders of one body never meet";

  // The wall ends at z = -0.3, which is 0.2 into the bumper and 0.3 short of the trunk, so only
  // the bumper can meet it.
  GameObject* wall = Box("Wall", {0, 0.5f, -0.8f});
  FixedStep();
  // The hit is told twice on the car's side, to the bumper and to the object with the body, but
  // the wall hears of it once.
  EXPECT_EQ(Events(), (Strings{"Bumper:Contact:Wall", "Car:Contact:Wall", "Wall:Contact:Bumper"}));
  ASSERT_EQ(LogOf(wall)->contacts.size(), 1u);
  EXPECT_EQ(LogOf(wall)->contacts[0].rigidbody, body);
  // The payload points to two different objects: the body is the car's, the object is the one
  // holding the collider that was hit.
  EXPECT_EQ(LogOf(wall)->contacts[0].gameObject, bumper);
}

// --- What a contact carries -----------------------------------------------------------

TEST_F(ContactRulesTest, ACollisionDescribesTheOtherPartySeenFromEachSide) {
  GameObject* a = Car("A", {-5, 0.5f, 0}, 0, {1, 1, 1});
  GameObject* b = Car("B", {0.75f, 0.5f, 0}, 0, {1, 1, 1});
  // The velocity is there for the payload. If the step also moved the car by it, the depth checked
  // below would not stay 0.25.
  a->GetComponent<Rigidbody>()->velocity = {5, 0, 0};
  FixedStep();
  // A now ends at x = 0.5 and B starts at 0.25. The shared slab is 0.25 thick with its middle at
  // 0.375.
  a->transform().SetPosition({0, 0.5f, 0});  // 0.25 into B along +x
  FixedStep();
  ASSERT_EQ(LogOf(a)->contacts.size(), 1u);
  ASSERT_EQ(LogOf(b)->contacts.size(), 1u);

  const Collision& seenByA = LogOf(a)->contacts[0];
  EXPECT_EQ(seenByA.collider, b->GetComponent<BoxCollider>());
  EXPECT_EQ(seenByA.gameObject, b);
  EXPECT_EQ(seenByA.transform, &b->transform());
  EXPECT_EQ(seenByA.rigidbody, b->GetComponent<Rigidbody>());
  // The other party's velocity minus one's own: 0 - 5 = -5 for A, and 5 - 0 = 5 for B.
  EXPECT_EQ(seenByA.relativeVelocity, Vector3(-5, 0, 0));
  // The number of points is left open; what holds is that there is at least one and that each
  // describes the same slab.
  ASSERT_GE(seenByA.contactCount, 1);
  for (int i = 0; i < seenByA.contactCount; ++i) {
    const ContactPoint& p = seenByA.GetContact(i);
    EXPECT_NEAR(p.normal.x, -1.0f, 1e-5f) << "out of B, towards A";
    EXPECT_NEAR(p.separation, -0.25f, 1e-5f);
    EXPECT_NEAR(p.point.x, 0.375f, 1e-5f) << "midway through the shared slab";
    EXPECT_EQ(p.thisCollider, a->GetComponent<BoxCollider>());
    EXPECT_EQ(p.otherCollider, b->GetComponent<BoxCollider>());
  }

  const Collision& seenByB = LogOf(b)->contacts[0];
  EXPECT_EQ(seenByB.gameObject, a);
  EXPECT_EQ(seenByB.relativeVelocity, Vector3(5, 0, 0));
  EXPECT_NEAR(seenByB.GetContact(0).normal.x, 1.0f, 1e-5f);
  // An index past the end gives the last point rather than reading outside the list.
  EXPECT_EQ(seenByB.GetContact(99).point, seenByB.GetContact(seenByB.contactCount - 1).point) << "clamped index";
}

// --- Shapes ---------------------------------------------------------------------------

TEST_F(ContactRulesTest, TheBoxFollowsScaleRotationAndCentre) {
  struct Case {
    const char* name;
    // Scales both the size and the centre offset. Only the magnitude counts for the size, so -2
    // gives the same width as 2.
    Vector3 parentScale;
    float yaw;
    Vector3 center;
    Vector3 size;
    Vector3 position;
    bool overlapsNeighbour;  // a unit box centred at (2, 0.5, 0)
  };
  // The neighbour starts at x = 1.5. Unscaled, the box reaches 0.6 + 0.5 = 1.1; scaled by 2 it
  // reaches 1.6. A yaw of 90 turns the centre (0, 0, 1) towards +x, putting the box at 1.6.
  // Unturned, it reaches x = 1.7 but lies at z 0.5 to 1.5, flush with the neighbour's side, so it
  // only touches.
  const Case cases[] = {
      {"unscaled, short of the neighbour", {1, 1, 1}, 0, {}, {1, 1, 1}, {0.6f, 0.5f, 0}, false},
      {"scaled twice by its parent", {2, 2, 2}, 0, {}, {1, 1, 1}, {0.6f, 0.5f, 0}, true},
      {"scaled by a negative parent scale", {-2, 2, 2}, 0, {}, {1, 1, 1}, {0.6f, 0.5f, 0}, true},
      {"previews shrunk to a panel", {0.25f, 0.25f, 0.25f}, 0, {}, {1, 1, 4}, {1.3f, 0.5f, 0}, false},
      {"centre turned with the object", {1, 1, 1}, 90, {0, 0, 1}, {1, 1, 1}, {0.6f, 0.5f, 0}, true},
      {"centre not turned, short", {1, 1, 1}, 0, {0, 0, 1}, {1, 1, 1}, {1.2f, 0.5f, 0}, false},
      {"long side turned towards it", {1, 1, 1}, 90, {}, {1, 1, 2}, {0.6f, 0.5f, 0}, true},
      {"flat box (zero depth) across it", {1, 1, 1}, 90, {}, {1, 1, 0}, {1.8f, 0.5f, 0}, true},
  };
  GameObject* neighbour = Box("Neighbour", {2, 0.5f, 0});
  // The shaped boxes are static, so the neighbour has to bring the body without which no contact
  // is reported.
  neighbour->AddComponent<Rigidbody>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Events().clear();
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetLocalScale(c.parentScale);
    GameObject* o = Box("Shaped", {}, c.size);
    o->GetComponent<BoxCollider>()->center = c.center;
    // False keeps the local scale, so the parent's scale takes effect on the box.
    o->transform().SetParent(&parent->transform(), false);
    o->transform().SetEulerAngles({0, c.yaw, 0});
    // The world position is set after parenting, so the parent's scale changes the box but not
    // where it stands.
    o->transform().SetPosition(c.position);
    FixedStep();
    EXPECT_EQ(EventsOf("Shaped"), c.overlapsNeighbour ? Strings{"Contact:Neighbour"} : Strings{});
    Object::Destroy(parent);
    FixedStep();
  }
}

// --- Data files -------------------------------------------------------------------------

TEST_F(ContactRulesTest, CollidersAndBodiesLoadFromTemplatesAndOnlyCopiesTakePart) {
  // The templates name EventLog by type, so it has to be registered before they are loaded.
  TypeRegistry::Register<EventLog>();
  WriteAsset("templates/car", R"({"name": "Car", "layer": 8, "components": [
      {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [1, 1, 2]},
      {"type": "Rigidbody", "isKinematic": true, "velocity": [0, 0, 3]},
      {"type": "EventLog"}]})");
  WriteAsset("templates/road", R"({"name": "Road", "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 15]}, {"type": "EventLog"}]})");
  GameObject* carTemplate = AssetDatabase::LoadTemplate("templates/car");
  GameObject* roadTemplate = AssetDatabase::LoadTemplate("templates/road");
  ASSERT_NE(carTemplate, nullptr);
  ASSERT_NE(roadTemplate, nullptr);
  // Aimed at the origin, where the template's own box would be if loading had placed it in the
  // world.
  const Ray down({0, 5, 0}, {0, -1, 0});
  EXPECT_FALSE(Physics::Raycast(down)) << "templates are not in the world";

  GameObject* car = Object::Instantiate(carTemplate, {3, 0, 3}, Quaternion::Identity());
  auto* body = car->GetComponent<Rigidbody>();
  EXPECT_TRUE(body->isKinematic);
  EXPECT_EQ(body->velocity, Vector3(0, 0, 3));
  RaycastHit hit;
  // The car covers z 2 to 4, so a ray at 3.9 hits only if the depth of 2 was read from the file; a
  // depth of 1 would end at 3.5.
  ASSERT_TRUE(Physics::Raycast(Ray({3, 5, 3.9f}, {0, -1, 0}), hit));
  EXPECT_FLOAT_EQ(hit.point.y, 1.0f) << "centre (0, 0.5, 0): the box stands on the ground";
  EXPECT_EQ(hit.gameObject, car);

  // The road is 15 long and centred at z = 11, so it begins at 3.5 and shares 0.5 with the car.
  Object::Instantiate(roadTemplate, {3, 0.5f, 11}, Quaternion::Identity());
  FixedStep();
  EXPECT_EQ(Events(), (Strings{"Car(copy):Trigger:Road(copy)", "Road(copy):Trigger:Car(copy)"}));
}

TEST_F(ContactRulesTest, BoundsAreTheWorldExtentOfTheTurnedBox) {
  GameObject* o = Box("O", {3, 0.5f, 4}, {1, 1, 2});
  o->transform().SetEulerAngles({0, 90, 0});
  // Read with no fixed step after the turn, so the bounds have to follow the transform as it is
  // now. The depth of 2 lies along x after the turn, giving an extent of 1 there and 0.5 along z.
  const Bounds b = o->GetComponent<BoxCollider>()->bounds();
  EXPECT_NEAR(b.center.x, 3.0f, 1e-5f);
  EXPECT_NEAR(b.extents.x, 1.0f, 1e-5f);
  EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);
  EXPECT_NEAR(b.extents.z, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace physics_test
