// LevelController: layout, scoring, loss, replay and the exit queue.
#include "game/gameplay/controllers/level_controller.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "engine/animator/animator.h"
#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/localisation/localisation.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/core/tween/tween.h"
#include "game/core/ui/scene_ui.h"
#include "game/frontend/store/character_skin_product.h"
#include "game/frontend/store/environment_skin_product.h"
#include "game/frontend/store/store_controller.h"
#include "game/gameplay/camera/camera_controller.h"
#include "game/gameplay/car/movable_controller.h"
#include "game/gameplay/controllers/game_controller.h"
#include "game/gameplay/environment/environment_controller.h"
#include "game/gameplay/environment/environment_win_panel.h"
#include "game/gameplay/level/level.h"
#include "game/gameplay/spawner/level_objects_spawner.h"
#include "game/gameplay/spawner/level_pool_handler.h"
#include "game/gameplay/tutorial/tutorial_controller.h"
#include "game/gameplay/ui/ui_controller.h"
#include "game/gameplay/ui/ui_touch_handler.h"
#include "game/monetisation/analytics/analytics.h"

using namespace engine;

namespace {

/// A name up to its first "(": a pooled or previewed copy's template name.
/// A name without "(" is its own template name.
std::string_view TemplateName(std::string_view name) {
  // The result is a view into the caller's string, so it must not outlive it. "Car_1x2(Clone)"
  // gives "Car_1x2"; a name that starts with "(" gives an empty view.
  size_t cut = name.find('(');
  return cut == std::string_view::npos ? name : name.substr(0, cut);
}

// The level number and the star count are both part of the event name, so level 7 with 2 stars
// goes out as "level7s2" with the value 2 in "zvezd".
void SendStarEvent(int levelNumber, int stars) {
  Analytics::LogEvent("level" + std::to_string(levelNumber) + "s" + std::to_string(stars), "zvezd", stars);
}

/// The win screen's headline "PerfectText" shows entry `key` of the string
/// table "PanelRate" in the selected language.
void ShowHeadline(const char* key) {
  if (auto* headline = SceneUi::Find<ui::Text>("PerfectText"))
    headline->SetText(LocalizationSettings::GetLocalizedString("PanelRate", key));
}

/// The image `image` gets the sprite resource `sprite`; a missing resource
/// leaves the picture it had.
void SetImageSprite(const char* image, const char* sprite) {
  auto* target = SceneUi::Find<ui::Image>(image);
  if (!target) return;
  if (Sprite* resource = SceneUi::SpriteResource(sprite)) target->SetSprite(resource);
}

/// Clears the replay flag if the replay routine is stopped half-way (its
/// object deactivated or destroyed), so that replays are not refused for
/// the rest of the run.
struct ReplayFlagGuard {
  ~ReplayFlagGuard() { LevelController::isReplaying = false; }
};

}  // namespace

void LevelController::Reflect(TypeBuilder<LevelController>& t) {
  // The string must stay equal to the one FailLevel passes to Invoke, which names the method
  // instead of calling it directly.
  t.Method("FailLevelTime", &LevelController::FailLevelTime);
}

EnvironmentController* LevelController::Environment() { return environment.Get(); }

// The static methods reach the component through `instance`, both to start routines and to tie
// delayed calls to it, so it has to be set before any of them does so.
void LevelController::Awake() { instance = this; }
void LevelController::Start() { instance = this; }

// Coroutines need a component to run on, which static callers don't have, so they are started on
// `instance`. Without one the routine is dropped with an error and its steps never run.
void LevelController::StartOnInstance(Routine routine) {
  LevelController* self = instance.Get();
  if (!self) {
    Log::Error("LevelController: no level controller in the scene to run a routine on");
    return;
  }
  self->StartCoroutine(std::move(routine));
}

// --- Set-up and layout -------------------------------------------------------

void LevelController::Init() {
  // The cast gives null both when nothing is selected and when the selected product is of another
  // type, so one check covers both cases.
  auto* skin = dynamic_cast<CharacterSkinProduct*>(StoreController::GetSelectedProduct(StoreProductType::CharacterSkin));
  if (!skin) {
    // The selection names no car skin: paint with the store's default one.
    Log::Error("LevelController: the selected car skin is not a car skin; using the default car skin");
    skin = dynamic_cast<CharacterSkinProduct*>(
        StoreController::GetProduct(StoreController::GetDefaultProductId(StoreProductType::CharacterSkin)));
  }
  // This keeps the address of the colours, not a copy, so it is valid only while the object behind
  // CarColors() lives. It is null when the default skin wasn't found either.
  carColorPack = skin ? &skin->CarColors() : nullptr;

  GameObject* zone = GameObject::Find("EnvironmentZone");
  environment = zone ? zone->GetComponent<EnvironmentController>() : nullptr;
  // A missing environment is not fatal here: the other methods test Environment() for null and
  // leave out their environment step.
  if (!environment) Log::Error("LevelController: no EnvironmentController on \"EnvironmentZone\"");

  LevelPoolHandler::InitPools();
}

void LevelController::InitLevel(const Level* level) {
  // The level is set before anything is spawned. The pools are refilled before the spawn calls as
  // well; the other way round, the new level's own objects would be taken back.
  currentLevel = level;
  if (EnvironmentController* env = Environment()) env->Init(level, false);
  LevelPoolHandler::ReturnEverythingToPool();
  LevelObjectsSpawner::SpawnObstacles(true);
  LevelObjectsSpawner::SpawnCars(true);
  UITouchHandler::FinishLastCar = false;
}

void LevelController::InitLevelWithLogo(const Level* level) {
  // Unlike InitLevel this leaves the board empty after clearing it. LoadObstaclesAndCars can fill
  // it later for the same currentLevel.
  currentLevel = level;
  if (EnvironmentController* env = Environment()) env->Init(level, true);
  LevelPoolHandler::ReturnEverythingToPool();
}

void LevelController::InitLevelWithTransition(const Level* level) {
  // Touches stay off while the new level bounces in. They come back after a fixed second, not when
  // the spawn routines report their end, so longer spawn animations would need a longer delay.
  UITouchHandler::Enabled = false;
  currentLevel = level;
  if (EnvironmentController* env = Environment()) {
    if (EnvironmentWinPanel* win = env->EnvironmentWinPanel()) win->HideWinCanvas();
    env->NewLevelTransition(level);
  }
  StartOnInstance(LevelObjectsSpawner::SpawnBounceCars());
  StartOnInstance(LevelObjectsSpawner::SpawnBounceObstacles());
  Tween::DelayedCall(1.0f, Tween::TweenCallback(instance.Get(), [] {
                       UITouchHandler::Enabled = true;
                       UITouchHandler::FinishLastCar = false;
                     }));
}

void LevelController::LoadGame() {
  // Nothing is spawned here, so touches are blocked only for the duration of FirstTap and return
  // within the same call.
  UITouchHandler::Enabled = false;
  if (EnvironmentController* env = Environment()) env->FirstTap();
  UITouchHandler::Enabled = true;
}

void LevelController::LoadObstaclesAndCars() {
  UITouchHandler::Enabled = false;
  if (EnvironmentController* env = Environment()) env->FirstTap();
  StartOnInstance(LevelObjectsSpawner::SpawnBounceCars());
  StartOnInstance(LevelObjectsSpawner::SpawnBounceObstacles());
  // The tutorial starts only once touches work again. The lambda captures nothing and reads
  // currentLevel when it fires, so a level change within that second would be the one it sees.
  Tween::DelayedCall(1.0f, Tween::TweenCallback(instance.Get(), [] {
                       UITouchHandler::Enabled = true;
                       TutorialController::Init(currentLevel);
                     }));
}

void LevelController::DestroyLevel() {
  // Only the objects are cleared; currentLevel keeps pointing at the level that was laid out.
  LevelPoolHandler::ReturnEverythingToPool();
  LevelObjectsSpawner::DisableMovables();
}

// --- Cars that leave ------------------------------------------------------------

void LevelController::UpdateGoalCounter(const std::string& templateName) {
  GameObject* panel = GameObject::Find("CarsPanel");
  if (!panel) return;
  std::vector<MovableController*> previews;
  // The panel's previews are themselves MovableController objects, so a goal is matched by
  // comparing their template names with that of the car that left.
  panel->GetComponentsInChildren<MovableController>(previews, true);
  for (MovableController* preview : previews) {
    // Equality, not containment: "Car_1x2" must not count "Car_1x2_long" goals.
    if (TemplateName(preview->gameObject()->name()) != templateName) continue;
    // The label is not below the preview itself: the search goes up to the nearest RectTransform
    // and then down to the text beside the preview.
    auto* rect = preview->gameObject()->GetComponentInParent<ui::RectTransform>();
    ui::Text* label = rect ? rect->gameObject()->GetComponentInChildren<ui::Text>(true) : nullptr;
    if (!label) continue;
    const std::string& text = label->text();
    int count = 0;
    if (!LeadingCount(text, count)) {
      Log::Error("LevelController: goal counter \"" + text + "\" is not a count");
      continue;
    }
    // With "1/3" the label becomes "2/3": the count is replaced and the rest is kept from the
    // slash on. LeadingCount has succeeded, so the slash exists and substr gets a valid position.
    label->SetText(std::to_string(count + 1) + text.substr(text.find('/')));
  }
}

void LevelController::MovableFinished(MovableController* car) {
  // A car is counted once: one that was already removed (disabled) is a
  // second report of the same exit.
  if (!car || !car->gameObject()->activeInHierarchy()) {
    Log::Warning("LevelController: a car that is no longer in play reported its finish");
    return;
  }
  // The name is copied up front because the log line below still needs it after RemoveCar has
  // handled the car.
  std::string name = car->gameObject()->name();
  if (car->finish()) UpdateGoalCounter(std::string(TemplateName(name)));
  if (!GameController::LoseStage) LevelObjectsSpawner::RemoveCar(car);
  // FinishCount is read after RemoveCar has run for this car. The stage flags keep a lost level
  // from being won and a won one from being scored twice.
  if (!GameController::LoseStage && LevelObjectsSpawner::FinishCount == 0 && !GameController::WinStage) {
    Log::Info("Fin Car last " + name);
    // The stage moves to won first, so a further exit reported from here on fails the WinStage
    // test above. The scoring and the win screen follow in this class's own FinishLevel.
    GameController::FinishLevel();
    FinishLevel();
    StartOnInstance(LevelObjectsSpawner::HideBounceCars());
  }
}

// --- Scoring ----------------------------------------------------------------------

bool LevelController::LeadingCount(std::string_view text, int& out) {
  // Everything before the slash must be digits: "12/20" gives 12, while "/20", "3a/5" and a number
  // too big for int fail. On failure `out` may still have been written, as "3a/5" leaves 3 in it.
  const size_t slash = text.find('/');
  if (slash == std::string_view::npos) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + slash, out);
  return ec == std::errc() && end == text.data() + slash;
}

int LevelController::ScoreCoins(int used, int best) {
  // Each limit met pays its full bonus only if that star is new, otherwise 1 coin. With limits 5,
  // 7 and 9, a win in 5 swipes pays 10+15+20=45 with no stars before, 10+15+1=26 with one and 3
  // with three; 6 swipes pay 35 at first. The caller must make sure currentLevel is set.
  const Level* level = currentLevel;
  int coins = 0;
  if (used <= level->Swipe()) {
    if (best < 3) {
      coins += 10;
      Log::Info("add m3 " + std::to_string(coins));
    } else {
      coins += 1;
    }
  }
  if (used <= level->Swipe2()) {
    if (best < 2) {
      coins += 15;
      Log::Info("add m2 " + std::to_string(coins));
    } else {
      coins += 1;
    }
  }
  if (used <= level->Swipe3()) {
    if (best < 1) {
      coins += 20;
      Log::Info("add m1 " + std::to_string(coins));
    } else {
      coins += 1;
    }
  }
  // A win beyond the widest limit still pays a single coin, whatever the earlier best was.
  if (used > level->Swipe3()) coins = 1;
  return coins;
}

void LevelController::SaveBestStars(int used, int levelNumber) {
  const Level* level = currentLevel;
  const std::string key = "Lv" + std::to_string(levelNumber);
  // The first win of a level creates its entry with 0 stars and reports that once; later wins find
  // the key and skip this.
  if (!PlayerPrefs::HasKey(key)) {
    PlayerPrefs::SetInt(key, 0);
    SendStarEvent(levelNumber, 0);
  }
  if (used > level->Swipe3()) ShowHeadline("NOT BAD!");
  // Later steps overwrite the headline and the picture, so they end at the
  // highest star count reached.
  struct Step {
    int limit;
    const char* headline;
    const char* star;
    const char* picture;
    int stars;
  };
  // The order runs from the widest limit to the tightest, and the overwriting depends on it. With
  // limits 9, 7 and 5, a win in 6 swipes passes the first two steps: two stars light up, and
  // "EXCELLENT!" and "pl2" remain.
  const Step steps[] = {{level->Swipe3(), "GOOD!", "StarWin1", "pl3", 1},
                        {level->Swipe2(), "EXCELLENT!", "StarWin2", "pl2", 2},
                        {level->Swipe(), "PERFECT!", "StarWin3", "pl1", 3}};
  for (const Step& s : steps) {
    if (used > s.limit) continue;
    ShowHeadline(s.headline);
    SetImageSprite(s.star, "star_on");
    SetImageSprite("player_finish", s.picture);
    // The stored count only rises. A first win with three stars passes here three times and sends
    // events for 1, 2 and 3; if 2 was stored, only the third step writes and reports.
    if (PlayerPrefs::GetInt(key, 0) <= s.stars - 1) {
      PlayerPrefs::SetInt(key, s.stars);
      SendStarEvent(levelNumber, s.stars);
    }
  }
}

void LevelController::FinishLevel() {
  UITouchHandler::Enabled = false;
  const Level* level = currentLevel;
  if (!level) {
    Log::Error("LevelController: no level laid out to score");
    return;
  }
  int used = 0;
  const auto* counter = SceneUi::Find<ui::Text>("LevelSwipe");
  const std::string swipes = counter ? counter->text() : std::string();
  if (!LeadingCount(swipes, used)) {
    Log::Error("LevelController: swipe counter \"" + swipes + "\" is not a count; scoring 0 swipes");
    // The reset matters because a failed parse can leave a partial number behind.
    used = 0;
  }
  // Level ids count from 0 while the saved keys count from 1, so id 0 is stored under "Lv1".
  // SaveBestStars builds the same key from this number.
  const int levelNumber = GameController::CurrentLevelId() + 1;
  // The old best must be read, and the coins worked out, before SaveBestStars runs. Afterwards the
  // new stars would count as already earned and pay 1 coin each instead of their bonus.
  const int best = PlayerPrefs::GetInt("Lv" + std::to_string(levelNumber), 0);
  const int coins = ScoreCoins(used, best);

  SceneUi::Show("TextReward");
  SceneUi::PopIn(SceneUi::Find<Animator>("PanelWin"));
  if (EnvironmentController* env = Environment()) env->ShowWinPanel(level, coins);
  // The extra reward shown is twice the level's coins, so 45 reads "+90".
  if (auto* extra = SceneUi::Find<ui::Text>("MoneyRandom")) extra->SetText("+" + std::to_string(coins * 2));
  SceneUi::Show("ImageMoneyRandom");
  SceneUi::Hide("Bonus3ButtonRandom");
  SceneUi::Hide("Bonus2ButtonRandom");
  SceneUi::Hide("Bonus1ButtonRandom");
  UIController::SetReplayButtonVisibility(false);
  SceneUi::Hide("SettingsPanelGame");
  SceneUi::Hide("SafeAreaPanelDown");
  // The stars are switched off first because SaveBestStars only lights those earned now; stars lit
  // by an earlier win would otherwise stay on.
  for (const char* star : {"StarWin1", "StarWin2", "StarWin3"}) SetImageSprite(star, "star_off");
  CameraController::ChangeAngleToMenuPosition(level);
  Log::Info("n_sw " + std::to_string(used) + "CurrentLevel " + std::to_string(level->Swipe()) + " lev_id " +
            std::to_string(levelNumber));
  SaveBestStars(used, levelNumber);
}

// --- Loss and replay ------------------------------------------------------------------

void LevelController::FailLevel() {
  // A level is lost at most once, and never after it was won.
  if (GameController::WinStage || GameController::LoseStage) return;
  UITouchHandler::Enabled = false;
  StartOnInstance(LevelObjectsSpawner::HideBounceCars());
  StartOnInstance(LevelObjectsSpawner::HideBounceObstacles());
  // The screen's lose panel waits a second, while the cars and obstacles are being hidden.
  if (LevelController* self = instance.Get()) self->Invoke("FailLevelTime", 1.0f);
  // This sets LoseStage, which makes the check at the top turn away a second loss.
  GameController::FailLevel();
  if (EnvironmentController* env = Environment()) env->ShowLosePanel(currentLevel);
  UIController::SetReplayButtonVisibility(false);
  SceneUi::Hide("SettingsPanelGame");
  CameraController::ChangeAngleToMenuPosition(currentLevel);
}

void LevelController::FailLevelTime() { SceneUi::PopIn(SceneUi::Find<Animator>("PanelLose")); }

void LevelController::FailLevelClose() {
  // The environment has a lose panel of its own, opened by ShowLosePanel, so both it and the
  // screen's panel have to be closed.
  if (EnvironmentController* env = Environment()) env->CloseLosePanel(currentLevel);
  // The screen's lose panel popped in with the loss; left open it would cover
  // the next try and catch its taps.
  SceneUi::Close(SceneUi::Find<Animator>("PanelLose"));
  UIController::SetReplayButtonVisibility(false);
}

void LevelController::ReplayLevel() { StartOnInstance(ReplayRoutine()); }

Routine LevelController::ReplayRoutine() {
  isReplaying = true;
  UITouchHandler::Enabled = false;
  ReplayFlagGuard guard;
  // Each co_await lets the inner routine finish before the next step, so spawning begins only
  // after hiding is done. `instance` is read again for the second step because the component may
  // have gone in the meantime.
  if (LevelController* self = instance.Get()) co_await self->StartCoroutine(LevelObjectsSpawner::HideBounceCarsandObstacles());
  if (LevelController* self = instance.Get()) co_await self->StartCoroutine(LevelObjectsSpawner::SpawnBounceCarsandObstacles());
  // On a normal run the flag is cleared here, before touches return; the guard then clears it once
  // more when the routine ends, which changes nothing.
  isReplaying = false;
  UITouchHandler::Enabled = true;
  UITouchHandler::FinishLastCar = false;
}

// --- Questions of a leaving car ---------------------------------------------------------

Vector3 LevelController::GetFinishPosition(const GameObject* road) {
  EnvironmentController* env = Environment();
  if (!env) {
    Log::Error("LevelController: no environment to find a road's end point");
    return {};
  }
  return env->GetFinishPosition(road);
}

bool LevelController::IsOtherFinishingMovableClose(const MovableController* current) {
  if (!current) return false;
  const Vector3 finish = GetFinishPosition(current->Road());
  const Vector3 here = current->Position();
  const float currentToFinish = Vector3::Distance(here, finish);
  for (const auto& ref : LevelObjectsSpawner::movables) {
    const MovableController* other = ref.Get();
    // Only cars already on their way out matter. Cars that are waiting themselves are passed over,
    // since otherwise two cars could each hold the other back.
    if (!other || other == current || !other->IsFinishing() || other->IsWaitingForOtherCarToPass()) continue;
    if (other->Road() != current->Road()) continue;
    const Vector3 there = other->Position();
    // The other car's length is allowed as slack: if it is 10 from the finish and 4 long, the
    // current car counts up to a distance of 14, and beyond that it is behind and no conflict.
    const bool notYetPassed = currentToFinish <= Vector3::Distance(there, finish) + static_cast<float>(other->Length());
    // The reach grows with both cars: lengths 4 and 6 give 5+10=15, so a distance of 14 is near
    // and 15 is not.
    const bool near =
        Vector3::Distance(there, here) < static_cast<float>((other->Length() + current->Length()) / 2 + 10);
    if (notYetPassed && near) return true;
  }
  return false;
}

// --- Environment skin ----------------------------------------------------------------------

void LevelController::ResetEnvironment() {
  auto* product =
      dynamic_cast<EnvironmentSkinProduct*>(StoreController::GetSelectedProduct(StoreProductType::EnvironmentSkin));
  if (!product) {
    // The default is stored as the new selection, so the selection is valid from now on. Init, by
    // contrast, falls back to a default car skin without changing what is selected.
    StoreController::SetSelectedProductSkinID(StoreProductType::EnvironmentSkin,
                                              StoreController::GetDefaultProductId(StoreProductType::EnvironmentSkin));
    product =
        dynamic_cast<EnvironmentSkinProduct*>(StoreController::GetSelectedProduct(StoreProductType::EnvironmentSkin));
  }
  if (!product || !product->SkinPrefab()) {
    Log::Error("LevelController: no environment skin to swap in; keeping the current environment");
    return;
  }
  // The old environment stays in place until the copy has proved usable, so each early return
  // leaves the scene with the one it had.
  GameObject* copy = Object::Instantiate(product->SkinPrefab());
  EnvironmentController* fresh = copy ? copy->GetComponent<EnvironmentController>() : nullptr;
  if (!fresh) {
    Log::Error("LevelController: environment skin " + std::to_string(product->ID()) + " has no EnvironmentController");
    // The copy already exists in the scene, so it has to be removed when it can't be used.
    if (copy) Object::Destroy(copy);
    return;
  }
  EnvironmentController* old = Environment();
  // After a win the new environment is set up from the old one instead of from the level, so this
  // has to come before the old one is destroyed.
  if (GameController::WinStage && old) fresh->Init(old);
  else fresh->Init(currentLevel, false);
  if (old) Object::Destroy(old->gameObject());
  // Until this assignment Environment() still returns the old controller, also during the Init
  // calls above.
  environment = fresh;
}

ENGINE_REGISTER_TYPE(LevelController);
