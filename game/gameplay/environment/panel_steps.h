// PanelSteps: the tweens and delayed calls a world-space panel has started
// and may still have to stop, so that a panel shown, hidden or copied again
// never has an older step still running over the new one.
#pragma once

#include <memory>
#include <vector>

class TweenCase;

class PanelSteps {
 public:
  /// Remembers `step`, first forgetting the steps that have ended.
  void Keep(std::shared_ptr<TweenCase> step);
  /// Kills every remembered step that still runs and forgets them all.
  void StopAll();

 private:
  std::vector<std::shared_ptr<TweenCase>> steps;
};
