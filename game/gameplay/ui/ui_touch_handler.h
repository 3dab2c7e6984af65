// UITouchHandler: the play area's touch input, and the play flags and bonus
// counters that the whole game shares.
//
// The component sits on a full-screen user-interface element (an image that
// is a raycast target) beneath the screen's buttons, so it receives every
// press, drag and release that no button takes. Positions are screen pixels,
// origin at the bottom left, y up.
//   press    picks the interactable car under the finger (a ray from the game
//            camera onto the cars' layer); with the car-removal bonus armed it
//            takes a non-goal car away instead
//   drag     once the finger is more than 50 pixels from the press, swipes the
//            pressed car (once per press) and counts the swipe
//   release  leaves the win or lose screen when its decline text shows, taps
//            the prop under the finger, and blocks swipes for 0.3 s
//
// The swipe counter is the label "LevelSwipe" ("used/limit"); the level
// controller reads the swipes used back from it. The stars "LevelSwipeStar1"
// to "LevelSwipeStar3" go out as the level's three limits are passed.
//
// A prop is any component on a collider's object (layer 13) that answers the
// message "Tap".
//
// The win screen is left once per win: the first of the decline tap, the
// next button and any other way out that calls TryLeaveWin() (the tripled
// reward's offer, when it is taken) owns the exit; the others do nothing
// until the next win.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/vector.h"

class MovableController;
namespace engine {
struct Ray;
namespace ui {
class Text;
}
}  // namespace engine

class UITouchHandler : public engine::Component {
  ENGINE_OBJECT(UITouchHandler)

 public:
  static void Reflect(engine::TypeBuilder<UITouchHandler>& t);

  /// The car under the press and where the press began (screen pixels).
  struct DragData {
    engine::Ref<MovableController> Movable;
    engine::Vector2 PressPosition;
  };

  // --- Scene contract -------------------------------------------------------------------
  static constexpr int kCarsLayer = 8;
  static constexpr int kWorldSpaceButtonsLayer = 10;
  static constexpr int kPropsLayer = 13;
  static constexpr const char* kWorldSpaceButtonTag = "WorldSpaceButton";
  /// Longest ray that picks a car or a prop.
  static constexpr float kPickDistance = 200.0f;
  /// A drag longer than this (pixels from the press) is a swipe.
  static constexpr float kSwipeDistance = 50.0f;
  /// Swipes are blocked this long after each release.
  static constexpr float kSwipeBlockSeconds = 0.3f;
  /// The car-removal bonus: the pop, then the shrink, then the car is gone.
  static constexpr float kRemovalShrinkDelay = 0.3f;
  static constexpr float kRemovalFinishDelay = 0.5f;
  static constexpr float kRemovalPopScale = 1.2f;
  /// The effect played on a car the bonus takes away.
  static constexpr const char* kElectricHitTemplate = "templates/effects/electric_hit";

  // --- Play flags and bonus counters, shared by the whole game (not saved) ----------------
  /// Play input is accepted: a press picks a car only while true, and a map pick is ignored while false.
  static inline bool Enabled = false;
  /// A swipe has been made in this level, so the replay button works.
  static inline bool CanReplay = false;
  /// No swiped car is moving.
  static inline bool CarMove = false;
  /// The last car that counts for the win has started to leave.
  static inline bool FinishLastCar = false;
  /// 1 while the car-removal bonus is armed, else 0.
  static inline int ActiveBonus = 0;
  /// Taps on the car-removal bonus button: 0 idle, 1 armed.
  static inline int select_bonus = 0;
  /// Uses left of the car-removal, bulldozer and helicopter bonuses ("Bonus1" to "Bonus3").
  static inline int bonus1_n = 0;
  static inline int bonus2_n = 0;
  static inline int bonus3_n = 0;

  /// Claims the way out of the current win: true the first time per win (and
  /// only while the level is won), false afterwards. Whatever leaves the win
  /// screen calls it first and does nothing on false.
  static bool TryLeaveWin();
  /// The current win's exit has been claimed.
  static bool IsWinLeft() { return winLeft; }

  // --- Editor fields ----------------------------------------------------------------------
  /// The swipe counter's label ("LevelSwipe"); found by that name when not set.
  engine::Ref<engine::ui::Text> SwipeText;

  // --- Run-time state -------------------------------------------------------------------
  /// A car is pressed and this press has not made a swipe yet.
  bool isMouseDown = false;
  DragData dragData;
  /// Swipes are blocked (set at every release, cleared 0.3 s later).
  bool dragObj = false;
  /// The car the car-removal bonus took away last.
  engine::Ref<MovableController> movableObj;

  // --- Engine callbacks -------------------------------------------------------------------
  /// Creation: Enabled, CanReplay, CarMove and FinishLastCar become false; no win has been left.
  void Awake() override;
  /// Re-arms the win exit once the level is no longer won; drops the pending
  /// car removals whose car has left play.
  void Update() override;
  void OnPointerDown(const engine::PointerEventData& event) override;
  void OnDrag(const engine::PointerEventData& event) override;
  void OnPointerUp(const engine::PointerEventData& event) override;

  // --- Operations -------------------------------------------------------------------------
  /// Counts one swipe on the counter and puts out the star of a passed limit.
  void OnSwipe();
  /// Car removal, 0.3 s after the tap: the car shrinks away.
  void ScaleDeleteCar();
  /// Car removal, 0.5 s later: the car is finished at "End1" and counted as gone.
  void ScaleDeleteCar2();
  /// Ends the swipe block (by name, 0.3 s after a release).
  void sbros_dragObj();
  /// The win panel's next button: credit the coins and go on to the next level.
  void NextB();
  /// The win panel's tripled-reward button: submits `x3` through the event system.
  void Next3X(engine::GameObject* x3);
  /// The lose panel's button: close the lose screen and play the level again.
  void LoseRestart();

 private:
  /// The ray from the game camera through a screen point; false without a camera.
  static bool RayThrough(engine::Vector2 screen, engine::Ray& ray);
  /// The interactable car under a screen point, or null.
  MovableController* CarUnder(engine::Vector2 screen) const;
  bool IsBeingRemoved(const MovableController* car) const;
  /// The car-removal bonus applies to this car now (armed, uses left, not a
  /// goal car, and the same play gates the bonus use checks).
  static bool CanRemoveWithBonus(const MovableController& car);
  void StartCarRemoval(MovableController& car);
  /// A swipe of the pressed car; false when a running tutorial refuses the direction.
  bool Swipe(MovableController& car, engine::Vector2 delta);
  /// Release on the win screen; true when it hit a world-space button (the release ends there).
  bool ReleaseOnWinScreen(engine::Vector2 screen);
  void LeaveWin();
  void RestartAfterLoss();
  void TapPropUnder(engine::Vector2 screen);
  engine::ui::Text* SwipeLabel();

  /// Removals waiting for their shrink, then for their finish, oldest first:
  /// each removal keeps its own car however the taps overlap.
  std::vector<engine::Ref<MovableController>> toShrink;
  std::vector<engine::Ref<MovableController>> toFinish;
  bool warnedMissingLabel = false;

  static inline bool winLeft = false;
};
