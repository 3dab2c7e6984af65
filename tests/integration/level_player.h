// LevelPlayer: plays the game scene as a player does, for end-to-end tests.
// It starts the game on a chosen level the way the executable does, steps the
// manual clock until play input is on, ties the level's car records to the
// cars the spawner laid out, and swipes a car with a scripted pointer in
// screen pixels: a press on the car's projected centre and a drag of more
// than 50 pixels along the car's axis as the main camera shows it. Between
// swipes it steps until every car has stopped or left and the swipe block
// after the release is over, noting the exit stages each car went through.
// The readers give what a player sees: the swipe counter, its stars, the
// win and lose panels, the win panel's coin counter and the coin balance.
//
// The harness reports what went wrong (`Problem()`) instead of failing a test
// itself, so each test decides what a problem means.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/render_options.h"
#include "tools/levels/board.h"
#include "tools/levels/state_codec.h"
#include "tools/levels/swipe.h"

class Level;
class MovableController;

class LevelPlayer {
 public:
  /// How a swipe star shows.
  enum class Star { On, Off, Missing };

  /// `step` runs the given number of frames on the test's manual clock.
  explicit LevelPlayer(std::function<void(int frames)> step);

  /// Installs the engine modules the game runs with, headless: by default
  /// without graphics (cameras still project and cull), offscreen to draw.
  static void InstallModules(engine::Engine& engine, engine::RenderMode mode = engine::RenderMode::None);
  /// The game keeps its flow in statics; every run starts from a fresh one.
  static void ResetSharedState();
  /// Marks the map pick's one-time gifts and offers as already seen, so that
  /// no pop-up panel is opened over the play area when a level is picked.
  static void MarkPickGiftsSeen();

  /// Starts the game on `levelId` (0-based) as if the player had reached it:
  /// the start-up object, then the game scene.
  bool Launch(int levelId);
  /// Steps until the level `levelId` is laid out and play input is on (cars
  /// in place at full size, the camera at rest), closes a gift panel the map
  /// pick opened over the play area with its OK button, as a player must,
  /// then ties the level's car records to the spawned cars. False (with a
  /// problem) on a timeout.
  bool WaitForPlay(int levelId, int maxFrames = 15 * 60);

  /// The level being played (null before WaitForPlay succeeded).
  const Level* CurrentLevel() const { return level; }
  /// The solver's board of that level, cars in record order.
  const levels::Board& Board() const { return board; }
  int CarCount() const { return static_cast<int>(cars.size()); }
  /// The car laid out from record `record`; null once it has left the level.
  MovableController* Car(int record) const;
  /// Record `record` is a goal car, or the level marks none (every car must leave).
  bool MustLeave(int record) const;

  /// One swipe of the solver's kind (record index and sense along its axis).
  bool Swipe(const levels::Swipe& swipe);
  /// Presses on car `record`, drags `pixels` along its axis in `sense` (+1
  /// toward higher columns or rows) and releases, then settles. False (with a
  /// problem) when the car is gone or off screen, when the swipe counter did
  /// not count the swipe, or when the play never settles. Without `settle`
  /// it returns as soon as the car has started.
  bool SwipeCar(int record, int sense, float pixels = 120.0f, bool settle = true);
  /// Steps until no car moves or leaves and the swipe block is over (or the
  /// level was won or lost and its cars are at rest or gone).
  bool Settle(int maxFrames = 20 * 60);
  /// Steps `frames` frames, noting exit stages as they pass.
  void Run(int frames);
  /// Steps until `done` holds, at most `maxFrames` frames; noting exit stages.
  bool RunUntil(const std::function<bool()>& done, int maxFrames);

  /// Taps the OK button of every open gift panel; false when one stays open.
  bool CloseGiftPanels();
  /// Gift panels closed so far.
  int GiftPanelsClosed() const { return giftPanelsClosed; }

  /// A tap (press and release in one place) at a screen point.
  void Tap(engine::Vector2 screen);
  /// Taps the decline text of the win (or lose) panel where the camera shows
  /// it. False when the text is not showing.
  bool TapWinDecline();
  bool TapLoseDecline();

  /// Exit stages car `record` was seen in while leaving (index by stage value).
  const std::array<bool, 4>& StagesSeen(int record) const { return stagesSeen[record]; }
  /// Car `record` completed its exit: it was reported and taken out of the level.
  bool HasLeft(int record) const;
  /// Where the cars stand against a state of the solver's board: one line per
  /// car that is not where the state has it (on another cell, gone when the
  /// state keeps it, or kept when the state has it gone); empty when all agree.
  std::string DifferencesFrom(const levels::StateCodec& codec, levels::StateCodec::State state) const;

  // --- What the player sees -------------------------------------------------------------
  static std::string SwipeCounter();
  /// `k` is 1 … 3: "LevelSwipeStar1" … "LevelSwipeStar3".
  static Star SwipeStar(int k);
  /// A screen panel ("PanelWin", "PanelLose") has popped in.
  static bool PanelOpen(const char* name);
  /// The world-space win panel's coin counter ("+n"), empty without one.
  static std::string WinCoinsText();
  /// The balance as the game reads it, and as the key-value store holds it.
  static int Coins();
  static int SavedCoins();
  /// Best stars stored for the 1-based level `number`; -1 when none.
  static int SavedStars(int number);
  /// The screen point the main camera shows `world` at (z is the depth).
  static engine::Vector3 ScreenPoint(const engine::Vector3& world);
  static bool OnScreen(const engine::Vector3& screen);

  const std::string& Problem() const { return problem; }

 private:
  bool Fail(const std::string& what);
  bool MapCars();
  bool CameraAtRest();
  bool AtRest() const;
  void NoteStages();
  bool TapText(const char* objectName);
  /// A screen point whose ray from the main camera picks `car` first.
  static bool PressPoint(const MovableController& car, engine::Vector2& press);

  std::function<void(int)> step;
  const Level* level = nullptr;
  levels::Board board;
  std::vector<engine::Ref<MovableController>> cars;
  std::vector<std::array<bool, 4>> stagesSeen;
  engine::Vector3 lastCameraPosition;
  engine::Quaternion lastCameraRotation;
  std::string problem;
  int giftPanelsClosed = 0;
};
