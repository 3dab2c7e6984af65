// UiText: scene-file fields.
#include "game/core/ui/ui_text.h"

#include "engine/core/field_codec.h"

// Exposes the label's text and its world-space flag to scene files by key.
void UiText::Reflect(engine::TypeBuilder<UiText>& t) {
  t.Field("text", &UiText::text).Field("worldSpace", &UiText::worldSpace);
}

ENGINE_REGISTER_TYPE(UiText);
