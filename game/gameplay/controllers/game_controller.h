// GameController: the game scene's central component and the keeper of saved
// progress. It owns the progress properties (over the typed settings store,
// read and written on every access), the unsaved stage flags of the current
// level, the level sequence (start-up, a level picked on the map, the next
// level after a win, restart after a loss, skip and replay), the gates of a
// map pick (bonus gifts, no-ads offers, the rating prompt), coins, skin
// changes, the level map's saved scroll, and the hooks into the ads facade.
//
// Stage flags: all false at start-up; FinishLevel moves to won (unless lost),
// FailLevel to lost (unless won); StartGame and the in-game screen reset
// clear lost; every map pick clears both.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/monetisation/ads/advertising_modules.h"

class CharacterSkinProduct;
class EnvironmentSkinProduct;
class GameConfigurations;
class LevelDatabase;

class GameController : public engine::Component {
  ENGINE_OBJECT(GameController)

 public:
  static void Reflect(engine::TypeBuilder<GameController>& t);

  // Names of the progress properties in the typed settings store.
  static constexpr const char* CURRENT_LEVEL_ID_KEY = "current_level_id";
  static constexpr const char* ACTUAL_LEVEL_ID_KEY = "actual_level_id";
  static constexpr const char* CAR_SKIN_ID = "car_skin_id";
  static constexpr const char* ENVIRONMENT_SKIN_ID = "environment_skin_id";
  static constexpr const char* COINS_COUNT_ID = "coins_count_id";
  static constexpr const char* NO_ADS_ID = "no_ads";

  static inline engine::Ref<GameController> instance;

  /// Cleared at start-up and by StartGame; nothing sets it.
  static inline bool StartStage = false;
  /// The current level has been won (until the next map pick).
  static inline bool WinStage = false;
  /// The current level has been lost (until a restart or another pick).
  static inline bool LoseStage = false;
  /// 5 at start-up; only written to the log.
  static inline int TurnsAfterRewardVideo = 0;

  // --- Progress, saved on every write ----------------------------------------------
  /// The level last picked on the map, plus one per win since; counts past the last level.
  static int CurrentLevelId();
  static void SetCurrentLevelId(int value);
  /// The level laid out: CurrentLevelId until that passes the last level, then a random other one.
  static int ActualLevelId();
  static void SetActualLevelId(int value);
  static int CarsSkinId();
  static void SetCarsSkinId(int value);
  static int EnvironmentSkinId();
  static void SetEnvironmentSkinId(int value);
  static int CoinsCount();
  static void SetCoinsCount(int value);
  static bool NoAds();
  static void SetNoAds(bool value);

  static ::LevelDatabase* LevelDatabase();
  static ::GameConfigurations* GameConfigurations();
  static engine::GameObject* EventSystem();

  // --- Engine callbacks -----------------------------------------------------------
  /// Hides four panels, 60 frames per second; sets `instance` so that other
  /// components' first-frame callbacks can read the database.
  void Awake() override;
  /// Subscribes to the ads facade's module event and adds the interstitial condition.
  void OnEnable() override;
  void OnDisable() override;
  /// Start-up of the game scene (the camera and in-game screen instances are
  /// set at their creation, before this runs).
  void Start() override;

  // --- Level sequence ---------------------------------------------------------------
  /// A level picked on the map.
  static void SetLevel(int levelId);
  static void StartLevel(int levelId, bool withLogo);
  static void StartLevelWithTransition(int levelId);
  /// Play the current level again after a loss.
  static void StartGame();
  /// Interstitial, then the next level on the map.
  static void NextLevel(bool withTransition);
  /// The next level without an interstitial.
  static void NextLevelNoAds(bool withTransition);
  /// Advances the progress and opens the map.
  static void CalculateNextLevel(bool withTransition);
  static void FinishLevel();
  static void FailLevel();
  /// Wins the level with the swipes used so far (after a rewarded video).
  static void SkipLevel();
  static void ReplayLevel();

  // --- Coins, skins, map scroll -----------------------------------------------------
  static void CollectCoins(int amount);
  /// Refused (with a warning) when the balance is short.
  static void SpendCoins(int amount);
  static void SetCarSkin(CharacterSkinProduct* product);
  static void SetEnvironmentSkin(EnvironmentSkinProduct* product);
  static void SaveCameraPosition();
  static void LoadCameraPosition();

  /// Starts the level's tutorial (by name, 1 s after a map pick).
  void TutorialControllerTime();

  // --- Ads hooks ------------------------------------------------------------------------
  static bool ExtraInterstitialCondition();
  static void OnAdsModuleInited(AdvertisingModules module);

  // --- Developer jumps ----------------------------------------------------------------
  static void PreviousLevel();
  static void FirstLevel();
  static void PrevLevelDev();
  static void FirstLevelDev();

  ::LevelDatabase* levelDatabase = nullptr;
  ::GameConfigurations* gameConfigurations = nullptr;
  engine::Ref<engine::GameObject> eventSystem;

 private:
  static void ResetInGameScreen();
  static void ShowSwipeLimit();
  static void LightSwipeStars();
  static void GiveBonusGifts(int levelId);
  static void OfferNoAds(int levelId);
  static void UnlockNextMapNode();

  int moduleInitializedId = 0;
  int interstitialConditionId = 0;
};
