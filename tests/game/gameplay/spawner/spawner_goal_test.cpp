// The goal counters and the goal preview: goal mode and all-cars mode, the
// preview's slots in order of first appearance with their counts, colours,
// sizes and layer, the background's size by the number of kinds, the counting
// down of finished cars, and the car-wide operations on the listed cars.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/frontend/store/character_skin_product.h"
#include "game/frontend/store/store_controller.h"
#include "game/gameplay/level/level_database.h"
#include "game/gameplay/car/movable_controller.h"
#include "game/gameplay/controllers/game_controller.h"
#include "game/gameplay/controllers/level_controller.h"
#include "game/gameplay/level/level.h"
#include "game/gameplay/spawner/level_objects_spawner.h"
#include "tests/game/gameplay/spawner/spawner_fixture.h"

using namespace engine;
using namespace spawner_test;

namespace {

const Color kRed(1, 0, 0, 1), kBlue(0, 0, 1, 1), kGreen(0, 1, 0, 1), kGrey(0.5f, 0.5f, 0.5f, 1);

class SpawnerGoals : public SpawnerTest {
 protected:
  /// The preview slot k: its label, and the car copy under its holder (null when none).
  static ui::Text* Label(int k) { return Find("Pan" + std::to_string(k))->transform().Find("Car" + std::to_string(k) + "F_text")->gameObject()->GetComponent<ui::Text>(); }
  static GameObject* Holder(int k) {
    return Find("Pan" + std::to_string(k))->transform().Find("Car" + std::to_string(k) + "F")->gameObject();
  }
  static MovableController* Preview(int k) {
    std::vector<MovableController*> copies;
    Holder(k)->GetComponentsInChildren<MovableController>(copies, true);
    return copies.empty() ? nullptr : copies.front();
  }
  static int PreviewCount() {
    std::vector<MovableController*> copies;
    Find("CarsPanel")->GetComponentsInChildren<MovableController>(copies, true);
    return static_cast<int>(copies.size());
  }
  static Vector2 BackgroundSize() { return Find("CarslCanvasBackground")->GetComponent<ui::RectTransform>()->sizeDelta(); }
  static float BackgroundScale() { return ScaleOf("CarslCanvasBackground"); }
  static bool SameColor(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
  }
};

// Goal kinds in order of first appearance: slot 1 is the van (first listed),
// with two goal cars and the second one's colour; slot 2 the car; the truck
// is no goal and gets no slot.
TEST_F(SpawnerGoals, GoalModeCountsTheGoalCarsAndPreviewsEachKindInOrderOfAppearance) {
  Start({WriteLevel("goals", 10, 10, {},
                    {{kVan, 0, 0, 0, true, kRed}, {kCar, 2, 0, 0, true, kBlue}, {kVan, 4, 0, 0, true, kGreen},
                     {kTruck, 6, 0, 0, false, kGrey}})});
  EXPECT_EQ(LevelObjectsSpawner::FinishCount, 3);
  EXPECT_EQ(LevelObjectsSpawner::FinishCountRestart, 3);
  ASSERT_EQ(LevelObjectsSpawner::CarsFinish.size(), 2u);
  EXPECT_EQ(LevelObjectsSpawner::CarsFinish[0].first, CarModel(kVan));
  EXPECT_EQ(LevelObjectsSpawner::CarsFinish[0].second, 2);
  EXPECT_EQ(LevelObjectsSpawner::CarsFinish[1].first, CarModel(kCar));
  EXPECT_EQ(LevelObjectsSpawner::CarsFinish[1].second, 1);

  EXPECT_TRUE(Label(1)->enabled());
  EXPECT_EQ(Label(1)->text(), "0/2");
  EXPECT_TRUE(Label(2)->enabled());
  EXPECT_EQ(Label(2)->text(), "0/1");
  EXPECT_FALSE(Label(3)->enabled()) << "an unused slot shows no label";
  EXPECT_EQ(Label(3)->text(), "label 3") << "and keeps its text";

  ASSERT_NE(Preview(1), nullptr);
  ASSERT_NE(Preview(2), nullptr);
  EXPECT_EQ(Preview(3), nullptr);
  EXPECT_EQ(Preview(1)->gameObject()->name().rfind("Van_1x2(", 0), 0u) << Preview(1)->gameObject()->name();
  EXPECT_EQ(Preview(2)->gameObject()->name().rfind("Car_1x2(", 0), 0u) << Preview(2)->gameObject()->name();
  EXPECT_TRUE(SameColor(Preview(1)->BodyColor(), kGreen)) << "the last goal car of a kind sets its colour";
  EXPECT_TRUE(SameColor(Preview(2)->BodyColor(), kBlue));

  EXPECT_EQ(BackgroundScale(), 1.0f);
  EXPECT_EQ(BackgroundSize(), Vector2(205, 426));
  EXPECT_EQ(log().Count(" 1 Van_1x2  v 2"), 1);
  EXPECT_EQ(log().Count(" 2 Car_1x2  v 1"), 1);
}

TEST_F(SpawnerGoals, AllCarsModeCountsEveryCarAndShowsNoPreview) {
  Start({WriteLevel("all_cars", 10, 10, {}, {{kVan, 0, 0, 0}, {kCar, 2, 0, 0}, {kTruck, 4, 0, 0}})});
  EXPECT_TRUE(LevelObjectsSpawner::CarsFinish.empty());
  EXPECT_EQ(LevelObjectsSpawner::FinishCount, 3);
  EXPECT_EQ(LevelObjectsSpawner::FinishCountRestart, 3);
  EXPECT_EQ(BackgroundScale(), 0.0f);
  EXPECT_EQ(PreviewCount(), 0);
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(Label(k)->enabled());

  // Every car that finishes counts down; the last one empties the count.
  for (MovableController* car : Cars()) {
    const int before = LevelObjectsSpawner::FinishCount;
    LevelObjectsSpawner::RemoveCar(car);
    EXPECT_EQ(LevelObjectsSpawner::FinishCount, before - 1);
    EXPECT_FALSE(car->gameObject()->activeSelf());
  }
  EXPECT_TRUE(LevelObjectsSpawner::IsFinishEmpty());
  EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 0);
}

// The background's size follows the number of goal kinds; more kinds than
// the three slots hide the preview but still count every goal car.
TEST_F(SpawnerGoals, BackgroundSizeFollowsTheNumberOfGoalKinds) {
  struct Case {
    std::vector<PlacedCar> cars;
    float scale;
    Vector2 size;
    int previews;
  };
  const std::vector<Case> cases = {
      {{{kCar, 0, 0, 0, true}}, 1, {205, 240}, 1},
      {{{kCar, 0, 0, 0, true}, {kVan, 2, 0, 0, true}, {kLong, 4, 0, 0, true}}, 1, {205, 615}, 3},
      {{{kCar, 0, 0, 0, true}, {kVan, 2, 0, 0, true}, {kLong, 4, 0, 0, true}, {kTruck, 6, 0, 0, true}}, 0, {}, 3},
  };
  std::vector<std::string> levels;
  for (size_t i = 0; i < cases.size(); ++i) levels.push_back(WriteLevel("kinds" + std::to_string(i), 10, 10, {}, cases[i].cars));
  Start(levels);
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    LevelController::InitLevel(LevelAsset(levels[i]));
    Step();  // the last level's previews are destroyed at the end of the frame
    EXPECT_EQ(BackgroundScale(), cases[i].scale);
    if (cases[i].scale > 0) {
      EXPECT_EQ(BackgroundSize(), cases[i].size);
    }
    EXPECT_EQ(PreviewCount(), cases[i].previews) << "one copy per slot used, none beyond the third kind";
    EXPECT_EQ(LevelObjectsSpawner::FinishCount, static_cast<int>(cases[i].cars.size()));
  }
}

// Each preview is drawn on the previews' layer at a size fitted to its car's
// length: its holder is scaled to 40 / (0.25 x the collider's length).
TEST_F(SpawnerGoals, PreviewsAreFittedToTheirCarsLengthOnThePreviewLayer) {
  Start({WriteLevel("fit", 10, 10, {}, {{kCar, 0, 0, 0, true}, {kLong, 2, 0, 0, true}})});
  const float lengths[] = {CarModel(kCar)->GetComponent<BoxCollider>()->size.z,
                           CarModel(kLong)->GetComponent<BoxCollider>()->size.z};
  ASSERT_FLOAT_EQ(lengths[0], 1.9f);
  ASSERT_FLOAT_EQ(lengths[1], 2.9f);
  for (int k = 1; k <= 2; ++k) {
    const float scale = 160.0f / lengths[k - 1];
    EXPECT_NEAR(Holder(k)->transform().localScale().x, scale, 1e-3f);
    EXPECT_NEAR(Holder(k)->transform().localScale().z, scale, 1e-3f);
    std::vector<Transform*> stack{&Preview(k)->transform()};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      EXPECT_EQ(t->gameObject()->layer(), 13) << t->gameObject()->name();
      for (Transform* c : t->children()) stack.push_back(c);
    }
  }
}

// The level controller counts a finished goal car on its kind's preview label.
TEST_F(SpawnerGoals, AFinishedGoalCarCountsUpOnItsPreview) {
  Start({WriteLevel("count_up", 10, 10, {}, {{kCar, 0, 0, 0, true}, {kVan, 2, 0, 0, true}, {kCar, 4, 0, 0, true}})});
  LevelController::MovableFinished(LevelObjectsSpawner::GetCar(2));
  EXPECT_EQ(Label(1)->text(), "1/2");
  EXPECT_EQ(Label(2)->text(), "0/1");
  EXPECT_EQ(LevelObjectsSpawner::FinishCount, 2);
}

TEST_F(SpawnerGoals, GoalModeCountsDownOnlyGoalCarsAndEachCarOnce) {
  Start({WriteLevel("count_down", 10, 10, {}, {{kCar, 0, 0, 0, true}, {kVan, 2, 0, 0}, {kCar, 4, 0, 0, true}})});
  MovableController* goal = LevelObjectsSpawner::GetCar(0);
  MovableController* other = LevelObjectsSpawner::GetCar(1);

  LevelObjectsSpawner::RemoveCarCoin(other);
  LevelObjectsSpawner::RemoveCarCoin(goal);
  EXPECT_EQ(LevelObjectsSpawner::FinishCountRestart, 1) << "only the goal car began a counted exit";
  EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 3) << "beginning to leave does not unlist a car";
  EXPECT_TRUE(goal->gameObject()->activeSelf());

  LevelObjectsSpawner::RemoveCar(other);
  EXPECT_EQ(LevelObjectsSpawner::FinishCount, 2);
  LevelObjectsSpawner::RemoveCar(goal);
  LevelObjectsSpawner::RemoveCar(goal);
  EXPECT_EQ(LevelObjectsSpawner::FinishCount, 1) << "a car already taken out is not counted again";
  EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 1);
  EXPECT_EQ(log().CountContaining(LogLevel::Warning, "not counted again"), 1);
}

TEST_F(SpawnerGoals, SkinChangeRecoloursEveryListedCarFromTheNewPack) {
  Start({WriteLevel("skin", 10, 10, {}, {{kCar, 0, 0, 0, true, kRed}, {kVan, 2, 0, 0, false, kGreen}})});
  auto* blue = dynamic_cast<CharacterSkinProduct*>(StoreController::GetProduct(1));
  ASSERT_NE(blue, nullptr);
  GameController::SetCarSkin(blue);
  EXPECT_EQ(LevelController::CarColorPack(), &blue->CarColors());
  for (MovableController* car : Cars()) EXPECT_TRUE(SameColor(car->BodyColor(), kBlue)) << car->gameObject()->name();
}

TEST_F(SpawnerGoals, OnlyTheTutorialsCarStaysSwipeableUntilReset) {
  Start({WriteLevel("tutorial", 10, 10, {}, {{kCar, 0, 0, 0}, {kVan, 2, 0, 0}, {kCar, 4, 0, 0}})});
  MovableController* chosen = LevelObjectsSpawner::GetCar(1);
  LevelObjectsSpawner::SetInteractables(chosen);
  for (MovableController* car : Cars()) EXPECT_EQ(car->IsInteractable(), car == chosen);
  LevelObjectsSpawner::ResetInteractables();
  for (MovableController* car : Cars()) EXPECT_TRUE(car->IsInteractable());
}

// A car template without a box collider has no length to fit its preview to:
// the preview keeps its size and says so, and the counting is unaffected.
TEST_F(SpawnerGoals, APreviewWithoutACarLengthKeepsItsSize) {
  WriteAsset("test/templates/bare", R"({"name": "Bare_1x2", "layer": 8, "components": [{"type": "MovableController"}]})");
  WriteAsset("test/cars/bare", R"({"type": "MovableObject", "movablePrefab": {"template": "test/templates/bare"}, "size": [1, 2]})");
  nlohmann::json doc = {{"type", "LevelDatabase"}, {"obstacles", nlohmann::json::array()}, {"movableObjects", {"test/cars/bare"}}};
  nlohmann::json level = {{"type", "Level"}, {"size", {6, 6}}, {"swipe", 1}, {"swipe2", 2}, {"swipe3", 3},
                          {"movableObjects", {{{"movableObject", "test/cars/bare"}, {"position", {0, 0}}, {"finish", true}}}}};
  WriteAsset("test/bare_level", level.dump());
  doc["levels"] = {"test/bare_level"};
  StartScene(MakeAsset<LevelDatabase>(doc.dump()));
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "\"Bare_1x2\" has no box collider with a length"), 1);
  EXPECT_EQ(Holder(1)->transform().localScale(), Vector3::One());
  EXPECT_EQ(Label(1)->text(), "0/1");
  EXPECT_EQ(LevelObjectsSpawner::FinishCount, 1);
}

}  // namespace
