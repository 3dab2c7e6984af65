// Fixture for the input tests: physics and input installed, a 540 x 960
// screen, a main camera at (0, 0, -10) looking along +z (so the world point
// (0, 0, 0) is the screen centre (270, 480), and 1 unit is about 83 pixels
// there), and a component that records every pointer callback it gets.
#pragma once

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "tests/support/engine_fixture.h"

namespace input_test {

/// Every pointer callback, as "<object>:<callback>" (drags with their delta).
std::vector<std::string>& Calls();

class PointerRecorder : public engine::Component {
  ENGINE_OBJECT(PointerRecorder)

 public:
  /// Deactivates its object in OnMouseDown (to test what the router does next).
  bool deactivateOnMouseDown = false;
  engine::PointerEventData lastEvent;

  void OnMouseDown() override;
  void OnMouseUp() override;
  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;
  void OnPointerClick(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;

 private:
  void Note(const std::string& what);
};

class InputTest : public testing_support::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// A box collider of size 2 at `position`, on `layer`, with a recorder.
  engine::GameObject* MakeBox(const std::string& name, engine::Vector3 position, int layer = 0, bool trigger = false);

  engine::Camera* camera_ = nullptr;
};

}  // namespace input_test
