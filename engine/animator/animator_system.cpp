// The animator list and its frame pass.
#include "engine/animator/animator_system.h"

#include <algorithm>

#include "engine/animator/animator.h"
#include "engine/core/time.h"

namespace engine {

// Keeps the list of animators by object id and advances them once per frame. Ids are resolved anew
// on each pass, so an entry whose object is gone is skipped.
AnimatorSystem* AnimatorSystem::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<AnimatorSystem>() : nullptr;
}

void AnimatorSystem::OnAnimate() {
  walking_ = true;
  const size_t count = animators_.size();  // joiners wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    auto* a = static_cast<Animator*>(ObjectRegistry::Resolve(animators_[i]));
    if (!a || !a->isActiveAndEnabled()) continue;
    const float dt = a->updateMode() == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    a->Advance(dt);
  }
  walking_ = false;
  // Blanked entries are removed only now, when no index into the list is in use.
  if (holes_) {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), ObjectId{}), animators_.end());
    holes_ = false;
  }
}

void AnimatorSystem::Join(Animator& animator) {
  const ObjectId id = animator.GetInstanceId();
  if (std::find(animators_.begin(), animators_.end(), id) == animators_.end()) animators_.push_back(id);
}

void AnimatorSystem::Leave(Animator& animator) {
  auto it = std::find(animators_.begin(), animators_.end(), animator.GetInstanceId());
  if (it == animators_.end()) return;
  // Erasing during the pass would shift later entries: if A in [A, B, C] left during its own turn,
  // B would move to index 0 and miss the frame.
  if (walking_) {
    *it = ObjectId{};
    holes_ = true;
  } else {
    animators_.erase(it);
  }
}

size_t AnimatorSystem::Count() const {
  return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(), [](ObjectId id) { return !id.IsEmpty(); }));
}

}  // namespace engine
