// BuiltinShaders: the GLSL of the shaders every game gets ("Lit", "Unlit",
// "Sprite", "Particle" and the 2D batch's "Hidden/2D") and their defaults.
#pragma once

namespace engine {

class BuiltinShaders {
 public:
  /// Registers the built-in shaders (again harmlessly); called by InstallRendering.
  static void Register();
};

}  // namespace engine
