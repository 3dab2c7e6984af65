// Rendering test fixture; see render_test_fixture.h.
#include "tests/engine/render/render_test_fixture.h"

#include <algorithm>
#include <cmath>

namespace render_test {

using namespace engine;

// Resets rendering state around each test and builds small scenes from shapes, a camera and a
// light. Shader globals and render settings are reached through static calls, so they are reset
// both before and after a test. Install stores the render system, which RenderFrame uses without a
// check, so Install or RequireGraphics must run first.
void RenderTest::SetUp() {
  EngineTest::SetUp();
  Shader::ResetGlobals();
  RenderSettings::Reset();
}

void RenderTest::TearDown() {
  EngineTest::TearDown();
  // Freed only after the engine is torn down, because renderers were handed plain pointers to
  // these materials.
  materials_.clear();
  Shader::ResetGlobals();
  RenderSettings::Reset();
  Screen::ResetResolution();
}

void RenderTest::Install(RenderMode mode, int width, int height) {
  RenderOptions options;
  options.mode = mode;
  options.width = width;
  options.height = height;
  system_ = &InstallRendering(engine(), options);
}

bool RenderTest::RequireGraphics() {
  // Keeps a mode the test has already installed; offscreen is only the default.
  if (!system_) Install(RenderMode::Offscreen);
  return system_->hasGraphics();
}

GameObject* RenderTest::MakeShape(const char* mesh, const Vector3& position, const Vector3& scale, Material* material,
                                  const char* name) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetPosition(position);
  go->transform().SetLocalScale(scale);
  go->AddComponent<MeshFilter>()->SetMesh(PrimitiveMeshes::Get(mesh));
  auto* r = go->AddComponent<MeshRenderer>();
  if (material) r->SetSharedMaterial(material);
  return go;
}

Camera* RenderTest::MakeCamera(const Vector3& position, const Vector3& euler, const char* tag) {
  GameObject* go = GameObject::Create("Camera");
  go->SetTag(tag);
  go->transform().SetPosition(position);
  go->transform().SetEulerAngles(euler);
  return go->AddComponent<Camera>();
}

Camera* RenderTest::TopDown() {
  Camera* cam = MakeCamera({0, 10, 0}, {90, 0, 0});
  cam->orthographic = true;
  // Half the view height: 10 units tall and, at 540 x 960, 10 * 0.5625 = 5.625 wide.
  cam->orthographicSize = 5;
  cam->backgroundColor = Color(0, 0, 0, 1);
  GameObject* light = GameObject::Create("Sun");
  light->transform().SetEulerAngles({90, 0, 0});
  light->AddComponent<Light>()->intensity = 0.8f;
  return cam;
}

Color RenderTest::LitTop(const Color& c) {
  const Color& a = RenderSettings::ambientLight();
  // With an ambient of 0.2, a channel of 0.5 gives 0.5 * (0.2 + 0.8 * 0.8) = 0.42. The factor 0.8
  // must match the intensity in TopDown.
  auto f = [](float v, float amb) { return std::min(v * (amb + (1.0f - amb) * 0.8f), 1.0f); };
  return {f(c.r, a.r), f(c.g, a.g), f(c.b, a.b), 1.0f};
}

Material* RenderTest::MakeMaterial(const Color& color, const char* shader) {
  // Held by unique_ptr, so pointers returned earlier stay valid when the vector grows.
  materials_.push_back(std::make_unique<Material>(Shader::Find(shader)));
  materials_.back()->SetColor(color);
  return materials_.back().get();
}

Image RenderTest::RenderFrame() {
  Step();
  Image image;
  system_->ReadScreenPixels(image);
  return image;
}

int ColorDistance(const Color& a, const Color& e) {
  auto d = [](float x, float y) { return static_cast<int>(std::lround(std::fabs(x - y) * 255.0f)); };
  // The worst channel decides, and alpha is ignored.
  return std::max({d(a.r, e.r), d(a.g, e.g), d(a.b, e.b)});
}

}  // namespace render_test
