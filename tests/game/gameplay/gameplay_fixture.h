// Fixture for the gameplay tests: a fresh engine with the manual clock and
// the UI, animator and localisation modules, a private copy of the shipped
// level data and string tables (so tests can add files beside them) with
// small sprite resources, the game's shared state reset, the tween runner
// stood up as its start-up module does, and a game scene built from code with
// every object the level flow finds by name: labels, images and panels with
// their animators on a screen canvas, as the game scene has them.
//
// Rendering is installed when the scene is built, unless a fixture built on
// this one installed its own first: without graphics by default (cameras
// still cull; frames cost next to nothing), offscreen for tests that draw.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/render_options.h"
#include "tests/support/engine_fixture.h"

class GameController;
class Level;
class LevelDatabase;
class MovableController;
struct MovableObjectData;
namespace engine {
class Animator;
}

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
  /// Copies the shipped JSON assets under `folder` (e.g. "templates/cars")
  /// into the private asset folder at the same names.
  void CopyShipped(const std::string& folder);
  /// Makes `name` the level laid out (for the grid rule) without laying anything out.
  static const Level* UseLevel(const std::string& name);
  /// A copy of the car type's template, placed from `record` and listed live, as the spawner does.
  static MovableController* PlaceCar(const MovableObjectData& record);

  /// The whole game scene; the game controller comes last and starts at the next Step.
  void BuildScene(LevelDatabase* database = nullptr);
  /// A map node named by its 1-based level number with `worldTexts` active
  /// world-space labels and `screenTexts` labels on a screen canvas of its own.
  engine::GameObject* AddMapNode(int number, int worldTexts, bool unlocked = false, int screenTexts = 0);
  /// Builds the scene and runs the first frame (the game controller's start-up).
  void StartGame(LevelDatabase* database = nullptr) {
    BuildScene(database);
    Step();
  }

  static engine::GameObject* Find(const std::string& name) { return engine::GameObject::Find(name); }
  /// The text of the label `name`; "<missing>" without the object or its label.
  static std::string Text(const std::string& name);
  /// The name of the sprite the image `name` shows; "<none>" without one, "<missing>" without the image.
  static std::string Sprite(const std::string& name);
  /// Writes the label `name` (the test's arrangement).
  static void SetText(const std::string& name, const std::string& text);
  /// Gives the image `name` the sprite resource `sprite` (the test's arrangement).
  static void SetSprite(const std::string& name, const std::string& sprite);
  static engine::Animator* Animator(const std::string& name);
  /// How often the animator of `name` started its pop-in ("NoMoney") or unlock
  /// ("Lock Level") forwards; counted at the frame the clip starts. -1 without a recorder.
  static int Plays(const std::string& name);
  static int Plays(const engine::GameObject* object);
  static float ScaleOf(const std::string& name);
  /// Event names sent to analytics so far.
  static std::vector<std::string> EventNames();

  /// The private asset folder.
  const std::filesystem::path& assetDir() const { return assets_->path(); }

  /// How BuildScene installs rendering; set before it to draw frames offscreen.
  engine::RenderMode renderMode = engine::RenderMode::None;

  GameController* game = nullptr;
  LevelDatabase* database = nullptr;

 private:
  std::unique_ptr<testing_support::TempDir> assets_;
};

}  // namespace gameplay_test
