// Enter semantics of contacts and triggers: touching is not overlapping, an
// enter is reported once per overlap, moves and teleports are seen at the
// next detection, handlers cannot make the step lose events, and colliders
// that leave do so silently.
#include <algorithm>
#include <cmath>

#include "tests/engine/physics/physics_fixture.h"

using namespace engine;

namespace physics_test {
namespace {

using Strings = std::vector<std::string>;

// Each test places boxes with Car, Box and Trigger, runs FixedStep and compares Events(), whose
// strings read receiver, kind, other party. The order of the strings is part of the expectation.
// Events pile up until cleared, so later checks in a test count the earlier ones too. Handlers set
// through LogOf run while the step delivers its events, which is how the tests disturb a delivery
// from within.
class ContactEnterTest : public PhysicsTest {};

// --- Neighbours never touch --------------------------------------------------------

struct Layout {
  const char* name;
  Vector3 posA;
  float yawA;
  // Full edge lengths, not half extents: a car of depth 2 at z = 1 covers z 0 to 2.
  Vector3 sizeA;
  Vector3 posB;
  // Used only when B is a car; Trigger takes no yaw.
  float yawB;
  Vector3 sizeB;
  bool bIsTrigger;
  bool overlaps;
};

TEST_F(ContactEnterTest, BoxesThatOnlyTouchNeverEnterAndBoxesThatShareVolumeDo) {
  const Vector3 car{1, 1, 2};
  const Vector3 cell{1, 1, 1};
  // The rows bracket the epsilon. Sharing 0.0005 (3.9995 against 4) is still touching, while 0.01
  // is an overlap. A unit box turned 45 degrees reaches 0.7071 along x: the face at 1.2 - 0.5 =
  // 0.7 is cut by 0.007 and enters, the one at 0.71 is not reached.
  const Layout layouts[] = {
      {"side by side along x", {3, 0.5f, 1}, 0, car, {4, 0.5f, 1}, 0, car, false, false},
      {"end to end along z", {3, 0.5f, 1}, 0, car, {3, 0.5f, 3}, 0, car, false, false},
      {"corner to corner", {3, 0.5f, 1}, 0, car, {4, 0.5f, 3}, 0, car, false, false},
      {"turned 90, side by side", {3, 0.5f, 1.5f}, 90, car, {3, 0.5f, 2.5f}, 90, car, false, false},
      {"turned 90 and 270, end to end", {3, 0.5f, 1.5f}, 90, car, {5, 0.5f, 1.5f}, 270, car, false, false},
      {"turned 180 beside 0", {7, 0.5f, 4}, 180, car, {8, 0.5f, 4}, 0, car, false, false},
      {"far corner of a 15 x 15 lot", {13.5f, 0.5f, 14}, 90, car, {13.5f, 0.5f, 13}, 270, car, false, false},
      {"on the edge line of a road trigger", {3, 0.5f, 5}, 0, car, {7.5f, 0.5f, 6.5f}, 0, {15, 1, 1}, true, false},
      {"stacked", {3, 0.5f, 1}, 0, car, {3, 1.5f, 1}, 0, car, false, false},
      {"sharing less than the epsilon", {3, 0.5f, 1}, 0, car, {3.9995f, 0.5f, 1}, 0, car, false, false},
      {"sharing a hundredth", {3, 0.5f, 1}, 0, car, {3.99f, 0.5f, 1}, 0, car, false, true},
      {"turned 45, corner 0.007 into the face", {0, 0.5f, 0}, 45, cell, {1.2f, 0.5f, 0}, 0, cell, false, true},
      {"turned 45, corner short of the face", {0, 0.5f, 0}, 45, cell, {1.21f, 0.5f, 0}, 0, cell, false, false},
      {"trigger sharing a tenth", {3, 0.5f, 5}, 0, car, {7.5f, 0.5f, 6.4f}, 0, {15, 1, 1}, true, true},
  };
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.name);
    Events().clear();
    GameObject* a = Car("A", l.posA, l.yawA, l.sizeA);
    GameObject* b = l.bIsTrigger ? Trigger("B", l.posB, l.sizeB) : Car("B", l.posB, l.yawB, l.sizeB);
    // Three detections rather than one, so a report that comes late or is repeated also fails the
    // row.
    FixedStep(3);
    const std::string kind = l.bIsTrigger ? "Trigger" : "Contact";
    const Strings expected = l.overlaps ? Strings{"A:" + kind + ":B", "B:" + kind + ":A"} : Strings{};
    EXPECT_EQ(Events(), expected);
    Object::Destroy(a);
    Object::Destroy(b);
    // Destruction is deferred. Without this step the boxes of one row would still be around to
    // meet those of the next.
    FixedStep();
  }
}

// --- Entry reported once ------------------------------------------------------------

TEST_F(ContactEnterTest, AnOverlapEntersOnceAndAgainOnlyAfterTheBoxesSeparate) {
  GameObject* a = Car("A", {0, 0.5f, 0}, 0, {1, 1, 1});
  Box("B", {0.5f, 0.5f, 0});
  // The boxes share 0.5 along x through all five detections, but only the first may report.
  FixedStep(5);
  EXPECT_EQ(Events(), (Strings{"A:Contact:B", "B:Contact:A"}));

  // Away and back between two detections: the pair never separated.
  a->transform().SetPosition({5, 0.5f, 0});
  a->transform().SetPosition({0, 0.5f, 0});
  FixedStep(2);
  EXPECT_EQ(Events().size(), 2u);

  // This time detections run while A is away, so the pair is forgotten and the next overlap counts
  // as new.
  a->transform().SetPosition({5, 0.5f, 0});
  FixedStep(2);
  EXPECT_EQ(Events().size(), 2u) << "separating reports nothing";

  // The new overlap is deeper than the first (0.8 against 0.5); only the separation in between
  // makes it an enter.
  a->transform().SetPosition({0.2f, 0.5f, 0});
  FixedStep(3);
  EXPECT_EQ(Events(), (Strings{"A:Contact:B", "B:Contact:A", "A:Contact:B", "B:Contact:A"}));
}

// --- A car swiped into its neighbour ----------------------------------------------

/// Moves its car along +z each fixed step, accelerating, as a swiped car does; on a
/// contact it optionally snaps back onto its cell and stops.
class SwipedCar : public Component {
  ENGINE_OBJECT(SwipedCar)

 public:
  bool snapOnContact = true;
  // Cleared by the first contact when snapping; otherwise the car drives on.
  bool moving = true;
  float speed = 0.0f;
  // Negative means no contact yet. Later contacts do not overwrite the first depth.
  float penetrationAtContact = -1.0f;
  int contacts = 0;

  void FixedUpdate() override {
    if (!moving) return;
    const float dt = Time::deltaTime();
    // Speed grows before the move, by 1 per step at a step of 0.02, so the cap of 20 is reached
    // after twenty steps.
    speed = std::min(20.0f, speed + 50.0f * dt);
    transform().Translate({0, 0, speed * dt});
  }
  void OnCollisionEnter(const Collision& c) override {
    ++contacts;
    // Separation is negative while boxes overlap, so the sign is flipped to get a depth.
    if (penetrationAtContact < 0.0f) penetrationAtContact = -c.GetContact(0).separation;
    if (!snapOnContact || !moving) return;
    // Back onto whole cells: the car's rear is at z - 1.
    Vector3 p = transform().position();
    // Taking off a third before rounding biases the result towards the cell the car came from.
    // With the front 0.3 into the neighbour, z is 3.3: 3.3 - 1 - 0.333 = 1.967 rounds to 2, and
    // adding 1 gives 3. The rear may be up to about 0.83 past its cell before it would round
    // forward instead.
    p.z = Mathf::Round(p.z - 1.0f - 1.0f / 3.0f) + 1.0f;
    transform().SetPosition(p);
    moving = false;
  }
};

TEST_F(ContactEnterTest, ACarSwipedIntoItsNeighbourGetsExactlyOneContact) {
  for (bool snap : {true, false}) {
    SCOPED_TRACE(snap ? "snaps back" : "drives through");
    Events().clear();
    // The gap to Ahead is 2. After fourteen steps the car has moved 0.02 * (1 + 2 + ... + 14) =
    // 2.1, so the contact comes well within the forty steps. Without the snap it covers 12.2 in
    // all and leaves Ahead behind, which must add no event.
    GameObject* mover = Car("Mover", {2, 0.5f, 1});  // z in [0, 2]
    auto* swiped = mover->AddComponent<SwipedCar>();
    swiped->snapOnContact = snap;
    GameObject* ahead = Car("Ahead", {2, 0.5f, 5});  // z in [4, 6]
    // Left and Right sit flush against the mover's lane, whose sides are at x = 1.5 and 2.5. The
    // mover slides along both without sharing volume, so neither may report.
    GameObject* left = Car("Left", {1, 0.5f, 3});
    GameObject* right = Car("Right", {3, 0.5f, 1});
    FixedStep(40);

    EXPECT_EQ(swiped->contacts, 1);
    EXPECT_EQ(EventsOf("Ahead"), Strings{"Contact:Mover"});
    EXPECT_TRUE(EventsOf("Left").empty());
    EXPECT_TRUE(EventsOf("Right").empty());
    // One step moves at most 20 * 0.02 = 0.4, so the first report sees at most that much.
    EXPECT_GT(swiped->penetrationAtContact, 0.0f);
    EXPECT_LE(swiped->penetrationAtContact, 0.4f + 1e-4f);
    if (snap) {
      // At z = 3 the front is at 4, exactly on Ahead's rear: touching, so the snapped car does not
      // enter again.
      EXPECT_FLOAT_EQ(mover->transform().position().z, 3.0f) << "front face back on the neighbour's rear";
    }
    for (GameObject* o : {mover, ahead, left, right}) Object::Destroy(o);
    FixedStep();
  }
}

// --- Teleports ------------------------------------------------------------------------

TEST_F(ContactEnterTest, ATeleportIntoATriggerEntersIt) {
  GameObject* car = Car("Car", {0, 0.5f, 0});
  Trigger("Road", {10, 0.5f, 7}, {1, 1, 15});
  FixedStep(2);
  EXPECT_TRUE(Events().empty());

  // The road covers x 9.5 to 10.5 and z -0.5 to 14.5, so the car lands wholly inside without ever
  // having crossed an edge.
  car->transform().SetPosition({10, 0.5f, 3});
  FixedStep();
  EXPECT_EQ(Events(), (Strings{"Car:Trigger:Road", "Road:Trigger:Car"}));
  FixedStep(3);
  EXPECT_EQ(Events().size(), 2u) << "staying inside reports nothing more";
}

// --- Handlers during delivery ---------------------------------------------------------

TEST_F(ContactEnterTest, AHandlerThatMovesBodiesDoesNotDropTheOtherEventsOfTheStep) {
  GameObject* a = Car("A", {0, 0.5f, 0}, 0, {1, 1, 1});
  GameObject* explosive = Box("Explosive", {20, 0.5f, 0}, {1, 1, 1}, kExplosiveLayer);
  GameObject* b = Car("B", {0, 0.5f, 5}, 0, {1, 1, 1});
  Box("Obstacle", {20, 0.5f, 5}, {1, 1, 1}, kObstacleLayer);
  // Nothing overlaps yet. This detection makes all four known, so the next step's enters come from
  // the moves alone.
  FixedStep();
  // Like the explosion: the car throws itself and what it hit far away, and B too.
  LogOf(a)->onContact = [&](const Collision& c) {
    // B is thrown clear before its own events are delivered. They must still arrive, since the
    // overlaps of a step are settled before the first handler runs.
    a->transform().SetPosition({999, 999, 999});
    c.transform->SetPosition({999, 999, 999});
    b->transform().SetPosition({50, 0, 50});
  };
  // Each car reaches x = 20.1 while its target starts at 19.5, so both pairs enter in the same
  // detection.
  a->transform().SetPosition({19.6f, 0.5f, 0});
  b->transform().SetPosition({19.6f, 0.5f, 5});
  FixedStep();
  EXPECT_EQ(Events(), (Strings{"A:Contact:Explosive", "Explosive:Contact:A", "B:Contact:Obstacle", "Obstacle:Contact:B"}));
  EXPECT_EQ(explosive->transform().position(), Vector3(999, 999, 999));

  FixedStep(3);
  EXPECT_EQ(Events().size(), 4u) << "A and the explosive still overlap at their far point: no new enter";
}

TEST_F(ContactEnterTest, TriggerEntersOfAStepAreDeliveredBeforeItsContacts) {
  GameObject* car = Car("Car", {0, 0.5f, 0}, 0, {1, 1, 1});
  Box("Parked", {5, 0.5f, 0.9f}, {1, 1, 1}, kCarLayer);  // created before the road: lower slot
  // At z = 0 the car will share 0.5 with the road (z -2 to 0) and 0.1 with Parked (z 0.4 to 1.4).
  // Parked and the road stay 0.4 apart, so they add no pair.
  Trigger("Road", {5, 0.5f, -1}, {1, 1, 2});
  bool finishing = false;
  bool contactWhileFinishing = false;
  LogOf(car)->onTrigger = [&](Collider&) { finishing = true; };
  // Copies the flag at the moment of contact, so it ends up true only if the trigger handler has
  // already run.
  LogOf(car)->onContact = [&](const Collision&) { contactWhileFinishing = finishing; };
  FixedStep();
  car->transform().SetPosition({5, 0.5f, 0});
  FixedStep();
  EXPECT_EQ(Events(), (Strings{"Car:Trigger:Road", "Road:Trigger:Car", "Car:Contact:Parked", "Parked:Contact:Car"}));
  EXPECT_TRUE(contactWhileFinishing);
}

TEST_F(ContactEnterTest, AHandlerThatDeactivatesTheOtherPartyDropsItsRemainingEventsOnly) {
  GameObject* a = Car("A", {0, 0.5f, 0}, 0, {1, 1, 1});
  GameObject* o = Box("O", {10, 0.5f, 0});
  GameObject* b = Car("B", {0, 0.5f, 5}, 0, {1, 1, 1});
  GameObject* c = Car("C", {0, 0.5f, 9}, 0, {1, 1, 1});
  Box("P", {10, 0.5f, 9});
  FixedStep();
  // Runs on A's half of the A and O pair, before O has been told. O is inactive by the time its
  // own turn would come.
  LogOf(a)->onContact = [&](const Collision& col) { col.gameObject->SetActive(false); };
  a->transform().SetPosition({10.4f, 0.5f, 0});
  // B spans x 8.9 to 9.9 and cuts 0.4 into O, but A starts at 9.9, so A and B merely touch.
  b->transform().SetPosition({9.4f, 0.5f, 0.5f});  // also into O, only touching A
  c->transform().SetPosition({10, 0.5f, 9.5f});     // an unrelated pair of the same step
  FixedStep();
  // O's report of A and both halves of the O and B pair are gone. The C and P pair involves nobody
  // who left and arrives whole.
  EXPECT_EQ(Events(), (Strings{"A:Contact:O", "C:Contact:P", "P:Contact:C"}));

  // O comes back still overlapping A and B: both pairs start afresh.
  LogOf(a)->onContact = nullptr;
  Events().clear();
  o->SetActive(true);
  FixedStep();
  // O's pair with B is listed O first, although O rejoined after B was already there.
  EXPECT_EQ(Events(), (Strings{"A:Contact:O", "O:Contact:A", "O:Contact:B", "B:Contact:O"}));
}

TEST_F(ContactEnterTest, CollidersJoiningDuringDeliveryDoNotDisturbTheEventsOfTheStep) {
  GameObject* a = Car("A", {0, 0.5f, 0}, 0, {1, 1, 1});
  GameObject* b = Car("B", {0, 0.5f, 5}, 0, {1, 1, 1});
  Box("OA", {10, 0.5f, 0});
  Box("OB", {10, 0.5f, 5});
  FixedStep();
  // Far more colliders than the system's first reservation, so its slot list reallocates.
  LogOf(a)->onContact = [&](const Collision&) {
    // The boxes are 2 apart and 1 wide, far from the others, so they add no events and only grow
    // the list while it is being used.
    for (int i = 0; i < 300; ++i) Box("Spawned", {100.0f + 2.0f * static_cast<float>(i), 0.5f, 100});
  };
  a->transform().SetPosition({10.5f, 0.5f, 0});
  b->transform().SetPosition({10.5f, 0.5f, 5});
  FixedStep();
  EXPECT_EQ(Events(), (Strings{"A:Contact:OA", "OA:Contact:A", "B:Contact:OB", "OB:Contact:B"}));
  // The first detection that includes the 300 newcomers; the old pairs are still overlapping and
  // must not be taken for new ones.
  FixedStep();
  EXPECT_EQ(Events().size(), 4u);
}

// --- Leaving silently ---------------------------------------------------------------------

enum class Leave { DeactivateObject, DisableCollider, DeactivateParent };

TEST_F(ContactEnterTest, AColliderThatLeavesDoesSoSilentlyAndComesBackWithNoPairs) {
  struct Case {
    const char* name;
    Leave leave;
  };
  // All three ways take B's collider out of the world and must look the same from outside. B hangs
  // under Parent in each case, so the setup does not differ.
  for (const Case& k : {Case{"object deactivated", Leave::DeactivateObject},
                        Case{"collider disabled", Leave::DisableCollider},
                        Case{"parent deactivated", Leave::DeactivateParent}}) {
    SCOPED_TRACE(k.name);
    Events().clear();
    GameObject* parent = GameObject::Create("Parent");
    GameObject* a = Car("A", {0, 0.5f, 0}, 0, {1, 1, 1});
    GameObject* b = Box("B", {0.5f, 0.5f, 0});
    b->transform().SetParent(&parent->transform());
    auto set = [&](bool on) {
      switch (k.leave) {
        case Leave::DeactivateObject: b->SetActive(on); break;
        // The object stays active here; only the collider leaves.
        case Leave::DisableCollider: b->GetComponent<BoxCollider>()->SetEnabled(on); break;
        case Leave::DeactivateParent: parent->SetActive(on); break;
      }
    };
    FixedStep();
    // The counts below build on these two events, so going on without them would be meaningless.
    ASSERT_EQ(Events().size(), 2u);

    set(false);
    FixedStep(2);
    EXPECT_EQ(Events().size(), 2u) << "leaving reports nothing";
    set(true);
    FixedStep(2);
    EXPECT_EQ(Events(), (Strings{"A:Contact:B", "B:Contact:A", "A:Contact:B", "B:Contact:A"}))
        << "back while overlapping: a fresh enter";

    set(false);
    // A moves while B is out, so B returns to empty space. A pair remembered from before would
    // show up here.
    a->transform().SetPosition({5, 0.5f, 0});
    set(true);
    FixedStep(2);
    EXPECT_EQ(Events().size(), 4u) << "back touching nothing: nothing";

    // B is a child of Parent and goes with it, so it needs no call of its own.
    Object::Destroy(parent);
    Object::Destroy(a);
    FixedStep();
  }
}

TEST_F(ContactEnterTest, AColliderAwaitingDestructionTakesNoPartInTheStep) {
  GameObject* a = Car("A", {0, 0.5f, 0}, 0, {1, 1, 1});
  GameObject* b = Box("B", {5, 0.5f, 0});
  FixedStep();
  a->transform().SetPosition({5, 0.5f, 0});
  // B still exists during the next detection, right where A now stands. Being marked for
  // destruction has to be enough to leave it out.
  Object::Destroy(b);  // freed at the end of the next frame, after its fixed step
  FixedStep(2);
  EXPECT_TRUE(Events().empty());
}

TEST_F(ContactEnterTest, APooledCarPlacedOverlappingGetsAnEnterAtTheNextStep) {
  GameObject* road = Trigger("Road", {5, 0.5f, 0}, {1, 1, 10});
  GameObject* car = Car("Car", {0, 0.5f, 0});
  car->SetActive(false);
  // Moved while inactive, the car must be detected at its new place on return, not where it was
  // last active.
  car->transform().SetPosition({5, 0.5f, 1});
  car->SetActive(true);
  FixedStep();
  // Road is named first because it was created first; the car's time out of the world does not
  // change that.
  EXPECT_EQ(Events(), (Strings{"Road:Trigger:Car", "Car:Trigger:Road"}));
  (void)road;
}

// --- Height -----------------------------------------------------------------------------------

TEST_F(ContactEnterTest, ACarLiftedNineUnitsTouchesNothingOnTheLot) {
  // Fills the lot with 105 cars standing flush against each other, so the empty log also confirms
  // that none of them meet.
  for (int x = 0; x < 15; x += 1)
    for (int z = 1; z < 15; z += 2) Car("Parked", {x + 0.5f, 0.5f, static_cast<float>(z)});
  GameObject* helicopter = GameObject::Create("Helicopter");
  helicopter->transform().SetPosition({0.5f, 9.1f, 1});
  // At the origin this car would overlap a parked one. No detection runs before it is parented, so
  // that is never seen.
  GameObject* carried = Car("Carried", {0, 0, 0});
  // Passing false keeps the local position, so the car takes the helicopter's place instead of
  // staying at the origin.
  carried->transform().SetParent(&helicopter->transform(), false);
  for (int i = 0; i < 60; ++i) {
    // Sixty moves of 0.2 carry the car diagonally from (0.5, 1) to (12.5, 13), above the lot all
    // the way. Its underside stays at 8.6, while the parked cars end at 1.
    helicopter->transform().Translate({0.2f, 0, 0.2f});
    FixedStep();
  }
  EXPECT_TRUE(Events().empty());

  helicopter->transform().SetPosition({3.5f, 0.6f, 3});
  FixedStep();
  // At (3.5, 3) the car drops into exactly one parked car's cell and is flush with the cars around
  // it, hence a single contact.
  EXPECT_EQ(EventsOf("Carried"), Strings{"Contact:Parked"});
}

// --- Bad placement ----------------------------------------------------------------------------

TEST_F(ContactEnterTest, AColliderWithANonFinitePlacementSitsOutWithOneWarning) {
  GameObject* a = Car("A", {0, 0.5f, 0}, 0, {1, 1, 1});
  Box("B", {5, 0.5f, 0});
  a->transform().SetPosition({std::nanf(""), 0.5f, 0});
  // Three detections, one warning: the message is not repeated while the placement stays bad.
  FixedStep(3);
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(log().CountContaining(LogLevel::Warning, "The collider on A has a position, rotation, scale or size that is not finite"), 1);

  // A finite position is all it takes to rejoin; the collider is not re-enabled.
  a->transform().SetPosition({5, 0.5f, 0});
  FixedStep();
  EXPECT_EQ(Events(), (Strings{"A:Contact:B", "B:Contact:A"}));
}

}  // namespace
}  // namespace physics_test
