// Fixture for the environment tests: the gameplay scene with "EnvironmentZone"
// fully wired: scenery blocks, borders, roads, end points, parking strips, two
// materials of its own, two look lists, and the start, win and lose panels on
// world-space canvases. The game has started (first frame run) and the
// rewarded-video stand-in answers without reward unless a test says otherwise.
#pragma once

#include <string>

#include "engine/core/core.h"
#include "game/gameplay/environment/environment_controller.h"
#include "game/gameplay/environment/environment_lose_panel.h"
#include "game/gameplay/environment/environment_start_panel.h"
#include "game/gameplay/environment/environment_win_panel.h"
#include "tests/game/gameplay/gameplay_fixture.h"

class Level;
namespace engine {
class Material;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace environment_test {

class EnvironmentTest : public gameplay_test::GameplayTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// A level of X x Y cells with no cars or obstacles.
  const Level* MakeLevel(int x, int y);
  /// Steps `seconds` of frames of `dt`.
  void Advance(float seconds, float dt = 0.01f);
  /// A win worth `coins` as the level flow opens it (won stage set first).
  void Win(int coins, int x = 6, int y = 8);

  static engine::Vector3 WorldOf(const engine::Ref<engine::GameObject>& o);
  static engine::Vector3 LocalOf(const engine::Ref<engine::GameObject>& o);
  static engine::Vector3 ScaleOf(const engine::Ref<engine::GameObject>& o);
  static engine::ui::RectTransform* RectOf(engine::Component* c);
  /// The won level's way out through the touch handler's next button.
  static void PressNext();
  bool IsActive(engine::Component* c) const { return c && c->gameObject()->activeInHierarchy(); }

  float PatternBlend() const;
  float FieldBlend() const;
  engine::Vector4 Tiling() const;

  EnvironmentController* env = nullptr;
  EnvironmentWinPanel* win = nullptr;
  EnvironmentLosePanel* lose = nullptr;
  EnvironmentStartPanel* start = nullptr;
  engine::Material* pattern = nullptr;
  engine::Material* field = nullptr;
};

}  // namespace environment_test
