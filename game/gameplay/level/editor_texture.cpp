// EditorTexture: data-file fields.
#include "game/gameplay/level/editor_texture.h"

#include "engine/core/field_codec.h"

// Ties the picture name and its two offsets to their data-file names, so an asset holding this
// record can load them.
void EditorTexture::Reflect(engine::TypeBuilder<EditorTexture>& t) {
  t.Field("texture", &EditorTexture::texture)
      .Field("horizontalOffset", &EditorTexture::horizontalOffset)
      .Field("verticalOffset", &EditorTexture::verticalOffset);
}
