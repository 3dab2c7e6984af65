// Light: a directional light; it shines along its object's forward axis. The
// lit shader uses the brightest enabled light (the first enabled on ties),
// together with the ambient colour of RenderSettings.
#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {

enum class LightType { Directional };

class Light : public Component {
  ENGINE_OBJECT(Light)

 public:
  LightType type = LightType::Directional;
  Color color = Color::White();
  /// Scales the colour. At 1 a face turned straight to a white light shows its material's
  /// exact colour; faces turned away get the ambient share of it (RenderSettings).
  float intensity = 1.0f;

  /// The light the lit shader uses, or null.
  static Light* mainLight();
  /// Enabled lights on active objects, in the order they were enabled. For this call only.
  static const std::vector<Light*>& allLights();

  void OnEnable() override;
  void OnDisable() override;
  ~Light() override;

  static void Reflect(TypeBuilder<Light>& t);

 private:
  void Unlist();
};

}  // namespace engine
