// AnimatorSystem: the frame hook that advances every enabled animator in the
// OnAnimate phase. Animators join in OnEnable and leave in OnDisable.
//
// List rule: one pass walks the animators listed when it began, in the
// order they joined. An animator that joins during the pass (an event
// enabling another) is first advanced in the next frame; one that leaves is
// skipped at once and dropped from the list after the pass.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object_id.h"

namespace engine {

class Animator;

class AnimatorSystem : public EngineSystem {
 public:
  /// The system of the running engine, or null when the module is not installed.
  static AnimatorSystem* Current();

  void OnAnimate() override;

  void Join(Animator& animator);
  void Leave(Animator& animator);
  /// Animators listed now (those that left during a pass excluded).
  size_t Count() const;

 private:
  std::vector<ObjectId> animators_;
  bool walking_ = false;
  bool holes_ = false;
};

}  // namespace engine
