// UiImage: scene-file fields.
#include "game/core/ui/ui_image.h"

#include "engine/core/field_codec.h"

// Exposes the sprite's resource name to scene files under the key "sprite".
void UiImage::Reflect(engine::TypeBuilder<UiImage>& t) { t.Field("sprite", &UiImage::sprite); }

ENGINE_REGISTER_TYPE(UiImage);
