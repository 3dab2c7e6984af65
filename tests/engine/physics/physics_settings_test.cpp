// The project's physics configuration: the shipped layer matrix, bad entries
// and bad files falling back to safe defaults, the epsilon that separates
// touching from overlapping, and calls made without physics installed.
#include "tests/engine/physics/physics_fixture.h"

using namespace engine;

namespace physics_test {
namespace {

// Checks the physics settings through the log, the layer matrix and real fixed steps. Install
// writes a JSON text as the private settings asset and installs physics again, so the assertions
// after it see the effect of that text alone. Because it starts over each time, a test can call it
// in a loop over several texts. A second fixture begins without physics and installs it halfway
// through.
class PhysicsSettingsTest : public PhysicsTest {
 protected:
  void Install(const std::string& json) {
    WriteAsset("config/physics", json);
    // Without the unload, settings cached by an earlier Install could be served again, and a loop
    // over several texts would keep testing the first one.
    AssetDatabase::UnloadAll();
    // Cleared before installing, because installing is what logs the errors the tests count.
    log().Clear();
    InstallPhysics(engine());
  }
};

TEST_F(PhysicsSettingsTest, TheShippedSettingsKeepCarsAwayFromButtonsAndProps) {
  // SetUp installed physics on an empty folder, so the shipped settings take effect only once the
  // root has moved and physics is installed again.
  AssetDatabase::SetRoot(CARPARK_ASSET_DIR);
  InstallPhysics(engine());
  EXPECT_EQ(log().CountContaining(LogLevel::Error, ""), 0);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kCarLayer, kButtonLayer));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kPropLayer, kCarLayer));
  for (int other : {kCarLayer, kObstacleLayer, kExplosiveLayer, 0})
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kCarLayer, other)) << other;
  EXPECT_FLOAT_EQ(Physics::penetrationEpsilon(), 0.001f);
}

TEST_F(PhysicsSettingsTest, WithoutASettingsFileEveryLayerInteractsAndNothingIsLogged) {
  // Sets a pair by hand so the second install has something to wipe; otherwise the check below
  // would pass even if old settings survived.
  Physics::IgnoreLayerCollision(1, 2);
  InstallPhysics(engine());  // again: settings are re-applied from scratch
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(1, 2));
  EXPECT_TRUE(log().Lines().empty());
}

TEST_F(PhysicsSettingsTest, BadLayerPairsAreSkippedWithAnErrorEachAndTheRestApplies) {
  // Entries 0 and 4 are valid, the latter using both ends of the range. The others fail for having
  // one number, a layer of 40, three numbers and a layer of -1.
  Install(R"({"type": "PhysicsSettings", "ignoredLayerPairs": [[1, 2], [3], [4, 40], [5, 6, 7], [31, 0], [-1, 4]]})");
  // Asked in reverse, like the next pair: an entry holds for either order of its layers.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(2, 1));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 31));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(5, 6));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(4, 3));
  for (int i : {1, 2, 3, 5})
    EXPECT_EQ(log().Count("Physics settings: ignoredLayerPairs[" + std::to_string(i) +
                          "] must be two layers in 0..31; the entry is skipped"),
              1)
        << i;
  EXPECT_EQ(log().CountContaining(LogLevel::Error, ""), 4);
}

TEST_F(PhysicsSettingsTest, ABadEpsilonFallsBackToTheDefault) {
  struct Case {
    const char* json;
    float expected;
    const char* error;  // a fragment of the one error line, or null for none
  };
  // Zero is a legal epsilon. The negative value and 0.5 are out of range and the text has the
  // wrong type, so those three end at 0.001.
  const Case cases[] = {
      {R"({"type": "PhysicsSettings", "penetrationEpsilon": 0.05})", 0.05f, nullptr},
      {R"({"type": "PhysicsSettings", "penetrationEpsilon": 0})", 0.0f, nullptr},
      {R"({"type": "PhysicsSettings", "penetrationEpsilon": -0.01})", 0.001f, "penetrationEpsilon must be between 0 and 0.1"},
      {R"({"type": "PhysicsSettings", "penetrationEpsilon": 0.5})", 0.001f, "penetrationEpsilon must be between 0 and 0.1"},
      {R"({"type": "PhysicsSettings", "penetrationEpsilon": "small"})", 0.001f, "field 'penetrationEpsilon': expected a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Install(c.json);
    EXPECT_FLOAT_EQ(Physics::penetrationEpsilon(), c.expected);
    EXPECT_EQ(log().CountContaining(LogLevel::Error, ""), c.error ? 1 : 0);
    if (c.error) {
      EXPECT_EQ(log().CountContaining(LogLevel::Error, c.error), 1);
    }
  }
}

TEST_F(PhysicsSettingsTest, AnUnreadableSettingsFileLogsAndLeavesEveryLayerInteracting) {
  // Text that does not parse, an object of another type, and an array where an object belongs.
  const char* const files[] = {"{ not json", R"({"type": "NotPhysicsSettings"})", R"([1, 2])"};
  for (const char* file : files) {
    SCOPED_TRACE(file);
    Install(file);
    EXPECT_EQ(log().Count("Physics settings \"config/physics\" are unreadable or not a PhysicsSettings asset; "
                          "every layer interacts with every other"),
              1);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 13));
    EXPECT_FLOAT_EQ(Physics::penetrationEpsilon(), 0.001f);
  }
}

TEST_F(PhysicsSettingsTest, TheEpsilonIsTheDepthBelowWhichBoxesOnlyTouch) {
  Install(R"({"type": "PhysicsSettings", "penetrationEpsilon": 0.05})");
  GameObject* a = Car("A", {0, 0.5f, 0}, 0, {1, 1, 1});
  // A covers x -0.5 to 0.5 and B starts at 0.47. The shared 0.03 is below the epsilon of 0.05, so
  // no event is expected.
  Box("B", {0.97f, 0.5f, 0});  // shares 0.03
  FixedStep();
  EXPECT_TRUE(Events().empty());
  a->transform().SetPosition({0.06f, 0.5f, 0});  // shares 0.09
  FixedStep();
  // One contact gives two events, since both objects carry an EventLog.
  EXPECT_EQ(Events().size(), 2u);
}

// --- Without physics ------------------------------------------------------------------

class WithoutPhysicsTest : public testing_support::EngineTest {};

TEST_F(WithoutPhysicsTest, CallsWarnAndReturnNothing) {
  GameObject* o = GameObject::Create("Box");
  o->AddComponent<BoxCollider>();
  // Starts with one entry, so an empty list afterwards shows that the call clears it even when it
  // cannot search.
  std::vector<Collider*> out{nullptr};
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -5}, {0, 0, 1})));
  EXPECT_EQ(Physics::OverlapBox({}, {1, 1, 1}, Quaternion::Identity(), -1, out), 0);
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(1, 2));
  Step(3);
  EXPECT_EQ(log().Count("Physics.Raycast: physics is not installed; call InstallPhysics(engine) first"), 1);
  EXPECT_EQ(log().Count("Physics.OverlapBox: physics is not installed; call InstallPhysics(engine) first"), 1);

  // Installed late, physics takes in the colliders that are already enabled.
  InstallPhysics(engine());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, -5}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.gameObject, o);
}

}  // namespace
}  // namespace physics_test
