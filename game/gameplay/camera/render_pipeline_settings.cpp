// RenderPipelineSettings: data-file fields.
#include "game/gameplay/camera/render_pipeline_settings.h"

#include "engine/core/field_codec.h"

void RenderPipelineSettings::Reflect(engine::TypeBuilder<RenderPipelineSettings>& t) {
  // The quoted key is separate from the member's name; changing it breaks the match with existing
  // data files.
  t.Field("shadowDistance", &RenderPipelineSettings::shadowDistance);
}

ENGINE_REGISTER_TYPE(RenderPipelineSettings);
