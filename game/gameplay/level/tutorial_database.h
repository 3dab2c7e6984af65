// TutorialDatabase: the tutorials of the levels that have one, in order.
#pragma once

#include <vector>

#include "engine/core/asset.h"
#include "game/gameplay/level/tutorial_info.h"

class Level;

class TutorialDatabase : public engine::Asset {
  ENGINE_OBJECT(TutorialDatabase)

 public:
  static void Reflect(engine::TypeBuilder<TutorialDatabase>& t);
  /// Logs one error per step whose car index is outside its level's cars.
  void OnLoaded() override;

  /// The first tutorial whose level is this very asset (two missing levels
  /// also match); null when none is.
  const TutorialInfo* GetTutorial(const Level* level) const;
  const std::vector<TutorialInfo>& Tutorials() const { return tutorials; }

 private:
  std::vector<TutorialInfo> tutorials;
};
