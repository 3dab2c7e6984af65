// UiAnimator: scene-file fields and play requests.
#include "game/core/ui/ui_animator.h"

#include "engine/core/field_codec.h"

// Maps speed and state to scene-file keys; Play stores the name and bumps a counter that is not
// reflected.
void UiAnimator::Reflect(engine::TypeBuilder<UiAnimator>& t) {
  t.Field("speed", &UiAnimator::speed).Field("state", &UiAnimator::state);
}

void UiAnimator::Play(std::string_view name) {
  state = name;
  ++plays;
}

ENGINE_REGISTER_TYPE(UiAnimator);
