// UITouchHandler: picking and swiping cars, the swipe counter, the win and
// lose taps, prop taps and the car-removal bonus tap.
#include "game/gameplay/ui/ui_touch_handler.h"

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>

#include "engine/core/asset_database.h"
#include "engine/core/field_codec.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/core/ray.h"
#include "engine/input/pointer_event_data.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/audio/game_audio_controller.h"
#include "game/core/ui/scene_ui.h"
#include "game/gameplay/camera/camera_controller.h"
#include "game/gameplay/car/movable_controller.h"
#include "game/gameplay/controllers/game_controller.h"
#include "game/gameplay/controllers/level_controller.h"
#include "game/gameplay/environment/environment_controller.h"
#include "game/gameplay/level/level.h"
#include "game/gameplay/spawner/level_objects_spawner.h"
#include "game/gameplay/tutorial/tutorial_controller.h"
#include "game/gameplay/ui/game_ui_controller.h"
#include "game/gameplay/ui/ui_controller.h"
#include "game/monetisation/analytics/analytics.h"

using namespace engine;

namespace {

constexpr int kCarsMask = LayerMask::Of(UITouchHandler::kCarsLayer);
constexpr int kWorldSpaceButtonsMask = LayerMask::Of(UITouchHandler::kWorldSpaceButtonsLayer);
constexpr int kPropsMask = LayerMask::Of(UITouchHandler::kPropsLayer);

// --- Operations of neighbouring classes that are still being filled in ---------------------
// Each is called as soon as its class declares it (checked when this file is
// compiled), so nothing here changes when they land; until then the fallback
// noted at each applies.

/// The running tutorial's check of a swipe direction; every direction passes without one.
template <class Tutorial>
bool TutorialApproves(Vector2 delta) {
  if constexpr (requires(Vector2 d) {
                  { Tutorial::Approve(d) } -> std::convertible_to<bool>;
                }) {
    return Tutorial::Approve(delta);
  } else {
    (void)delta;
    return true;
  }
}

/// The tutorial moves on after an approved swipe.
template <class Tutorial>
void TutorialNextStep() {
  if constexpr (requires { Tutorial::NextStep(); }) Tutorial::NextStep();
}

/// The bonus inventory spends one use of the car-removal bonus.
template <class Screen>
void UseCarRemovalBonus() {
  if constexpr (requires { Screen::UseBonus1(); }) Screen::UseBonus1();
}

/// A star of the swipe counter shows the sprite "star_off".
void PutOutStar(const char* star) {
  auto* image = SceneUi::Find<ui::Image>(star);
  if (!image) return;
  if (Sprite* off = SceneUi::SpriteResource("star_off")) image->SetSprite(off);
}

bool IsListed(const MovableController* car) {
  for (const Ref<MovableController>& live : LevelObjectsSpawner::movables)
    if (live.Get() == car) return true;
  return false;
}

/// Forgets the queued cars that have left play (hidden, pooled or finished):
/// once out, a car is no longer its removal's, even when its pool hands it
/// out again to the next layout of the level before the removal's steps run.
void ForgetCarsOutOfPlay(std::vector<Ref<MovableController>>& queue) {
  for (Ref<MovableController>& queued : queue) {
    MovableController* car = queued.Get();
    if (car && (!car->gameObject()->activeInHierarchy() || !IsListed(car))) queued = nullptr;
  }
}

/// Takes the oldest entry of a removal queue (null when empty or gone).
MovableController* PopFront(std::vector<Ref<MovableController>>& queue) {
  if (queue.empty()) return nullptr;
  MovableController* car = queue.front().Get();
  queue.erase(queue.begin());
  return car;
}

}  // namespace

void UITouchHandler::Reflect(TypeBuilder<UITouchHandler>& t) {
  t.Field("SwipeText", &UITouchHandler::SwipeText)
      .Method("ScaleDeleteCar", &UITouchHandler::ScaleDeleteCar)
      .Method("ScaleDeleteCar2", &UITouchHandler::ScaleDeleteCar2)
      .Method("sbros_dragObj", &UITouchHandler::sbros_dragObj)
      .Method("NextB", &UITouchHandler::NextB)
      .Method("Next3X", &UITouchHandler::Next3X)
      .Method("LoseRestart", &UITouchHandler::LoseRestart);
}

// --- Engine callbacks -------------------------------------------------------------------------

void UITouchHandler::Awake() {
  Enabled = false;
  CanReplay = false;
  CarMove = false;
  FinishLastCar = false;
  winLeft = false;
  // Two overlapping removals are already rare; a few slots keep taps from allocating.
  toShrink.reserve(4);
  toFinish.reserve(4);
}

void UITouchHandler::Update() {
  // Every new level starts unwon, so the next win's exit is free again.
  if (!GameController::WinStage) winLeft = false;
  ForgetCarsOutOfPlay(toShrink);
  ForgetCarsOutOfPlay(toFinish);
}

void UITouchHandler::OnPointerDown(const PointerEventData& event) {
  if (!Enabled) return;
  MovableController* car = CarUnder(event.position);
  if (!car) return;
  isMouseDown = true;
  dragData.Movable = car;
  dragData.PressPosition = event.position;
  if (CanRemoveWithBonus(*car)) StartCarRemoval(*car);
}

void UITouchHandler::OnDrag(const PointerEventData& event) {
  if (!isMouseDown) return;
  // Dragging keeps a running swipe block: a press that starts dragging soon
  // after a release makes no swipe at all.
  CancelInvoke("sbros_dragObj");
  const Vector2 delta = dragData.PressPosition - event.position;
  if (delta.SqrMagnitude() <= kSwipeDistance * kSwipeDistance || dragObj) return;
  MovableController* car = dragData.Movable.Get();
  if (!car || !car->gameObject()->activeInHierarchy()) {
    // The pressed car left the car park (its level was taken down) meanwhile.
    isMouseDown = false;
    return;
  }
  if (Swipe(*car, delta)) isMouseDown = false;
}

void UITouchHandler::OnPointerUp(const PointerEventData& event) {
  // The win and lose screens take their taps whether or not play input is on.
  if (GameController::WinStage && GameObject::Find("NoThanksText")) {
    if (ReleaseOnWinScreen(event.position)) return;
  }
  if (GameController::LoseStage && GameObject::Find("NoThanksTextLose")) RestartAfterLoss();
  isMouseDown = false;
  TapPropUnder(event.position);
  dragObj = true;
  Invoke("sbros_dragObj", kSwipeBlockSeconds);
}

// --- Picking and swiping --------------------------------------------------------------------------

bool UITouchHandler::RayThrough(Vector2 screen, Ray& ray) {
  Camera* camera = CameraController::MainCamera();
  if (!camera) {
    Log::Warning("UITouchHandler: no game camera to cast the pointer's ray from");
    return false;
  }
  ray = camera->ScreenPointToRay(screen);
  return true;
}

MovableController* UITouchHandler::CarUnder(Vector2 screen) const {
  Ray ray;
  RaycastHit hit;
  if (!RayThrough(screen, ray) || !Physics::Raycast(ray, hit, kPickDistance, kCarsMask)) return nullptr;
  MovableController* car = hit.gameObject->GetComponent<MovableController>();
  // A car on its way out through the bonus is no longer the player's to swipe.
  if (!car || !car->IsInteractable() || IsBeingRemoved(car)) return nullptr;
  return car;
}

bool UITouchHandler::Swipe(MovableController& car, Vector2 delta) {
  if (!TutorialController::Active) {
    car.TryMove(delta);
    CanReplay = true;
    OnSwipe();
    UIController::SetReplayButtonVisibility(true);
    return true;
  }
  // A refused direction leaves the press open for the right one.
  if (!TutorialApproves<TutorialController>(delta)) return false;
  car.TryMove(delta);
  OnSwipe();
  TutorialNextStep<TutorialController>();
  return true;
}

void UITouchHandler::sbros_dragObj() { dragObj = false; }

// --- Swipe counter -----------------------------------------------------------------------------------

ui::Text* UITouchHandler::SwipeLabel() {
  if (ui::Text* label = SwipeText.Get()) return label;
  if (!warnedMissingLabel) {
    Log::Warning("UITouchHandler: SwipeText is not set; counting on the label \"LevelSwipe\"");
    warnedMissingLabel = true;
  }
  return SceneUi::Find<ui::Text>("LevelSwipe");
}

void UITouchHandler::OnSwipe() {
  const Level* level = LevelController::CurrentLevel();
  ui::Text* label = SwipeLabel();
  if (!level || !label) {
    Log::Warning("UITouchHandler: a swipe with no level laid out or no swipe counter; not counted");
    return;
  }
  int used = 0;
  if (!LevelController::LeadingCount(label->text(), used)) {
    Log::Error("UITouchHandler: swipe counter \"" + label->text() + "\" is not a count; counting from 0");
    used = 0;
  }
  int limit = level->Swipe();
  if (used >= level->Swipe()) {
    // Every star whose limit this swipe passes goes out, so the lit stars
    // always match the score, also when two limits are equal.
    PutOutStar("LevelSwipeStar3");
    if (used >= level->Swipe2()) PutOutStar("LevelSwipeStar2");
    if (used >= level->Swipe3()) PutOutStar("LevelSwipeStar1");
    limit = used < level->Swipe2() ? level->Swipe2() : level->Swipe3();
  }
  char buffer[32];
  char* end = std::to_chars(buffer, buffer + 12, used + 1).ptr;
  *end++ = '/';
  end = std::to_chars(end, buffer + sizeof(buffer), limit).ptr;
  label->SetText(std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

// --- Car-removal bonus -----------------------------------------------------------------------------

bool UITouchHandler::CanRemoveWithBonus(const MovableController& car) {
  if (ActiveBonus != 1 || bonus1_n <= 0 || car.finish()) return false;
  // The bonus use only counts while these gates are open; a removal it would
  // not pay for must not happen either.
  return PlayerPrefs::GetInt("BonT3", 0) == 1 && CarMove && !FinishLastCar;
}

bool UITouchHandler::IsBeingRemoved(const MovableController* car) const {
  for (const Ref<MovableController>& queued : toShrink)
    if (queued.Get() == car) return true;
  for (const Ref<MovableController>& queued : toFinish)
    if (queued.Get() == car) return true;
  return false;
}

void UITouchHandler::StartCarRemoval(MovableController& car) {
  if (GameObject* effect = AssetDatabase::LoadTemplate(kElectricHitTemplate))
    Object::Instantiate(effect, car.Position() + Vector3(0.0f, 1.0f, 0.0f), Quaternion::Identity());
  // TODO(bonus vehicles): add the pop-and-shrink component to the car here,
  // with target scale kRemovalPopScale.
  GameAudioController::PlayPortalAudio();
  movableObj = &car;
  toShrink.emplace_back(&car);
  Invoke("ScaleDeleteCar", kRemovalShrinkDelay);
  UseCarRemovalBonus<GameUIController>();
  // This press makes no swipe.
  isMouseDown = false;
}

void UITouchHandler::ScaleDeleteCar() {
  MovableController* car = PopFront(toShrink);
  if (!car) return;
  // TODO(bonus vehicles): the car's pop-and-shrink component gets target scale 0 here.
  toFinish.emplace_back(car);
  Invoke("ScaleDeleteCar2", kRemovalFinishDelay);
}

void UITouchHandler::ScaleDeleteCar2() {
  MovableController* car = PopFront(toFinish);
  // A level taken down meanwhile has pooled the car: it is no longer in play.
  if (!car || !car->gameObject()->activeInHierarchy() || !IsListed(car)) return;
  car->transform().SetLocalScale(Vector3(1.0f, 1.0f, 1.0f));
  Vector3 finish = car->Position();
  if (GameObject* end = GameObject::Find("End1")) {
    finish = end->transform().position();
  } else {
    Log::Warning("UITouchHandler: no \"End1\" to send the removed car to; it finishes where it stands");
  }
  car->SetPosition(finish);
  car->FinishCar(finish);
}

// --- Win and lose screens --------------------------------------------------------------------------

bool UITouchHandler::TryLeaveWin() {
  if (!GameController::WinStage || winLeft) return false;
  winLeft = true;
  return true;
}

bool UITouchHandler::ReleaseOnWinScreen(Vector2 screen) {
  Ray ray;
  RaycastHit hit;
  if (RayThrough(screen, ray) && Physics::Raycast(ray, hit, Physics::kInfinity, kWorldSpaceButtonsMask) &&
      hit.gameObject->CompareTag(kWorldSpaceButtonTag)) {
    ui::EventSystem::Submit(hit.gameObject);
    return true;
  }
  if (TryLeaveWin()) LeaveWin();
  return false;
}

void UITouchHandler::LeaveWin() {
  // The environment credits the coins counted on the win panel.
  if (EnvironmentController* environment = LevelController::Environment()) environment->CollectCoins();
  GameController::TurnsAfterRewardVideo += 1;
  GameController::NextLevel(true);
}

void UITouchHandler::RestartAfterLoss() {
  Log::Info("LoseStage");
  LevelController::FailLevelClose();
  GameController::StartGame();
}

void UITouchHandler::NextB() {
  if (!TryLeaveWin()) return;
  LeaveWin();
  Log::Info("FB close_win");
  Analytics::LogEvent("close_win");
}

void UITouchHandler::Next3X(GameObject* x3) {
  if (!x3) {
    Log::Warning("UITouchHandler: Next3X without the button to submit");
    return;
  }
  ui::EventSystem::Submit(x3);
}

void UITouchHandler::LoseRestart() {
  // The lose panel's button stays pressable while the panel closes; only the
  // first press restarts.
  if (!GameController::LoseStage) return;
  RestartAfterLoss();
}

// --- Props -------------------------------------------------------------------------------------------

void UITouchHandler::TapPropUnder(Vector2 screen) {
  Ray ray;
  RaycastHit hit;
  if (!RayThrough(screen, ray) || !Physics::Raycast(ray, hit, kPickDistance, kPropsMask)) return;
  // Colliders of the layer without a prop (the goal previews) answer nothing.
  hit.gameObject->SendMessage("Tap");
}

ENGINE_REGISTER_TYPE(UITouchHandler);
