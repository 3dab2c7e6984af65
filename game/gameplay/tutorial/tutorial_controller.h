// TutorialController: the guided swipes of levels that have a tutorial.
// TODO(tutorial): the steps, the pointer animation, Approve and NextStep;
// so far Init finds the level's tutorial and shows the canvas for it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

class Level;
class TutorialDatabase;
struct TutorialInfo;
namespace engine::ui {
class Canvas;
}

class TutorialController : public engine::Component {
  ENGINE_OBJECT(TutorialController)

 public:
  static void Reflect(engine::TypeBuilder<TutorialController>& t);

  static inline engine::Ref<TutorialController> instance;
  /// A tutorial runs.
  static inline bool Active = false;
  static inline int CurrentStepId = -1;

  void Awake() override;

  /// Starts the level's tutorial, or clears it when the level has none.
  static void Init(const Level* level);
  /// The canvas of the tutorial's pointer and hints, shown while a tutorial runs.
  static engine::ui::Canvas* TutorialCanvas();
  static const TutorialInfo* CurrentTutorial() { return tutorial; }

  TutorialDatabase* database = nullptr;
  engine::Ref<engine::ui::Canvas> tutorialCanvas;

 private:
  static inline const TutorialInfo* tutorial = nullptr;
};
