// A steady interface allocates nothing per frame: layout, the scroll view's
// update, drawing both passes, hit tests and pointer routing, once every
// label has been drawn and every buffer has grown to size.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/render/camera.h"
#include "engine/render/renderer_2d.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {
// Replaces the global allocation operators with counting ones, then runs a varied interface
// through identical frames and requires a count of zero. The flag limits counting to chosen
// stretches, so building the scene and warming up cost nothing in the total. Both variables are
// atomic because the replaced operators serve every thread of the executable.
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
}  // namespace

// Counts heap allocations while a test asks for it (this test executable only).
void* operator new(std::size_t size) {
  // Relaxed order is enough: only the total matters, and no other data is published through these
  // variables.
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like exhaustion here, so an empty request asks for
  // one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Forwards to the scalar form, so an array allocation is counted once.
void* operator new[](std::size_t size) { return operator new(size); }
// Every delete form must use free, because the memory comes from malloc.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace ui_test {
namespace {

using namespace engine;

class SteadyFrameTest : public UiTest {};

TEST_F(SteadyFrameTest, AnUnchangedInterfaceAllocatesNothingPerFrame) {
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  Camera* camera = camGo->AddComponent<Camera>();
  camGo->transform().SetPosition({0, 0, -10});

  GameObject* canvas = MakeScreenCanvas("Canvas", {1080, 1920});
  GameObject* touch = MakeRect("Touch", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  touch->AddComponent<ui::Image>()->SetColor(Color::Clear());
  // Reserved up front because the probe appends to this vector during counted frames, and its
  // growth would count as an allocation.
  touch->AddComponent<PointerProbe>()->events.reserve(1024);
  GameObject* panel = MakeImage("Panel", canvas, {0, 200}, {900, 900});
  panel->AddComponent<ui::CanvasGroup>()->SetAlpha(0.9f);
  for (int i = 0; i < 12; ++i) {
    // Four columns by three rows: i = 6 is column 2, row 1, at (100, -100).
    GameObject* b = MakeImage("Button" + std::to_string(i), panel, {-300.0f + 200.0f * (i % 4), -300.0f + 200.0f * (i / 4)}, {180, 80});
    b->AddComponent<ui::Button>();
    GameObject* caption = MakeRect("Caption", b, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* t = caption->AddComponent<ui::Text>();
    // Odd buttons get a tagged caption and even ones a plain caption, so both kinds are drawn in
    // every counted frame.
    t->SetText(i % 2 ? "<color=#FFD700>+" + std::to_string(i) + "</color> coins" : "Level " + std::to_string(i));
    t->SetAlignment(ui::TextAnchor::MiddleCenter);
  }
  GameObject* ring = MakeImage("Ring", panel, {0, 380}, {120, 120});
  auto* fill = ring->GetComponent<ui::Image>();
  fill->SetType(ui::ImageType::Filled);
  fill->SetFillAmount(0.6f);
  GameObject* view = MakeImage("View", canvas, {0, -600}, {600, 300});
  view->AddComponent<ui::RectMask2D>();
  GameObject* content = MakeRect("Content", view, {0.5f, 1}, {0.5f, 1}, {0, 0}, {600, 900}, {0.5f, 1});
  content->AddComponent<ui::Image>();
  auto* scroll = view->AddComponent<ui::ScrollRect>();
  scroll->SetContent(content->GetComponent<ui::RectTransform>());
  GameObject* world = GameObject::Create("WorldCanvas");
  world->AddComponent<ui::Canvas>()->SetRenderMode(ui::RenderMode::WorldSpace);
  world->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
  MakeRect("WorldLabel", world, {0, 0}, {1, 1}, {0, 0}, {0, 0})->AddComponent<ui::Text>()->SetText("World");
  GameObject::Create("Free")->AddComponent<ui::Text>()->SetText("12");

  auto* ui = ui::UiSystem::Current();
  // The batch and the hit live outside the lambda, so storage they have grown is kept from one
  // frame to the next.
  Renderer2D batch;
  ui::UiRaycastHit hit;
  auto frame = [&](int i) {
    // A drag across the touch area every few frames, hit tests every frame.
    int f = Time::frameCount();
    // Events are scheduled for f + 1, the frame the coming Step runs. The path stays left of the
    // scroll view (x 120..420) and below the panel, so it crosses only the touch area.
    if (i % 4 == 0) ScriptedPointer().Press({60, 60}, f + 1);
    if (i % 4 == 1) ScriptedPointer().MoveTo({60, 120}, f + 1);
    if (i % 4 == 2) ScriptedPointer().Release({60, 120}, f + 1);
    Step();
    ui->DrawCamera(*camera, batch);
    ui->DrawOverlay(batch);
    // At half scale this is the panel's centre, between the buttons; (20, 20) below reaches only
    // the touch area.
    ui->Raycast({270, 580}, hit);
    ui->Raycast({20, 20}, hit);
  };
  for (int i = 0; i < 16; ++i) frame(i);  // warm-up: labels drawn, buffers grown
  gCounting = true;
  void* volatile seen = ::operator new(16);  // the counter itself works
  ::operator delete(seen);
  gCounting = false;
  // Stops the test if the counter is dead, since the zero expected later would then prove nothing.
  ASSERT_EQ(gAllocations.load(), 1);
  ui->renderer().ResetStats();
  gAllocations = 0;
  gCounting = true;
  for (int i = 0; i < 64; ++i) frame(i);
  // Counting ends before the checks, so allocations made by the test framework stay out of the
  // total.
  gCounting = false;
  EXPECT_EQ(gAllocations.load(), 0);
  EXPECT_GT(ui->renderer().quadCount(), 64 * 20);  // it did draw
  // Warm-up events are included: 80 frames hold 20 gestures, so this needs more than two events
  // per gesture on average.
  EXPECT_GT(touch->GetComponent<PointerProbe>()->events.size(), 40u);  // and route
}

}  // namespace
}  // namespace ui_test
