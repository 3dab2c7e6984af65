// TutorialController: finding the level's tutorial.
#include "game/gameplay/tutorial/tutorial_controller.h"

#include "engine/core/field_codec.h"
#include "engine/ui/ui.h"
#include "game/gameplay/level/tutorial_database.h"

// Holds the static tutorial state that Init replaces for each level, using the database and canvas
// of the registered instance. Awake must run first: without an instance, Init finds neither a
// tutorial nor a canvas.
void TutorialController::Reflect(engine::TypeBuilder<TutorialController>& t) {
  t.Field("database", &TutorialController::database).Field("tutorialCanvas", &TutorialController::tutorialCanvas);
}

void TutorialController::Awake() {
  instance = this;
  CurrentStepId = -1;
}

void TutorialController::Init(const Level* level) {
  TutorialController* self = instance.Get();
  tutorial = self && self->database ? self->database->GetTutorial(level) : nullptr;
  Active = tutorial != nullptr;
  CurrentStepId = -1;
  // Runs for levels without a tutorial too, so a canvas left on by the previous level is switched
  // off.
  if (engine::ui::Canvas* canvas = TutorialCanvas()) canvas->SetEnabled(Active);
}

engine::ui::Canvas* TutorialController::TutorialCanvas() {
  TutorialController* self = instance.Get();
  return self ? self->tutorialCanvas.Get() : nullptr;
}

ENGINE_REGISTER_TYPE(TutorialController);
