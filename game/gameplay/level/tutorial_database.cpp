// TutorialDatabase: data-file fields, load-time checks and the lookup.
#include "game/gameplay/level/tutorial_database.h"

#include <string>

#include "engine/core/field_codec.h"
#include "engine/core/log.h"
#include "game/gameplay/level/level.h"

void TutorialDatabase::Reflect(engine::TypeBuilder<TutorialDatabase>& t) {
  t.Field("tutorials", &TutorialDatabase::tutorials);
}

void TutorialDatabase::OnLoaded() {
  // A step naming a car the level does not spawn would make the tutorial
  // point at nothing; report it with the data rather than at play time.
  for (size_t i = 0; i < tutorials.size(); ++i) {
    const TutorialInfo& info = tutorials[i];
    if (!info.level) continue;
    for (const TutorialInfo::TutorialStep& step : info.steps)
      if (step.carId < 0 || step.carId >= info.level->MovableObjectsCount())
        engine::Log::Error("Tutorial " + std::to_string(i) + " of \"" + name() + "\": car " +
                           std::to_string(step.carId) + " is not a car of level \"" + info.level->name() + "\"");
  }
}

const TutorialInfo* TutorialDatabase::GetTutorial(const Level* level) const {
  for (const TutorialInfo& info : tutorials)
    if (info.level == level) return &info;
  return nullptr;
}

ENGINE_REGISTER_TYPE(TutorialDatabase);
