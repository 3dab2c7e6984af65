// EnvironmentController: the surroundings of the car park on "EnvironmentZone"
// (or on an environment-skin copy that replaced it). It fits the scenery
// blocks, borders, roads and parking strips to each level, at once or with
// 0.5 s animations; sets the pattern tiling and blends the ground between
// normal and clear on two shared materials; answers the end point of the road
// a leaving car took; drives the three world-space panels beside it (start,
// win, lose) with the win coin count-up and the tripled-reward offer; and
// carries the scene-bound handlers of the continue and bonus-popup videos.
//
// The win screen is left once per win: the count's own ending claims the same
// latch as the decline tap and the next button (UITouchHandler::TryLeaveWin),
// the offer can be pressed once, and a rewarded answer that comes after its
// win screen closed (or after this environment was replaced) is dropped.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/vector.h"

class Level;
class EnvironmentWinPanel;
class EnvironmentLosePanel;
class EnvironmentStartPanel;

namespace engine {
class Collider;
class Material;
}  // namespace engine

class EnvironmentController : public engine::Component {
  ENGINE_OBJECT(EnvironmentController)

 public:
  static void Reflect(engine::TypeBuilder<EnvironmentController>& t);

  /// Property ids of "_Tiling" and "_BlendCoef", looked up once.
  static const int TILING_ID;
  static const int BLEND_ID;
  /// Seconds of the layout animations of a level transition.
  static constexpr float kTransitionDuration = 0.5f;
  /// Seconds between two counted coins.
  static constexpr float kCoinInterval = 0.02f;

  /// Takes the panels of its own object; switches the coin-gather trigger's
  /// collider off (nothing listens to it, and a car crossing it would take it
  /// for a road and start leaving).
  void Awake() override;

  // --- Layout ----------------------------------------------------------------------------
  /// Lays the environment out for the level at once; `clear` also sizes the
  /// start panel and shows the clear ground, otherwise the normal ground.
  void Init(const Level* level, bool clear);
  /// Copies the layout and panel state of another environment.
  void Init(EnvironmentController* refference);
  /// Moves to the new level's layout with 0.5 s animations; tiling and the
  /// normal ground are set at once.
  void NewLevelTransition(const Level* level);
  /// Fades the start panel out and blends the ground from clear to normal.
  void FirstTap();
  /// Blends the ground from normal to clear.
  void BlendToClear();
  /// The blend routine: "_BlendCoef" from `initial` to `final` over blendDuration.
  engine::Routine Blend(float initial, float final);

  /// The end point of the road a car entered (compared by object): bottom,
  /// right, top; any other road gives the left end point. Zero when the end
  /// point is missing.
  engine::Vector3 GetFinishPosition(const engine::GameObject* road) const;

  // --- Scenery switches (scene-bindable) ------------------------------------------------
  void DisableTop();
  void EnableTop();
  void DisableAll();
  void EnableBottomLeftAndRight();
  /// In each Skin... list, element 0 off and element n on; lists too short
  /// for n, and negative n, are left alone.
  void SetSkin(int n);

  // --- Panels ---------------------------------------------------------------------------
  /// Opens the win panel and counts `amountOfCoins` up.
  void ShowWinPanel(const Level* level, int amountOfCoins);
  /// Schedules `amount` counted coins, 0.02 s apart; with none, the win
  /// panel's ShowButtonsNul.
  void AddCoinF(int amount);
  /// Counts one coin (called by name, "CollectCoin").
  void CollectCoin();
  /// Credits the win's coins and closes the count: the way out of the decline
  /// tap and the next button, which claim the exit first.
  void CollectCoins();
  /// The next level without an interstitial (called by name, "CollectCoinTime").
  void CollectCoinTime();
  /// The win panel's ShowButtonsNul (scene-bindable).
  void CollectCoinNol();
  /// The tripled-reward offer (the offer button's click).
  void GetX3Click();
  /// Does nothing (scene-bindable).
  void GetX3ClickTime();
  void ShowLosePanel(const Level* level);
  void CloseLosePanel(const Level* level);
  /// Shows the start panel (the camera's opening animation).
  void ShowStartPanel();

  /// Pitch of the coin sound for the `collected`-th of `total` coins.
  static float CoinPitch(int collected, int total);

  // --- Rewarded-video buttons of the screen -----------------------------------------------
  void GetContinueClick();
  void GetBonus1Click();
  void GetBonus2Click();
  void GetBonus3Click();
  void CloseSwipe();

  /// The panels on the same object (null when the object has none).
  ::EnvironmentWinPanel* EnvironmentWinPanel() const;
  ::EnvironmentLosePanel* EnvironmentLosePanel() const;
  ::EnvironmentStartPanel* EnvironmentStartPanel() const;

  // --- Editor fields -----------------------------------------------------------------
  engine::Ref<engine::GameObject> topEnvironment;
  engine::Ref<engine::GameObject> rightEnvironment;
  engine::Ref<engine::GameObject> bottomEnvironment;
  engine::Ref<engine::GameObject> leftEnvironment;
  engine::Ref<engine::GameObject> leftBorder;
  engine::Ref<engine::GameObject> topBorder;
  engine::Ref<engine::GameObject> rightBorder;
  engine::Ref<engine::GameObject> bottomBorder;
  engine::Ref<engine::GameObject> topRoad;
  engine::Ref<engine::GameObject> rightRoad;
  engine::Ref<engine::GameObject> bottomRoad;
  engine::Ref<engine::GameObject> leftOutRoadEndPoint;
  engine::Ref<engine::GameObject> bottomRoadEndPoint;
  engine::Ref<engine::GameObject> rightRoadEndPoint;
  engine::Ref<engine::GameObject> topRoadEndPoint;
  engine::Ref<engine::GameObject> bottomParking;
  engine::Ref<engine::GameObject> middleParking;
  engine::Ref<engine::GameObject> topParking;
  engine::Ref<engine::GameObject> topFreeParking;     ///< kept for the scene; nothing uses it
  engine::Ref<engine::GameObject> bottomFreeParking;  ///< kept for the scene; nothing uses it
  engine::Material* parkingPatternMaterial = nullptr;
  engine::Material* parkingFieldMaterial = nullptr;
  float blendDuration = 0.5f;
  engine::Ref<engine::Collider> coinsGatherTrigger;
  /// Coins to count and to credit.
  int winAmountOfCoins = 0;
  /// The count running is the tripled one.
  bool additionalCoinsAnimation = false;
  /// Coins counted so far.
  int collectedAmount = 0;
  std::vector<engine::Ref<engine::GameObject>> SkinLeftEnvironment;
  std::vector<engine::Ref<engine::GameObject>> SkinTopEnvironment;
  std::vector<engine::Ref<engine::GameObject>> SkinRightEnvironment;
  std::vector<engine::Ref<engine::GameObject>> SkinBottomEnvironment;
  std::vector<engine::Ref<engine::GameObject>> SkinLeftRoad;
  std::vector<engine::Ref<engine::GameObject>> SkinTopRoad;
  std::vector<engine::Ref<engine::GameObject>> SkinRightRoad;
  std::vector<engine::Ref<engine::GameObject>> SkinBottomRoad;

 private:
  void LayOut(const Level* level, bool animated);
  void SetBlend(float value);
  /// The answer to the tripled-reward video of win `win`.
  void OnX3Answer(bool hasReward, int win);
  /// The win `win` is still on screen, its exit unclaimed.
  bool IsWinOpen(int win) const;
  /// Ends the count: no more counted coins or pending next level.
  void StopCount();

  engine::Ref<::EnvironmentWinPanel> winPanel_;
  engine::Ref<::EnvironmentLosePanel> losePanel_;
  engine::Ref<::EnvironmentStartPanel> startPanel_;
  /// Counts wins shown on this environment; a rewarded answer carries the one it was asked for.
  int winSerial_ = 0;
  /// The current win's screen is open and its coins not yet credited or left.
  bool winOpen_ = false;
  bool coinsCredited_ = false;
  bool offerPressed_ = false;
  /// This environment's own way out has claimed the exit and is on its way to the next level.
  bool leavingWin_ = false;
};
