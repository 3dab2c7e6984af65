// Shared set-up of the UI tests: an engine with input and the UI module, a
// 540 x 960 screen, helpers that build canvases and elements in code, and
// small components that record what the UI does to them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "tests/support/engine_fixture.h"

namespace ui_test {

/// Records the pointer callbacks it gets, in order ("down", "up", "click", "drag").
class PointerProbe : public engine::Component {
  ENGINE_OBJECT(PointerProbe)

 public:
  std::vector<std::string> events;
  /// pointerPress / pointerEnter seen at the last release (names, "" for none).
  std::string pressAtUp, enterAtUp;

  void OnPointerDown(const engine::PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(const engine::PointerEventData& e) override;
  void OnPointerClick(const engine::PointerEventData&) override { events.push_back("click"); }
  void OnDrag(const engine::PointerEventData&) override { events.push_back("drag"); }
  std::string Joined() const;

  static void Reflect(engine::TypeBuilder<PointerProbe>& t);
};

/// Methods for bindings to call by name; each call is recorded as text.
class ClickTarget : public engine::Component {
  ENGINE_OBJECT(ClickTarget)

 public:
  std::vector<std::string> calls;

  void Click() { calls.push_back("Click"); }
  void TakeInt(int v) { calls.push_back("TakeInt " + std::to_string(v)); }
  void TakeFloat(float v) { calls.push_back("TakeFloat " + std::to_string(v)); }
  void TakeBool(bool v) { calls.push_back(std::string("TakeBool ") + (v ? "true" : "false")); }
  void TakeString(std::string v) { calls.push_back("TakeString " + v); }
  void TakeObject(engine::GameObject* o) { calls.push_back("TakeObject " + (o ? o->name() : std::string("null"))); }

  static void Reflect(engine::TypeBuilder<ClickTarget>& t);
};

/// Another class with a method of the same name, to check "component" in bindings.
class OtherTarget : public engine::Component {
  ENGINE_OBJECT(OtherTarget)

 public:
  int clicks = 0;
  void Click() { ++clicks; }
  static void Reflect(engine::TypeBuilder<OtherTarget>& t);
};

class UiTest : public testing_support::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// A root screen canvas scaled from `reference` (match 0 fits the width, 1 the height).
  engine::GameObject* MakeScreenCanvas(const std::string& name, engine::Vector2 reference = {540, 960},
                                       float match = 0.0f, int sortingOrder = 0);
  /// An element under `parent` with the given rect values.
  engine::GameObject* MakeRect(const std::string& name, engine::GameObject* parent, engine::Vector2 anchorMin,
                               engine::Vector2 anchorMax, engine::Vector2 anchoredPosition,
                               engine::Vector2 sizeDelta, engine::Vector2 pivot = {0.5f, 0.5f});
  /// A centred element of `size` with an Image (a raycast target).
  engine::GameObject* MakeImage(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                                engine::Vector2 size);
  /// The element's rect in world space (screen pixels on a screen canvas): x, y, width, height.
  static engine::Rect WorldRect(engine::GameObject* element);
  /// Sets the screen size and runs a frame so canvases fit.
  void Resize(int width, int height);
  /// Clicks at a screen point and runs the frames that deliver it.
  void ClickAt(engine::Vector2 p);
  /// Press at `from`, move to `to`, release there, one frame each.
  void DragFromTo(engine::Vector2 from, engine::Vector2 to);
};

}  // namespace ui_test
