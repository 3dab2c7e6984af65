// GameController: progress, the level sequence and its gates, coins, skins,
// the map scroll and the ads hooks.
#include "game/gameplay/controllers/game_controller.h"

#include <charconv>
#include <string>
#include <vector>

#include "engine/animator/animator.h"
#include "engine/core/application.h"
#include "engine/core/field_codec.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/core/random.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/core/audio/game_audio_controller.h"
#include "game/core/settings/game_settings_prefs.h"
#include "game/core/ui/scene_ui.h"
#include "game/frontend/map/add_levels.h"
#include "game/frontend/map/level_selection.h"
#include "game/frontend/map/select_level_controller.h"
#include "game/frontend/store/character_skin_product.h"
#include "game/frontend/store/environment_skin_product.h"
#include "game/gameplay/camera/camera_controller.h"
#include "game/gameplay/controllers/level_controller.h"
#include "game/gameplay/environment/environment_controller.h"
#include "game/gameplay/environment/environment_win_panel.h"
#include "game/gameplay/environment/skin_level.h"
#include "game/gameplay/level/game_configurations.h"
#include "game/gameplay/level/level.h"
#include "game/gameplay/level/level_database.h"
#include "game/gameplay/spawner/level_objects_spawner.h"
#include "game/gameplay/spawner/level_pool_handler.h"
#include "game/gameplay/tutorial/tutorial_controller.h"
#include "game/gameplay/ui/game_ui_controller.h"
#include "game/gameplay/ui/ui_controller.h"
#include "game/gameplay/ui/ui_touch_handler.h"
#include "game/monetisation/ads/ads_manager.h"
#include "game/monetisation/analytics/analytics.h"

using namespace engine;

namespace {

const char* BoolText(bool b) { return b ? "True" : "False"; }

// Without a precision, std::to_chars writes the shortest text that reads back as the same float,
// whatever the locale: 0.1f becomes "0.1", not a long tail of digits. 32 characters hold any float
// in that form, so "0" is a mere fallback.
std::string FloatText(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
  // to_chars adds no terminating zero, so the string has to be built from the range up to `end`.
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Looks the screen up by object name at each call and keeps no pointer. The result is null when
// the object or its component is missing, so callers test it.
GameUIController* InGameScreen() {
  GameObject* ui = GameObject::Find("UI");
  return ui ? ui->GetComponent<GameUIController>() : nullptr;
}

/// One unlock gift of a bonus, given the first time its level is picked.
struct BonusGift {
  // PlayerPrefs key: 0 until the gift is given, 1 from then on. It also decides whether the lock
  // background stays hidden.
  const char* flagKey;
  const char* lockBackground;
  int level;
  bool fromLevelOn;  ///< the gift of the last bonus comes at any level from `level` on
  const char* panel;
  // Points at the live counter in UITouchHandler, so a gift counts at once; `counterKey` is where
  // the new value is saved.
  int* counter;
  const char* counterKey;
  const char* label;
};

/// One no-ads offer, shown the first time its level is picked.
struct NoAdsOffer {
  // Compared for equality, so a player who skips this level sees the offer only on picking it
  // later.
  int level;
  const char* key;
  const char* event;
};

// Each level appears once, so one pick shows at most one offer and the order of the rows does not
// matter. The key numbers do not follow the levels (level 95 uses AdsSale4). They are saved on
// devices, so renaming one would show its offer again.
constexpr NoAdsOffer kNoAdsOffers[] = {
    {95, "AdsSale4", "AdsSale_95"}, {9, "AdsSale1", "AdsSale_9"},   {15, "AdsSale5", "AdsSale_15"},
    {20, "AdsSale2", "AdsSale_20"}, {27, "AdsSale6", "AdsSale_27"}, {39, "AdsSale3", "AdsSale_39"},
    {49, "AdsSale7", "AdsSale_49"}, {59, "AdsSale8", "AdsSale_59"}, {79, "AdsSale9", "AdsSale_79"},
};

constexpr int kRatingPromptLevel = 84;

/// The state a map node plays when the level after a win unlocks it.
constexpr int kLockLevelState = Animator::StringToHash("Lock Level");

/// A label on a world-space canvas or free in the world (not on the screen).
bool IsWorldSpace(const ui::Text& text) {
  // A label without a canvas counts as free in the world. For a nested canvas the root one
  // decides, and the canvas itself stands in if it reports no root.
  const ui::Canvas* canvas = text.canvas();
  if (!canvas) return true;
  const ui::Canvas* root = canvas->rootCanvas();
  return (root ? root : canvas)->isWorldSpace();
}

}  // namespace

// The method name registered here must match the string SetLevel passes to Invoke; rename both
// together.
void GameController::Reflect(TypeBuilder<GameController>& t) {
  t.Field("levelDatabase", &GameController::levelDatabase)
      .Field("gameConfigurations", &GameController::gameConfigurations)
      .Field("eventSystem", &GameController::eventSystem)
      .Method("TutorialControllerTime", &GameController::TutorialControllerTime);
}

// --- Progress ---------------------------------------------------------------------

int GameController::CurrentLevelId() { return GameSettingsPrefs::Get<int>(CURRENT_LEVEL_ID_KEY); }
void GameController::SetCurrentLevelId(int value) { GameSettingsPrefs::Set(CURRENT_LEVEL_ID_KEY, value); }
// CurrentLevelId is the running number shown to the player and may grow past the end of the
// database; ActualLevelId is the level laid out. They part in CalculateNextLevel: with 100 levels,
// winning level 99 makes the current id 100 while the actual id is drawn from 0 to 99.
int GameController::ActualLevelId() { return GameSettingsPrefs::Get<int>(ACTUAL_LEVEL_ID_KEY); }
void GameController::SetActualLevelId(int value) { GameSettingsPrefs::Set(ACTUAL_LEVEL_ID_KEY, value); }
int GameController::CarsSkinId() { return GameSettingsPrefs::Get<int>(CAR_SKIN_ID); }
void GameController::SetCarsSkinId(int value) { GameSettingsPrefs::Set(CAR_SKIN_ID, value); }
int GameController::EnvironmentSkinId() { return GameSettingsPrefs::Get<int>(ENVIRONMENT_SKIN_ID); }
void GameController::SetEnvironmentSkinId(int value) { GameSettingsPrefs::Set(ENVIRONMENT_SKIN_ID, value); }
int GameController::CoinsCount() { return GameSettingsPrefs::Get<int>(COINS_COUNT_ID); }
void GameController::SetCoinsCount(int value) { GameSettingsPrefs::Set(COINS_COUNT_ID, value); }
bool GameController::NoAds() { return GameSettingsPrefs::Get<bool>(NO_ADS_ID); }
void GameController::SetNoAds(bool value) { GameSettingsPrefs::Set(NO_ADS_ID, value); }

::LevelDatabase* GameController::LevelDatabase() {
  // Null until Awake has set `instance`, so static callers such as StartLevel must test the
  // result.
  GameController* self = instance.Get();
  return self ? self->levelDatabase : nullptr;
}

::GameConfigurations* GameController::GameConfigurations() {
  GameController* self = instance.Get();
  return self ? self->gameConfigurations : nullptr;
}

GameObject* GameController::EventSystem() {
  GameController* self = instance.Get();
  return self ? self->eventSystem.Get() : nullptr;
}

// --- Engine callbacks ---------------------------------------------------------------

void GameController::Awake() {
  // Set as early as possible so that the static accessors already answer before Start runs.
  instance = this;
  SceneUi::Hide("SafeAreaPanelGame");
  SceneUi::Hide("SettingsPanelGame");
  SceneUi::Hide("SafeAreaPanelDown");
  SceneUi::Hide("CarslCanvasBackground");
  Application::SetTargetFrameRate(60);
}

void GameController::OnEnable() {
  // Both ids are kept because OnDisable needs them to remove exactly these two registrations;
  // without that, enabling the object again would register the hooks twice.
  moduleInitializedId = AdsManager::AddOnAdsModuleInitialized(&GameController::OnAdsModuleInited);
  interstitialConditionId = AdsManager::AddExtraInterstitialReadyCondition(&GameController::ExtraInterstitialCondition);
}

void GameController::OnDisable() {
  AdsManager::RemoveOnAdsModuleInitialized(moduleInitializedId);
  AdsManager::RemoveExtraInterstitialReadyCondition(interstitialConditionId);
  moduleInitializedId = interstitialConditionId = 0;
}

// Lays out the stored level, then opens the level selection; play itself begins later, through
// SetLevel or StartGame. Without a usable database the layout is skipped, but the ads requests and
// the stage flags at the end are still handled.
void GameController::Start() {
  instance = this;
  TurnsAfterRewardVideo = 5;
  LevelController::Init();
  Log::Info("ActualLevelId " + std::to_string(ActualLevelId()));

  ::LevelDatabase* db = levelDatabase;
  if (!db || db->LevelsCount() == 0) {
    Log::Error("GameController: no level database with levels; nothing to lay out");
  } else {
    // Stored progress is outside input (an older save, a shrunken database):
    // a level id the database does not hold lays out the first level.
    if (!db->GetLevel(ActualLevelId())) {
      Log::Error("GameController: stored level " + std::to_string(ActualLevelId()) + " is not in the database (" +
                 std::to_string(db->LevelsCount()) + " levels); laying out level 0");
      // Only the laid-out id is reset; the shown number stays. The stored 0 then leads into the
      // first-level branch below.
      SetActualLevelId(0);
    }
    // Level 0 takes its own branch: it is built through StartLevel, has its tutorial canvas
    // switched off and opens the selection by a different call. Other levels are built here
    // directly, and the camera is moved to its start position.
    if (ActualLevelId() != 0) {
      const Level* level = db->GetLevel(ActualLevelId());
      LevelController::InitLevel(level);
      CameraController::Init(level);
      UIController::SetLevel(CurrentLevelId());
      StartStage = false;
      LevelController::LoadGame();
      CameraController::ChangeToStartPosition();
      ResetInGameScreen();
      SelectLevelController::OpenSelectLevelsNoMenu();
    } else {
      StartLevel(ActualLevelId(), false);
      StartStage = false;
      LevelController::LoadGame();
      // The tutorial is set up only by TutorialControllerTime, one second after a level is picked,
      // so its canvas must not show before that.
      if (ui::Canvas* canvas = TutorialController::TutorialCanvas()) canvas->SetEnabled(false);
      ResetInGameScreen();
      SelectLevelController::OpenSelectLevelsNoMenuStart();
    }
  }

  // If the ads module is not ready yet, nothing is requested here; OnAdsModuleInited makes the
  // same requests once AdMob reports in.
  if (AdsManager::IsInititalized()) {
    AdsManager::RequestRewardBasedVideo();
    if (!NoAds()) AdsManager::RequestInterstitial();
  }
  // All three flags must start false: a leftover WinStage would make FailLevel do nothing, and a
  // leftover LoseStage would do the same to FinishLevel.
  StartStage = false;
  WinStage = false;
  LoseStage = false;
  Application::SetVSyncCount(1);
}

// --- In-game screen helpers ------------------------------------------------------------

void GameController::ShowSwipeLimit() {
  // Reads the level now laid out, so call it after the new level is set. A level with a limit of
  // 12 shows "0/12"; with no level it shows "0/0".
  const Level* level = LevelController::CurrentLevel();
  if (auto* label = SceneUi::Find<ui::Text>("LevelSwipe"))
    label->SetText("0/" + std::to_string(level ? level->Swipe() : 0));
}

void GameController::LightSwipeStars() {
  // A missing resource leaves the stars as they are rather than blank.
  Sprite* on = SceneUi::SpriteResource("star_on");
  if (!on) return;
  for (const char* name : {"LevelSwipeStar1", "LevelSwipeStar2", "LevelSwipeStar3"})
    if (auto* star = SceneUi::Find<ui::Image>(name)) star->SetSprite(on);
}

// Used by Start while the level selection opens, so the lower panel is hidden here; SetLevel and
// StartGame show it when play begins.
void GameController::ResetInGameScreen() {
  ShowSwipeLimit();
  SceneUi::Show("SafeAreaPanelGame");
  SceneUi::Show("SettingsPanelGame");
  SceneUi::Hide("SafeAreaPanelDown");
  LoseStage = false;
}

// --- Level sequence --------------------------------------------------------------------

void GameController::StartLevel(int levelId, bool withLogo) {
  ::LevelDatabase* db = LevelDatabase();
  // Looked up before anything is built, so an unknown id is logged and leaves the present level,
  // camera and label alone.
  const Level* level = db ? db->GetLevel(levelId) : nullptr;
  if (!level) {
    Log::Error("GameController: level " + std::to_string(levelId) + " is not in the database");
    return;
  }
  if (withLogo) LevelController::InitLevelWithLogo(level);
  else LevelController::InitLevel(level);
  CameraController::Init(level);
  // The label shows the stored current id, not `levelId`, so callers must store the ids before
  // calling.
  UIController::SetLevel(CurrentLevelId());
}

void GameController::StartLevelWithTransition(int levelId) {
  ::LevelDatabase* db = LevelDatabase();
  const Level* level = db ? db->GetLevel(levelId) : nullptr;
  if (!level) {
    Log::Error("GameController: level " + std::to_string(levelId) + " is not in the database");
    return;
  }
  // Unlike StartLevel, this does not set up the camera; SetLevel turns it to the game position
  // afterwards.
  LevelController::InitLevelWithTransition(level);
  UIController::SetLevel(CurrentLevelId());
  // A new attempt must not inherit the last result: while either flag is set, SkipLevel and
  // ReplayLevel refuse to act.
  WinStage = false;
  LoseStage = false;
}

// Runs at each level pick. The saved flag makes each gift a one-time one: the first pick of level
// 4 raises the second bonus by 1, and picking level 4 again gives nothing.
void GameController::GiveBonusGifts(int levelId) {
  const BonusGift gifts[] = {
      {"BonT1", "fon_lock_bonus3", 2, false, "PanelTutorialBonus", &UITouchHandler::bonus3_n, "Bonus3", "Bonus3Text"},
      {"BonT2", "fon_lock_bonus2", 4, false, "PanelTutorialBonus2", &UITouchHandler::bonus2_n, "Bonus2", "Bonus2Text"},
      {"BonT3", "fon_lock_bonus1", 7, true, "PanelTutorialBonus3", &UITouchHandler::bonus1_n, "Bonus1", "Bonus1Text"},
  };
  for (const BonusGift& g : gifts) {
    // Done before the level is matched, so the lock of a gift already given is hidden at whatever
    // level is picked.
    if (PlayerPrefs::GetInt(g.flagKey, 0) == 1) SceneUi::Hide(g.lockBackground);
    // The first two gifts need their exact level; the last also comes late, so a player whose
    // first pick from 7 on is level 12 still gets it.
    bool matches = g.fromLevelOn ? levelId >= g.level : levelId == g.level;
    if (!matches || PlayerPrefs::GetInt(g.flagKey, 0) != 0) continue;
    SceneUi::PopIn(SceneUi::Find<Animator>(g.panel));
    *g.counter += 1;
    PlayerPrefs::SetInt(g.counterKey, *g.counter);
    if (auto* label = SceneUi::Find<ui::Text>(g.label)) label->SetText(std::to_string(*g.counter));
    SceneUi::Hide(g.lockBackground);
    PlayerPrefs::SetInt(g.flagKey, 1);
  }
}

void GameController::OfferNoAds(int levelId) {
  for (const NoAdsOffer& offer : kNoAdsOffers) {
    // For a player who already has no-ads the offer is passed over without setting its key, so it
    // does not count as shown.
    if (levelId != offer.level || PlayerPrefs::GetInt(offer.key, 0) != 0 || NoAds()) continue;
    SceneUi::PopIn(SceneUi::Find<Animator>("PanelAds"));
    PlayerPrefs::SetInt(offer.key, 1);
    // Two events for each offer: one shared by all offers for the total, one for this level.
    Analytics::LogEvent("AdsSale_all");
    Analytics::LogEvent(offer.event);
  }
}

void GameController::SetLevel(int levelId) {
  // Input is off while a map node plays its unlock animation, and a pick made then is dropped.
  if (!UITouchHandler::Enabled) return;
  ::LevelDatabase* db = LevelDatabase();
  // Checked before DestroyLevel and before the ids are stored, so a bad pick costs neither the
  // present level nor the saved progress.
  if (!db || !db->GetLevel(levelId)) {
    Log::Error("GameController: level " + std::to_string(levelId) + " is not in the database; pick ignored");
    return;
  }
  Log::Info("SetLevel " + std::to_string(levelId) + " CoinsCount " + std::to_string(CoinsCount()));
  // Keeps the map's scroll position for LoadCameraPosition.
  SaveCameraPosition();
  LevelController::DestroyLevel();
  // A pick brings both ids back together, even if they had parted after the last level. They are
  // stored before the level starts because its label reads CurrentLevelId.
  SetActualLevelId(levelId);
  SetCurrentLevelId(levelId);

  // One scenery group per block of ten levels.
  int group = levelId >= 10 && levelId <= 159 ? levelId / 10 + 1 : 1;
  // Level 37 gives 37 / 10 + 1 = 4 and level 159 gives 16; levels below 10 and from 160 on use
  // group 1.
  if (EnvironmentController* env = LevelController::Environment())
    if (Skin_level* skins = env->GetComponent<Skin_level>()) skins->LoadSkin(group);

  StartLevelWithTransition(ActualLevelId());
  SelectLevelController::CloseLevelsButtonStart();
  // Takes the level from LevelController, so it must come after StartLevelWithTransition.
  CameraController::ChangeAngleToGamePosition(LevelController::CurrentLevel());

  ShowSwipeLimit();
  SceneUi::Show("SettingsPanelGame");
  SceneUi::Show("SafeAreaPanelDown");
  LightSwipeStars();

  if (GameUIController* screen = InGameScreen()) screen->LoadBonus();
  GiveBonusGifts(levelId);
  OfferNoAds(levelId);

  // Shown at most once: PanelRate3 is set as soon as the panel opens, and a RateClick already
  // stored suppresses it altogether.
  if (levelId == kRatingPromptLevel && PlayerPrefs::GetInt("PanelRate3", 0) == 0 &&
      PlayerPrefs::GetInt("RateClick", 0) == 0) {
    SceneUi::PopIn(SceneUi::Find<Animator>("PanelRate"));
    PlayerPrefs::SetInt("PanelRate3", 1);
  }

  // Called by name through the instance, since this method is static; without an instance the
  // tutorial is left out.
  if (GameController* self = instance.Get()) self->Invoke("TutorialControllerTime", 1.0f);
}

// Begins play on the level already laid out: it picks no level and leaves both stored ids as they
// are.
void GameController::StartGame() {
  StartStage = false;
  LevelController::LoadObstaclesAndCars();
  CameraController::ChangeAngleToGamePosition(LevelController::CurrentLevel());
  ShowSwipeLimit();
  SceneUi::Show("SafeAreaPanelGame");
  SceneUi::Show("SettingsPanelGame");
  SceneUi::Show("SafeAreaPanelDown");
  LoseStage = false;
  // A loss while the last goal car was leaving left this set; the new
  // attempt must not inherit it (it closes the bonus buttons).
  UITouchHandler::FinishLastCar = false;
}

void GameController::NextLevel(bool withTransition) {
  Log::Info("NextLevelButton");
  GameAudioController::PlayButtonAudio();
  // The callback only asks for the next ad, as the one shown is used up, or logs. Progress does
  // not wait for it.
  AdsManager::ShowInterstitial([](bool isDisplayed) {
    if (isDisplayed) {
      if (!NoAds()) AdsManager::RequestInterstitial();
    } else {
      Log::Info("GameController.CurrentLevelId " + std::to_string(CurrentLevelId()));
    }
  });
  // Kept outside the callback so that the player moves on whether or not an ad was shown.
  CalculateNextLevel(withTransition);
  // Takes away the banner that FinishLevel put up.
  if (!NoAds()) AdsManager::HideBanner();
}

void GameController::NextLevelNoAds(bool withTransition) {
  Log::Info("NextLevelButton");
  CalculateNextLevel(withTransition);
  GameAudioController::PlayButtonAudio();
}

// Map nodes are named one above the level id. After level 4 is won the current id is 5, so this
// opens node "6", which is level 5. A missing or already open node changes nothing and leaves
// input on.
void GameController::UnlockNextMapNode() {
  const std::string name = std::to_string(CurrentLevelId() + 1);
  GameObject* node = GameObject::Find(name);
  if (!node) return;
  LevelSelection* selection = node->GetComponent<LevelSelection>();
  if (!selection || selection->unlocked) return;
  std::vector<ui::Text*> texts;
  node->GetComponentsInChildren<ui::Text>(texts);
  int worldTexts = 0;
  for (ui::Text* text : texts)
    if (text->isActiveAndEnabled() && IsWorldSpace(*text)) ++worldTexts;
  // Exactly one active world-space label is required; with none, or with two, the node stays
  // locked and no animation starts.
  if (worldTexts != 1) return;
  // Set before the animator is checked, so the level can be picked even if the animation cannot
  // play.
  selection->unlocked = true;
  Animator* animator = node->GetComponent<Animator>();
  if (!animator || !animator->HasState(0, kLockLevelState)) {
    // Input comes back with the unlock animation's event; without that
    // animation it would stay off and no level could be picked again.
    Log::Error("GameController: map node \"" + name +
               "\" has no animator with the state \"Lock Level\"; unlocked without its animation");
    return;
  }
  animator->SetEnabled(true);
  animator->Play(kLockLevelState);
  // The node's animation event turns input back on.
  UITouchHandler::Enabled = false;
}

// Moves progress on by one and returns to the map. It builds no level: that happens when the
// player picks one and SetLevel runs.
void GameController::CalculateNextLevel(bool /*withTransition*/) {
  SetCurrentLevelId(CurrentLevelId() + 1);
  ::LevelDatabase* db = LevelDatabase();
  const int count = db ? db->LevelsCount() : 0;
  // With 100 levels, going from 98 to 99 plays level 99; going from 99 to 100 runs past the end
  // and draws a level at random.
  if (CurrentLevelId() < count) {
    SetActualLevelId(CurrentLevelId());
  } else if (count <= 1) {
    // No other level to draw: the only level comes again.
    SetActualLevelId(0);
  } else {
    // Draws again until the level differs from the one just played. The loop can end only because
    // at least two levels exist here, which the branch before it ensures.
    const int previous = ActualLevelId();
    int next = previous;
    while (next == previous) next = Random::Range(0, count);
    SetActualLevelId(next);
  }

  UITouchHandler::CanReplay = false;
  CameraController::ChangeToStartPosition();
  SelectLevelController::OpenSelectLevels();
  if (EnvironmentController* env = LevelController::Environment())
    if (EnvironmentWinPanel* win = env->EnvironmentWinPanel()) win->HideWinCanvas();

  GameObject* map = GameObject::Find("levelsMap");
  // Fetched once and used twice, for the stars before the unlock and for all nodes after it; null
  // skips both.
  AddLevels* levels = map ? map->GetComponent<AddLevels>() : nullptr;
  if (levels) levels->UpdateStarsUI();
  Log::Info("CurrentLevelId " + std::to_string(CurrentLevelId()));

  // Relies on the current id having been raised already.
  UnlockNextMapNode();
  SceneUi::Close(SceneUi::Find<Animator>("PanelWin"));

  // The id has been raised, so this name is the node of the level just won: after level 4 it is
  // "5".
  if (GameObject* won = GameObject::Find(std::to_string(CurrentLevelId())))
    if (LevelSelection* node = won->GetComponent<LevelSelection>()) node->UpdateLevel();
  if (levels) levels->UpdateAllLevels();

  SceneUi::Show("SafeAreaPanelDown");
  if (GameUIController* screen = InGameScreen()) screen->SbrosAllSelectBonus();
}

void GameController::FinishLevel() {
  // The first result stands: a win after a loss is ignored here, as FailLevel ignores a loss after
  // a win.
  if (LoseStage) return;
  WinStage = true;
  LoseStage = false;
  GameAudioController::VibrateLevelFinish();
  Log::Info("ff FinishLevel");
  if (!NoAds()) AdsManager::ShowBanner();
}

void GameController::FailLevel() {
  if (WinStage) return;
  WinStage = false;
  LoseStage = true;
  GameAudioController::VibrateLevelFinish();
  Log::Info("ff FailLevel");
}

void GameController::SkipLevel() {
  // A skip paid for by a video that ended after the level was won or lost,
  // or while the level is not in play, must not score it (again).
  if (WinStage || LoseStage || LevelController::isReplaying || !UITouchHandler::Enabled) return;
  // The routine needs a live component to run on; without an instance it is left out, but the
  // level is still won.
  if (GameController* self = instance.Get()) self->StartCoroutine(LevelObjectsSpawner::HideBounceCars());
  LevelController::FinishLevel();
  FinishLevel();
}

void GameController::ReplayLevel() {
  // A lost level cannot be replayed from here until LoseStage is cleared, as StartGame does.
  if (WinStage || LoseStage || LevelController::isReplaying || !UITouchHandler::Enabled) return;
  ShowSwipeLimit();
  LightSwipeStars();
  LevelController::ReplayLevel();
}

// --- Coins, skins, map scroll ------------------------------------------------------------

void GameController::CollectCoins(int amount) {
  Log::Info("CollectCoins " + std::to_string(amount));
  SetCoinsCount(CoinsCount() + amount);
}

void GameController::SpendCoins(int amount) {
  // Spending the whole balance is allowed: with 50 coins, 50 leaves 0 and 51 is refused. The
  // caller gets no result, so it must compare with CoinsCount itself before handing anything over.
  if (amount > CoinsCount()) {
    Log::Warning("GameController: SpendCoins(" + std::to_string(amount) + ") refused, the balance is " +
                 std::to_string(CoinsCount()));
    return;
  }
  SetCoinsCount(CoinsCount() - amount);
}

void GameController::SetCarSkin(CharacterSkinProduct* product) {
  if (!product) return;
  SetCarsSkinId(product->ID());
  LevelObjectsSpawner::UpdateCarsSkin(product);
}

void GameController::SetEnvironmentSkin(EnvironmentSkinProduct* product) {
  if (!product) return;
  // Stored before the environment is reset, so that whatever reads the skin id during the reset
  // gets the new one.
  SetEnvironmentSkinId(product->ID());
  LevelController::ResetEnvironment();
  // The argument is true only while neither StartStage nor WinStage is set; LoseStage is not
  // considered, so it is also true after a loss.
  LevelPoolHandler::ResetObstaclesSkinPools(!(StartStage || WinStage));
}

void GameController::SaveCameraPosition() {
  // If the scroll content is not found, the value saved earlier is kept.
  if (auto* content = SceneUi::Find<ui::RectTransform>("ContentCameraScroll"))
    PlayerPrefs::SetFloat("c_y", content->anchoredPosition().y);
}

void GameController::LoadCameraPosition() {
  const float y = PlayerPrefs::GetFloat("c_y", 0.0f);
  Log::Info("Load cam" + FloatText(y));
  // Exactly 0 means nothing was saved or the map was saved unscrolled; the map camera is then
  // placed at its fixed spot and the scroll content is not touched.
  if (y == 0.0f) {
    if (GameObject* camera = GameObject::Find("Camera Map")) camera->transform().SetPosition(Vector3(0, 70, 0));
    return;
  }
  if (auto* content = SceneUi::Find<ui::RectTransform>("ContentCameraScroll"))
    content->SetAnchoredPosition(Vector2(0, y));
}

// Takes no arguments so that Invoke can call it by name, and reads the level when the delay ends,
// not when the call was scheduled.
void GameController::TutorialControllerTime() { TutorialController::Init(LevelController::CurrentLevel()); }

// --- Ads hooks -------------------------------------------------------------------------------

bool GameController::ExtraInterstitialCondition() {
  // The two branches differ only in what they log; NoAds alone decides the result.
  if (NoAds()) Log::Info("[AdsManager]: Custom condition - ads is disabled");
  else Log::Info(std::to_string(TurnsAfterRewardVideo));
  return !NoAds();
}

void GameController::OnAdsModuleInited(AdvertisingModules module) {
  if (module == AdvertisingModules::AdMob) {
    // Requested even for players without ads: NoAds holds back interstitials and banners, not
    // reward videos.
    AdsManager::RequestRewardBasedVideo();
    if (NoAds()) {
      // A bundle's button goes only if that bundle's own flag is set, while both no-ads buttons go
      // whenever NoAds is on.
      if (PlayerPrefs::GetInt("bbundle1", 0) == 1) SceneUi::Hide("Buy_com.tallowby.glimmerhound.bundle1");
      if (PlayerPrefs::GetInt("bbundle2", 0) == 1) SceneUi::Hide("Buy_com.tallowby.glimmerhound.bundle2");
      SceneUi::Hide("Buy_com.tallowby.glimmerhound.noads");
      SceneUi::Hide("Buy_com.tallowby.glimmerhound.noads_sale");
    } else {
      AdsManager::RequestInterstitial();
    }
    Log::Info(std::string("NoAdsadmob ") + BoolText(NoAds()));
  }
  Log::Info(std::string("NoAds ") + BoolText(NoAds()));
}

// --- Developer jumps ---------------------------------------------------------------------------

void GameController::PreviousLevel() {
  // Stops at level 0. The shown number then follows the laid-out level: with current 120 and
  // actual 37, both become 36.
  if (ActualLevelId() > 0) SetActualLevelId(ActualLevelId() - 1);
  SetCurrentLevelId(ActualLevelId());
  StartLevel(ActualLevelId(), false);
}

void GameController::FirstLevel() {
  SetActualLevelId(0);
  SetCurrentLevelId(0);
  StartLevel(ActualLevelId(), false);
}

// Clears the laid-out level before the next is built, in the same order as SetLevel.
void GameController::PrevLevelDev() {
  LevelController::DestroyLevel();
  PreviousLevel();
}

void GameController::FirstLevelDev() {
  LevelController::DestroyLevel();
  FirstLevel();
}

ENGINE_REGISTER_TYPE(GameController);
