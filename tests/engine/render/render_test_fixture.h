// Fixture for rendering tests: an engine with the render module installed on
// SDL's offscreen driver. Tests that need pixels skip, with the reason, when the
// machine gives no OpenGL 3.3 context.
#pragma once

#include <gtest/gtest.h>

#include "engine/render/render.h"
#include "tests/support/engine_fixture.h"

namespace render_test {

class RenderTest : public testing_support::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Installs rendering; `mode` None gives culling without graphics.
  void Install(engine::RenderMode mode, int width = 540, int height = 960);
  /// Skips the test when no frames can be drawn here.
  bool RequireGraphics();

  engine::RenderSystem* system() { return system_; }

  /// A game object with a mesh renderer of a built-in shape.
  engine::GameObject* MakeShape(const char* mesh, const engine::Vector3& position, const engine::Vector3& scale,
                                engine::Material* material = nullptr, const char* name = "Shape");
  /// A camera at `position` with Euler angles `euler`.
  engine::Camera* MakeCamera(const engine::Vector3& position, const engine::Vector3& euler, const char* tag = "MainCamera");
  /// A top-down orthographic camera over x +-2.8125, z +-5 on black, with a
  /// light straight down at intensity 0.8.
  engine::Camera* TopDown();
  /// Colour of a face turned to that light: colour * (ambient + (1 - ambient) * 0.8).
  static engine::Color LitTop(const engine::Color& c);
  /// A material on `shader` with "_Color" set; owned by the fixture.
  engine::Material* MakeMaterial(const engine::Color& color, const char* shader = "Lit");

  /// Renders one frame and reads it back.
  engine::Image RenderFrame();

 private:
  engine::RenderSystem* system_ = nullptr;
  std::vector<std::unique_ptr<engine::Material>> materials_;
};

/// Channel distance between a pixel and an expected colour, in 0..255 steps.
int ColorDistance(const engine::Color& actual, const engine::Color& expected);

}  // namespace render_test
