// LevelPlayer: drives the loaded game scene with a scripted pointer (see the header).
#include "tests/integration/level_player.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/animator/animator.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/input/scripted_pointer.h"
#include "engine/localisation/localisation.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/core/settings/game_settings_prefs.h"
#include "game/core/ui/scene_ui.h"
#include "game/frontend/store/store_controller.h"
#include "game/gameplay/car/movable_controller.h"
#include "game/gameplay/controllers/game_controller.h"
#include "game/gameplay/controllers/level_controller.h"
#include "game/gameplay/environment/environment_controller.h"
#include "game/gameplay/environment/environment_win_panel.h"
#include "game/gameplay/level/level.h"
#include "game/gameplay/level/level_database.h"
#include "game/gameplay/spawner/level_objects_spawner.h"
#include "game/gameplay/tutorial/tutorial_controller.h"
#include "game/gameplay/ui/ui_touch_handler.h"
#include "tools/levels/board_loader.h"

using namespace engine;

namespace {

// Frames the camera must hold still before a swipe is aimed through it.
constexpr int kCameraRestFrames = 3;
// Moves of the finger between press and release, one per frame.
constexpr int kDragSteps = 6;

// Compares squared lengths, so the limit of 1e-8 means the points lie less than 1e-4 units apart.
bool Near(const Vector3& a, const Vector3& b) { return (a - b).SqrMagnitude() < 1e-8f; }

}  // namespace

// In the initialiser the outer `step` is the member and the inner one the parameter, which is
// moved from and must not be used afterwards.
LevelPlayer::LevelPlayer(std::function<void(int)> step) : step(std::move(step)) {}

void LevelPlayer::InstallModules(Engine& engine, RenderMode mode) {
  RenderOptions render;
  render.mode = mode;
  InstallRendering(engine, render);
  InstallPhysics(engine);
  InstallInput(engine);
  InstallUI(engine);
  InstallAnimator(engine);
  InstallAudio(engine);
  InstallLocalisation(engine);
}

// WaitForPlay holds back while a win, lose or replay flag is set, so a flag left true by an
// earlier run could stall the next one.
void LevelPlayer::ResetSharedState() {
  GameSettingsPrefs::Reload();
  GameController::StartStage = GameController::WinStage = GameController::LoseStage = false;
  LevelController::isReplaying = false;
  UITouchHandler::ActiveBonus = UITouchHandler::select_bonus = 0;
  TutorialController::Active = false;
  TutorialController::CurrentStepId = -1;
  StoreController::savedData = {};
}

// Writes the flags straight to PlayerPrefs, so it has to run before the level is picked.
void LevelPlayer::MarkPickGiftsSeen() {
  for (const char* key : {"BonT1", "BonT2", "BonT3", "AdsSale1", "AdsSale2", "AdsSale3", "AdsSale4", "AdsSale5",
                          "AdsSale6", "AdsSale7", "AdsSale8", "AdsSale9", "PanelRate3"})
    PlayerPrefs::SetInt(key, 1);
}

bool LevelPlayer::Launch(int levelId) {
  // Both ids are set before anything is instantiated, so start-up code that reads them already
  // finds the chosen level. True means only that the scene loaded; WaitForPlay must still run
  // before a car can be swiped.
  GameController::SetActualLevelId(levelId);
  GameController::SetCurrentLevelId(levelId);
  Object::Instantiate(AssetDatabase::LoadTemplate("templates/core/initialiser"));
  if (!SceneManager::LoadSceneNow("game")) return Fail("the game scene did not load");
  return true;
}

// Returns false so that a caller can record the problem and leave in one statement. Success does
// not clear the text, so it describes the latest failure, not necessarily the latest call.
bool LevelPlayer::Fail(const std::string& what) {
  problem = what;
  return false;
}

// --- Waiting for play ---------------------------------------------------------------------

bool LevelPlayer::CameraAtRest() {
  // Compares the camera with its pose at the previous call, so it measures stillness per frame
  // only when called once after each step.
  Camera* camera = Camera::main();
  if (!camera) return false;
  const Vector3 p = camera->transform().position();
  const Quaternion q = camera->transform().rotation();
  // A quaternion and its negative describe the same rotation, so the absolute value of the dot
  // product is what must be close to 1.
  const bool still = Near(p, lastCameraPosition) && std::fabs(Quaternion::Dot(q, lastCameraRotation)) > 1.0f - 1e-7f;
  // The pose is stored even when the camera moved, so the next call compares neighbouring frames
  // and not some older reference.
  lastCameraPosition = p;
  lastCameraRotation = q;
  return still;
}

bool LevelPlayer::WaitForPlay(int levelId, int maxFrames) {
  // Drops the previous level and its cars first, so a timeout cannot leave stale records that look
  // playable.
  level = nullptr;
  cars.clear();
  LevelDatabase* db = GameController::LevelDatabase();
  const Level* wanted = db ? db->GetLevel(levelId) : nullptr;
  if (!wanted) return Fail("no level " + std::to_string(levelId) + " in the database");
  int restFrames = 0;
  for (int frame = 0; frame < maxFrames; ++frame) {
    step(1);
    // Called on its own line and not inside the condition below, where short-circuiting could skip
    // it and leave an outdated pose for the next frame.
    const bool cameraStill = CameraAtRest();
    bool ready = UITouchHandler::Enabled && !LevelController::isReplaying && !GameController::WinStage &&
                 !GameController::LoseStage && LevelController::CurrentLevel() == wanted &&
                 LevelObjectsSpawner::MovablesCount() == wanted->MovableObjectsCount();
    // Stops at the first car that is missing, inactive or not yet at full scale. A bounce may pass
    // through scale 1 for a moment, which the run of consecutive frames below filters out.
    for (int i = 0; ready && i < LevelObjectsSpawner::MovablesCount(); ++i) {
      const MovableController* car = LevelObjectsSpawner::GetCar(i);
      ready = car && car->gameObject()->activeInHierarchy() &&
              std::fabs(car->transform().localScale().x - 1.0f) < 1e-4f;
    }
    // Counts consecutive good frames: ready, ready, moving, ready gives 1, 2, 0, 1, and only a
    // count of 3 ends the wait.
    restFrames = ready && cameraStill ? restFrames + 1 : 0;
    if (restFrames >= kCameraRestFrames) {
      // MapCars reads `level`, so it is set first. Gift panels are closed before mapping because
      // closing them steps more frames.
      level = wanted;
      return CloseGiftPanels() && MapCars();
    }
  }
  return Fail("level " + std::to_string(levelId) + " never became playable (input " +
              (UITouchHandler::Enabled ? "on" : "off") + ", " + std::to_string(LevelObjectsSpawner::MovablesCount()) +
              " cars laid out)");
}

bool LevelPlayer::MapCars() {
  std::vector<std::string> problems;
  board = levels::BoardLoader::FromLevel(*level, &problems);
  // Only the first problem is reported, and no car is mapped when the board has any.
  if (!problems.empty()) return Fail("the level does not load as a board: " + problems.front());
  const int count = level->MovableObjectsCount();
  cars.assign(count, {});
  stagesSeen.assign(count, {});
  // Marks cars already claimed, so two records with equal position and angle cannot both be tied
  // to the same car.
  std::vector<bool> taken(LevelObjectsSpawner::MovablesCount(), false);
  for (int record = 0; record < count; ++record) {
    const MovableObjectData data = level->GetMovableObject(record);
    // The spawner keeps record order; match on the record anyway, so that a
    // different order shows up as a wrong car rather than a wrong swipe.
    for (int i = 0; i < LevelObjectsSpawner::MovablesCount(); ++i) {
      MovableController* car = LevelObjectsSpawner::GetCar(i);
      if (taken[i] || !car) continue;
      if (car->Data().Position() == data.Position() && car->Data().Angle() == data.Angle()) {
        taken[i] = true;
        cars[record] = car;
        break;
      }
    }
    if (!cars[record]) return Fail("no spawned car for record " + std::to_string(record));
  }
  return true;
}

// --- Cars -------------------------------------------------------------------------------------

MovableController* LevelPlayer::Car(int record) const {
  // An index out of range gives null just like a car that is gone, so loops over the records can
  // simply skip null.
  if (record < 0 || record >= CarCount()) return nullptr;
  MovableController* car = cars[record].Get();
  if (!car || !car->gameObject()->activeInHierarchy()) return nullptr;
  return car;
}

bool LevelPlayer::MustLeave(int record) const {
  // When all cars must leave, the answer is true before the index is looked at; otherwise an index
  // out of range gives false.
  return board.AllCarsMode() || (record >= 0 && record < CarCount() && board.cars[record].goal);
}

bool LevelPlayer::HasLeft(int record) const {
  // There is no range check here, so `record` must be below CarCount(). Being inactive is not
  // enough: a car still listed by the spawner has not left yet.
  MovableController* car = cars[record].Get();
  if (car && car->gameObject()->activeInHierarchy()) return false;
  for (const auto& listed : LevelObjectsSpawner::movables)
    if (car && listed == car) return false;
  return true;
}

std::string LevelPlayer::DifferencesFrom(const levels::StateCodec& codec, levels::StateCodec::State state) const {
  std::string out;
  for (int record = 0; record < CarCount(); ++record) {
    const std::string name = "car " + std::to_string(record);
    const bool gone = codec.Gone(state, record);
    // Presence is compared first, since a position means nothing when one side has the car gone.
    if (gone != HasLeft(record)) {
      out += name + (gone ? " is still in the level, the solver has it gone\n" : " has left, the solver keeps it\n");
      continue;
    }
    const MovableController* car = Car(record);
    // A car can be inactive yet still listed by the spawner; it has not left, but its position is
    // not compared.
    if (gone || !car) continue;
    // The solver's position is the car's first cell along its axis; its
    // centre is half its extent further (rows count down from z = rows).
    const levels::Board::Car& shape = board.cars[record];
    const int first = codec.Position(state, record);
    // Starts from the actual position, so only the coordinate along the car's axis can differ. A
    // horizontal car 3 columns long with first cell 2 belongs at x = 3.5; a vertical one 2 rows
    // long with first cell 1 on a 6-row board belongs at z = 4.
    Vector3 want = car->Position();
    if (shape.Horizontal())
      want.x = static_cast<float>(first) + shape.cells.columns * 0.5f;
    else
      want.z = static_cast<float>(board.rows) - (static_cast<float>(first) + shape.cells.rows * 0.5f);
    const Vector3 at = car->Position();
    if (std::fabs(at.x - want.x) > 1e-3f || std::fabs(at.z - want.z) > 1e-3f)
      out += name + " stands at (" + std::to_string(at.x) + ", " + std::to_string(at.z) + "), the solver has it at (" +
             std::to_string(want.x) + ", " + std::to_string(want.z) + ")\n";
  }
  return out;
}

// Samples the stage once per call, so a stage entered and left within a single frame is not
// recorded.
void LevelPlayer::NoteStages() {
  for (int record = 0; record < CarCount(); ++record) {
    const MovableController* car = Car(record);
    if (!car || !car->IsFinishing()) continue;
    const int stage = static_cast<int>(car->finishSnap.stage);
    // The range check protects the four-element array from a stage value outside 0 to 3.
    if (stage >= 0 && stage < 4) stagesSeen[record][stage] = true;
  }
}

// Cars that are gone are skipped, so a level with no cars left counts as at rest.
bool LevelPlayer::AtRest() const {
  for (int record = 0; record < CarCount(); ++record) {
    const MovableController* car = Car(record);
    if (!car) continue;
    if (car->isMoving || car->IsFinishing() || car->isCollisionMovement || car->IsTilting()) return false;
  }
  return true;
}

void LevelPlayer::Run(int frames) {
  // Steps one frame at a time, because a single step of many frames would hide the exit stages
  // passed in between.
  for (int i = 0; i < frames; ++i) {
    step(1);
    NoteStages();
  }
}

bool LevelPlayer::RunUntil(const std::function<bool()>& done, int maxFrames) {
  // The condition is tested before each step and once more after the last, so one that already
  // holds costs no frames and a limit of 0 still tests it.
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Run(1);
  }
  return done();
}

bool LevelPlayer::Settle(int maxFrames) {
  const UITouchHandler* touch = SceneUi::Find<UITouchHandler>("TouchHandler");
  // A car at rest is not enough: while the touch handler still holds `dragObj`, the last swipe is
  // not over. Without a handler only the cars decide.
  const bool settled = RunUntil([&] { return AtRest() && !(touch && touch->dragObj); }, maxFrames);
  if (settled) return true;
  std::string moving;
  for (int record = 0; record < CarCount(); ++record) {
    const MovableController* car = Car(record);
    // Lists only cars that move or leave. An empty list points to a collision movement, a tilt or
    // a held `dragObj` as the cause.
    if (car && (car->isMoving || car->IsFinishing()))
      moving += " car " + std::to_string(record) + (car->IsFinishing() ? " (leaving, stage " +
                                                                             std::to_string(static_cast<int>(car->finishSnap.stage)) + ")"
                                                                       : " (moving)");
  }
  return Fail("play did not settle within " + std::to_string(maxFrames) + " frames:" + moving);
}

// --- Pointer ------------------------------------------------------------------------------------

Vector3 LevelPlayer::ScreenPoint(const Vector3& world) {
  Camera* camera = Camera::main();
  // Without a camera the depth is -1, which OnScreen rejects, so callers need no separate check.
  return camera ? camera->WorldToScreenPoint(world) : Vector3(-1.0f, -1.0f, -1.0f);
}

bool LevelPlayer::OnScreen(const Vector3& p) {
  // A positive depth is required because a point behind the camera can still project to
  // coordinates inside the screen.
  return p.z > 0.0f && p.x >= 0.0f && p.x <= static_cast<float>(Screen::width()) && p.y >= 0.0f &&
         p.y <= static_cast<float>(Screen::height());
}

bool LevelPlayer::PressPoint(const MovableController& car, Vector2& press) {
  Camera* camera = Camera::main();
  const Collider* collider = car.gameObject()->GetComponent<Collider>();
  // `press` is written only on success, so the caller must not use it after false.
  if (!camera || !collider) return false;
  // A finger lands on what the player sees: the middle of the car's roof
  // first (a ray to the ground under a tilted camera can meet the car in
  // front), then its middle, then the ground under it.
  const Bounds box = collider->bounds();
  const Vector3 centre = box.center;
  // The roof point is lowered by 0.05 to lie just inside the box, not on its top face.
  const Vector3 candidates[] = {{centre.x, box.max().y - 0.05f, centre.z}, centre, car.Position()};
  for (const Vector3& world : candidates) {
    const Vector3 screen = ScreenPoint(world);
    if (!OnScreen(screen)) continue;
    RaycastHit hit;
    const Ray ray = camera->ScreenPointToRay(Vector2{screen.x, screen.y});
    // Casts with the touch handler's own distance and layer, so the ray meets cars only. If
    // another car is hit first, the candidate is dropped and the next one tried.
    if (Physics::Raycast(ray, hit, UITouchHandler::kPickDistance, 1 << UITouchHandler::kCarsLayer) &&
        hit.gameObject == car.gameObject()) {
      press = {screen.x, screen.y};
      return true;
    }
  }
  return false;
}

bool LevelPlayer::Swipe(const levels::Swipe& swipe) { return SwipeCar(swipe.car, swipe.sense, 120.0f); }

bool LevelPlayer::SwipeCar(int record, int sense, float pixels, bool settle) {
  MovableController* car = Car(record);
  if (!car) return Fail("car " + std::to_string(record) + " is not in play");
  // Columns run along +x and rows along -z: a higher column is +x, a higher row -z.
  const levels::Board::Car& shape = board.cars[record];
  // Rows count toward -z, so a vertical car swiped with sense +1 heads for a higher row and a
  // smaller z.
  const Vector3 axis = shape.Horizontal() ? Vector3::Right() : -Vector3::Forward();
  Vector2 press;
  if (!PressPoint(*car, press)) return Fail("no point of the screen picks car " + std::to_string(record));
  const Vector3 centre = car->Position();
  const Vector3 from = ScreenPoint(centre);
  // Projects a point one unit ahead to learn which way the axis runs on the screen; under a tilted
  // camera that need not be straight up or sideways.
  const Vector3 ahead = ScreenPoint(centre + axis * static_cast<float>(sense));
  Vector2 direction{ahead.x - from.x, ahead.y - from.y};
  // Guards the normalisation below, which needs a direction of some length.
  if (direction.Magnitude() < 1e-3f) return Fail("the camera shows car " + std::to_string(record) + "'s axis end-on");
  direction = direction.Normalized();
  const std::string before = SwipeCounter();
  ScriptedPointer pointer;
  pointer.Swipe(press, press + direction * pixels, kDragSteps);
  bool started = false;
  // Runs 8 frames: the six moves plus two for press and release. `started` is latched because the
  // car may stop or leave before the loop ends, and it is looked up anew each frame for the same
  // reason.
  for (int frame = 0; frame < kDragSteps + 2; ++frame) {
    Run(1);
    if (const MovableController* c = Car(record)) started = started || c->isMoving;
  }
  // Tested before `started`, so an input that never registered is told apart from a counted swipe
  // that moved nothing. A missing label reads as empty both times and is also reported here.
  if (SwipeCounter() == before)
    return Fail("the swipe on car " + std::to_string(record) + " was not counted (\"" + before + "\" stays)");
  if (!started) return Fail("the swipe was counted, but car " + std::to_string(record) + " did not start");
  return settle ? Settle() : true;
}

bool LevelPlayer::CloseGiftPanels() {
  for (const char* name : {"PanelTutorialBonus", "PanelTutorialBonus2", "PanelTutorialBonus3"}) {
    if (!PanelOpen(name)) continue;
    const std::string ok = std::string(name) + "Ok";
    const auto* button = SceneUi::Find<ui::RectTransform>(ok);
    if (!button) return Fail("the open panel \"" + std::string(name) + "\" has no \"" + ok + "\"");
    Vector3 corners[4];
    button->GetWorldCorners(corners);
    // Corners 0 and 2 lie opposite each other, so their average is the button's middle: x of 400
    // and 600 gives 500. It is used directly as screen pixels, without the camera.
    Tap({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
    // Waits up to 120 frames for the panel to shrink to nothing, so it no longer covers the cars
    // when the next press comes.
    if (!RunUntil([&] { return GameObject::Find(name)->transform().localScale().x < 1e-3f; }, 2 * 60))
      return Fail("a tap on \"" + ok + "\" did not close \"" + name + "\"");
    ++giftPanelsClosed;
  }
  return true;
}

void LevelPlayer::Tap(Vector2 screen) {
  ScriptedPointer pointer;
  // The release is set two frames ahead and three frames are run, so the tap is complete on
  // return.
  pointer.Press(screen).Release(screen, Time::frameCount() + 2);
  Run(3);
}

bool LevelPlayer::TapText(const char* objectName) {
  GameObject* text = GameObject::Find(objectName);
  if (!text) return Fail(std::string("\"") + objectName + "\" is not showing");
  // The text is placed through the main camera, unlike the gift buttons, whose corners are used as
  // pixels.
  const Vector3 at = ScreenPoint(text->transform().position());
  if (!OnScreen(at)) return Fail(std::string("\"") + objectName + "\" is off screen");
  Tap({at.x, at.y});
  return true;
}

bool LevelPlayer::TapWinDecline() { return TapText("NoThanksText"); }
bool LevelPlayer::TapLoseDecline() { return TapText("NoThanksTextLose"); }

// --- Readers ------------------------------------------------------------------------------------

std::string LevelPlayer::SwipeCounter() {
  const ui::Text* label = SceneUi::Find<ui::Text>("LevelSwipe");
  return label ? label->text() : std::string();
}

LevelPlayer::Star LevelPlayer::SwipeStar(int k) {
  const ui::Image* star = SceneUi::Find<ui::Image>("LevelSwipeStar" + std::to_string(k));
  if (!star || !star->sprite()) return Star::Missing;
  // Sprites are compared by identity with the loaded resources; any other sprite counts as
  // Missing.
  if (star->sprite() == SceneUi::SpriteResource("star_on")) return Star::On;
  if (star->sprite() == SceneUi::SpriteResource("star_off")) return Star::Off;
  return Star::Missing;
}

bool LevelPlayer::PanelOpen(const char* name) {
  const GameObject* panel = GameObject::Find(name);
  // A panel in the middle of its pop or close animation has a scale away from 1 and reads as not
  // open.
  return panel && std::fabs(panel->transform().localScale().x - 1.0f) < 1e-3f;
}

std::string LevelPlayer::WinCoinsText() {
  EnvironmentController* env = LevelController::Environment();
  // Each link may be absent, and any gap in the chain ends in an empty string.
  EnvironmentWinPanel* win = env ? env->EnvironmentWinPanel() : nullptr;
  const ui::Text* coins = win ? win->coinsText.Get() : nullptr;
  return coins ? coins->text() : std::string();
}

int LevelPlayer::Coins() { return GameController::CoinsCount(); }

int LevelPlayer::SavedCoins() {
  // The balance is stored as text. A missing key falls back to "0", and text that does not start
  // with a number also gives 0.
  const std::string text =
      PlayerPrefs::GetString(std::string(GameSettingsPrefs::PREFS_PREFIX) + GameController::COINS_COUNT_ID, "0");
  return std::atoi(text.c_str());
}

int LevelPlayer::SavedStars(int number) {
  const std::string key = "Lv" + std::to_string(number);
  // HasKey is asked first, so a stored 0 stays distinct from no entry. Level number 1 is read from
  // "Lv1".
  return PlayerPrefs::HasKey(key) ? PlayerPrefs::GetInt(key) : -1;
}
