// Fixture for the gameplay tests: a fresh engine with the manual clock, a
// private copy of the shipped level data (so tests can add files beside it),
// the game's shared state reset, the tween runner stood up as its start-up
// module does, and a game scene built from code with every object the level
// flow finds by name.
#pragma once

#include <string>

#include "engine/core/core.h"
#include "tests/support/engine_fixture.h"

class GameController;
class LevelDatabase;
class UiAnimator;

namespace gameplay_test {

class GameplayTest : public testing_support::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Writes <name>.json into the private asset folder.
  void WriteAsset(const std::string& name, const std::string& json);
  /// Builds an anonymous asset of class T from inline JSON; fails the test on a load error.
  template <class T>
  T* MakeAsset(const std::string& json) {
    return dynamic_cast<T*>(MakeAnyAsset(json));
  }
  engine::Asset* MakeAnyAsset(const std::string& json);
  /// A database of `count` levels cycling through the four shipped ones.
  LevelDatabase* MakeDatabase(int count);

  /// The whole game scene; the game controller comes last and starts at the next Step.
  void BuildScene(LevelDatabase* database = nullptr);
  /// A map node named by its 1-based level number with `worldTexts` active world-space labels.
  engine::GameObject* AddMapNode(int number, int worldTexts, bool unlocked = false);
  /// Builds the scene and runs the first frame (the game controller's start-up).
  void StartGame(LevelDatabase* database = nullptr) {
    BuildScene(database);
    Step();
  }

  static engine::GameObject* Find(const std::string& name) { return engine::GameObject::Find(name); }
  static std::string Text(const std::string& name);
  static std::string Sprite(const std::string& name);
  static UiAnimator* Animator(const std::string& name);
  static float ScaleOf(const std::string& name);
  /// Event names sent to analytics so far.
  static std::vector<std::string> EventNames();

  GameController* game = nullptr;
  LevelDatabase* database = nullptr;

 private:
  std::unique_ptr<testing_support::TempDir> assets_;
};

}  // namespace gameplay_test
