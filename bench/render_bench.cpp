// Rendering benchmarks: one frame of a 15 x 15 car park with 40 cars (a few
// boxes each, recoloured by property blocks) at 540 x 960 on SDL's offscreen
// driver, the culling alone, and the heap allocations a steady frame makes.
// Set CARPARK_BENCH_SCREENSHOT to a file name to keep a picture of the scene.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/core/core.h"
#include "engine/render/render.h"

namespace {

using namespace engine;

struct CarParkScene {
  std::unique_ptr<Engine> engine;
  RenderSystem* system = nullptr;
  std::vector<std::unique_ptr<Material>> materials;

  Material* MakeMaterial(const Color& c) {
    materials.push_back(std::make_unique<Material>(Shader::Find("Lit")));
    materials.back()->SetColor(c);
    return materials.back().get();
  }

  GameObject* Shape(const char* mesh, Transform* parent, const Vector3& local, const Vector3& scale, Material* m,
                    const Vector3& euler = {}) {
    GameObject* go = GameObject::Create(mesh);
    if (parent) go->transform().SetParent(parent, false);
    go->transform().SetLocalPosition(local);
    go->transform().SetLocalEulerAngles(euler);
    go->transform().SetLocalScale(scale);
    go->AddComponent<MeshFilter>()->SetMesh(PrimitiveMeshes::Get(mesh));
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
    return go;
  }

  CarParkScene() {
    EngineConfig config;
    config.manualClock = true;
    engine = std::make_unique<Engine>(config);
    RenderOptions options;
    options.mode = RenderMode::Offscreen;
    system = &InstallRendering(*engine, options);

    // The game's view of a 15 x 15 level: pitch 60, yaw -15, 45 degree field of view, placed
    // so that the lot's diagonal (plus one cell) fills the screen's width.
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetEulerAngles({60, -15, 0});
    Camera* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 45;
    const float hfov = 2.0f * std::atan(std::tan(45.0f * Mathf::Deg2Rad * 0.5f) * camera->aspect());
    const float width = std::sqrt(15.0f * 15.0f * 2.0f) + 1.0f;
    const float distance = width / (2.0f * std::tan(hfov * 0.5f));
    const Vector3 f = cam->transform().forward();
    cam->transform().SetPosition(Vector3(7.5f, 0, 7.5f) - f * distance + Vector3(-0.45f, 0, 0));
    camera->backgroundColor = Color(0.55f, 0.75f, 0.9f);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();

    Material* asphalt = MakeMaterial(Color(0.35f, 0.37f, 0.42f));
    Material* cellA = MakeMaterial(Color(0.45f, 0.47f, 0.52f));
    Material* cellB = MakeMaterial(Color(0.41f, 0.43f, 0.48f));
    Shape("Plane", nullptr, {7.5f, 0, 7.5f}, {1.7f, 1, 1.7f}, asphalt);
    for (int x = 0; x < 15; ++x)
      for (int z = 0; z < 15; ++z)
        Shape("Box", nullptr, {x + 0.5f, 0.01f, z + 0.5f}, {0.94f, 0.02f, 0.94f}, (x + z) % 2 ? cellA : cellB);

    // Cars: body, cabin and four wheels; one shared body material, colour per car by property block.
    Material* body = MakeMaterial(Color::White());
    Material* glass = MakeMaterial(Color(0.2f, 0.25f, 0.3f));
    Material* tyre = MakeMaterial(Color(0.1f, 0.1f, 0.1f));
    const Color palette[] = {{0.93f, 0.3f, 0.3f}, {0.3f, 0.6f, 0.95f}, {0.98f, 0.78f, 0.2f},
                             {0.4f, 0.8f, 0.45f}, {0.7f, 0.45f, 0.9f}, {1.0f, 0.55f, 0.2f}};
    const int swap = Shader::PropertyToID("_SwappableColor");
    MaterialPropertyBlock block;
    for (int i = 0; i < 40; ++i) {
      int col = (i * 7) % 15, row = (i * 3 + i / 5) % 14;
      bool alongX = i % 3 == 0;
      GameObject* car = GameObject::Create("Car");
      car->transform().SetPosition({col + (alongX ? 1.0f : 0.5f), 0, row + (alongX ? 0.5f : 1.0f)});
      car->transform().SetEulerAngles({0, alongX ? 90.0f : 0.0f, 0});
      Transform* t = &car->transform();
      block.SetColor(swap, palette[i % 6]);
      Shape("Box", t, {0, 0.3f, 0}, {0.8f, 0.35f, 1.8f}, body)->GetComponent<Renderer>()->SetPropertyBlock(block);
      Shape("Box", t, {0, 0.6f, -0.1f}, {0.7f, 0.3f, 0.9f}, glass);
      for (int w = 0; w < 4; ++w)
        Shape("Cylinder", t, {w % 2 ? 0.4f : -0.4f, 0.15f, w < 2 ? 0.6f : -0.6f}, {0.3f, 0.06f, 0.3f}, tyre,
              {0, 0, 90});
    }
    engine->Step(1.0f / 60.0f);  // Start, first upload of every mesh
    engine->Step(1.0f / 60.0f);
  }
};

void BM_RenderCarParkFrame(benchmark::State& state) {
  CarParkScene scene;
  if (!scene.system->hasGraphics()) {
    state.SkipWithError("no OpenGL 3.3 context on the offscreen driver");
    return;
  }
  long allocations = 0;
  for (auto _ : state) {
    long before = gAllocations.load();
    scene.system->OnRender();
    allocations += gAllocations.load() - before;
    glFinish();  // count the rasterising, not only the command submission
  }
  state.counters["renderers_drawn"] = scene.system->lastRenderersDrawn();
  state.counters["draw_calls"] = scene.system->lastDrawCalls();
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / state.iterations());
  if (const char* file = std::getenv("CARPARK_BENCH_SCREENSHOT")) {
    Image image;
    if (scene.system->ReadScreenPixels(image)) image.WritePng(file);
  }
}
BENCHMARK(BM_RenderCarParkFrame)->Unit(benchmark::kMillisecond);

void BM_CullCarParkWithoutGraphics(benchmark::State& state) {
  // The same scene's culling and visibility pass alone (what logic tests pay per frame).
  CarParkScene scene;
  RenderOptions options;
  options.mode = RenderMode::None;
  RenderSystem culling(*scene.engine, options);
  for (auto _ : state) culling.OnRender();
  state.counters["renderers"] = static_cast<double>(Renderer::allRenderers().size());
}
BENCHMARK(BM_CullCarParkWithoutGraphics)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
