// UiRect: scene-file fields.
#include "game/core/ui/ui_rect.h"

#include "engine/core/field_codec.h"

// Exposes the anchored position to scene files and registers the component type.
void UiRect::Reflect(engine::TypeBuilder<UiRect>& t) { t.Field("anchoredPosition", &UiRect::anchoredPosition); }

ENGINE_REGISTER_TYPE(UiRect);
