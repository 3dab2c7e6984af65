// RenderPipelineSettings: the rendering settings asset the game camera points
// at. It holds the shadow distance that the camera can animate; the renderer
// draws no shadows yet, so nothing else reads it.
#pragma once

#include "engine/core/asset.h"

class RenderPipelineSettings : public engine::Asset {
  ENGINE_OBJECT(RenderPipelineSettings)

 public:
  static void Reflect(engine::TypeBuilder<RenderPipelineSettings>& t);

  /// How far from the camera shadows are drawn, in world units.
  float shadowDistance = 50.0f;
};
