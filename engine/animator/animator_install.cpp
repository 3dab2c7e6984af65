// InstallAnimator: the module's registrations, made once per engine.
#include "engine/animator/animator.h"
#include "engine/animator/animator_system.h"
#include "engine/animator/ui_animated_properties.h"
#include "engine/core/engine.h"

namespace engine {

// Registers the module's types and animated properties, then adds the animator system only if the
// engine has none, so that a repeated call does not add a second one.
void InstallAnimator(Engine& engine) {
  TypeRegistry::Register<Animator>();
  TypeRegistry::Register<AnimationClip>();
  TypeRegistry::Register<AnimatorController>();
  AnimatedPropertyRegistry::RegisterCoreProperties();
  RegisterUiAnimatedProperties();
  if (!engine.GetSystem<AnimatorSystem>()) engine.AddSystem<AnimatorSystem>();
}

}  // namespace engine
