// UI test fixture; see ui_fixture.h.
#include "tests/engine/ui/ui_fixture.h"

#include <algorithm>
#include <cfloat>

#include "engine/core/field_codec.h"
#include "engine/render/screen.h"

namespace ui_test {

using namespace engine;

// Prepares an engine with input and interface installed on a 540 x 960 screen, and gives tests
// builders for canvases and elements plus scripted pointer gestures. The gesture helpers queue
// their input and then step frames, so results can be checked as soon as they return. Small
// components on the receiving side record events or expose methods by name for bindings to call.
void PointerProbe::Reflect(TypeBuilder<PointerProbe>&) {}

// Notes the names while the event is being delivered; a null pointer is recorded as an empty
// string.
void PointerProbe::OnPointerUp(const PointerEventData& e) {
  events.push_back("up");
  pressAtUp = e.pointerPress ? e.pointerPress->name() : "";
  enterAtUp = e.pointerEnter ? e.pointerEnter->name() : "";
}

std::string PointerProbe::Joined() const {
  std::string s;
  for (const auto& e : events) s += (s.empty() ? "" : ",") + e;
  return s;
}

void ClickTarget::Reflect(TypeBuilder<ClickTarget>& t) {
  t.Method("Click", &ClickTarget::Click);
  t.Method("TakeInt", &ClickTarget::TakeInt);
  t.Method("TakeFloat", &ClickTarget::TakeFloat);
  t.Method("TakeBool", &ClickTarget::TakeBool);
  t.Method("TakeString", &ClickTarget::TakeString);
  t.Method("TakeObject", &ClickTarget::TakeObject);
}

// Shares the name "Click" with ClickTarget, so the method name alone does not tell the two types
// apart.
void OtherTarget::Reflect(TypeBuilder<OtherTarget>& t) { t.Method("Click", &OtherTarget::Click); }

void UiTest::SetUp() {
  EngineTest::SetUp();
  Screen::SetResolution(540, 960);
  InstallInput(engine());
  InstallUI(engine());
  TypeRegistry::Register<PointerProbe>();
  TypeRegistry::Register<ClickTarget>();
  TypeRegistry::Register<OtherTarget>();
}

// The engine goes down while the test resolution still holds; the reset then keeps 540 x 960 from
// leaking into later tests in the process.
void UiTest::TearDown() {
  EngineTest::TearDown();
  Screen::ResetResolution();
}

GameObject* UiTest::MakeScreenCanvas(const std::string& name, Vector2 reference, float match, int sortingOrder) {
  GameObject* go = GameObject::Create(name);
  auto* scaler = go->AddComponent<ui::CanvasScaler>();
  scaler->uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = reference;
  scaler->matchWidthOrHeight = match;
  auto* canvas = go->AddComponent<ui::Canvas>();
  canvas->SetSortingOrder(sortingOrder);
  // Refit comes after all the settings, so elements can be measured before the first Step.
  canvas->Refit();
  return go;
}

GameObject* UiTest::MakeRect(const std::string& name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                             Vector2 anchoredPosition, Vector2 sizeDelta, Vector2 pivot) {
  GameObject* go = GameObject::Create(name);
  // Passing false keeps the local values instead of preserving the world placement. A null parent
  // leaves the object at the root.
  if (parent) go->transform().SetParent(&parent->transform(), false);
  auto* rt = go->AddComponent<ui::RectTransform>();
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetPivot(pivot);
  // With equal anchors this is the size itself; with anchors {0,0} and {1,1} it is added to the
  // parent's size, so {0,0} fills the parent.
  rt->SetSizeDelta(sizeDelta);
  rt->SetAnchoredPosition(anchoredPosition);
  return go;
}

GameObject* UiTest::MakeImage(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
  GameObject* go = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  go->AddComponent<ui::Image>();
  return go;
}

// Bounds all four corners, so their order does not matter and a rotated element gives its
// enclosing box. The element must have a RectTransform.
Rect UiTest::WorldRect(GameObject* element) {
  Vector3 c[4];
  element->GetComponent<ui::RectTransform>()->GetWorldCorners(c);
  // The maxima start at -FLT_MAX because FLT_MIN is a tiny positive number and would be wrong for
  // negative coordinates.
  float x0 = FLT_MAX, y0 = FLT_MAX, x1 = -FLT_MAX, y1 = -FLT_MAX;
  for (const Vector3& p : c) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void UiTest::Resize(int width, int height) {
  Screen::SetResolution(width, height);
  Step();
}

void UiTest::ClickAt(Vector2 p) {
  ScriptedPointer().Click(p);
  Step(2);
}

// Counts from the current frame, so it works mid-test: at frame 10 the press falls on 11, the
// whole move on 12 and the release on 13, with one more frame to settle.
void UiTest::DragFromTo(Vector2 from, Vector2 to) {
  int f = Time::frameCount();
  ScriptedPointer().Press(from, f + 1).MoveTo(to, f + 2).Release(to, f + 3);
  Step(4);
}

}  // namespace ui_test
