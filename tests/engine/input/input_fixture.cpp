// Input test fixture and the recording component.
#include "tests/engine/input/input_fixture.h"

#include <cstdio>

using namespace engine;

namespace input_test {

std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

void PointerRecorder::Note(const std::string& what) { Calls().push_back(gameObject()->name() + ":" + what); }

void PointerRecorder::OnMouseDown() {
  Note("MouseDown");
  // The note is taken first, so the callback is on record before the object goes inactive.
  if (deactivateOnMouseDown) gameObject()->SetActive(false);
}
void PointerRecorder::OnMouseUp() { Note("MouseUp"); }
void PointerRecorder::OnPointerDown(const PointerEventData& e) {
  lastEvent = e;
  Note("PointerDown");
}
void PointerRecorder::OnPointerUp(const PointerEventData& e) {
  lastEvent = e;
  Note("PointerUp");
}
void PointerRecorder::OnPointerClick(const PointerEventData& e) {
  lastEvent = e;
  Note("Click");
}
void PointerRecorder::OnDrag(const PointerEventData& e) {
  lastEvent = e;
  char buf[64];
  // %g drops trailing zeros, so a move of (0, -560) is noted as "Drag(0,-560)", the form the tests
  // compare with.
  std::snprintf(buf, sizeof buf, "Drag(%g,%g)", e.delta.x, e.delta.y);
  Note(buf);
}

void InputTest::SetUp() {
  // The base set-up must run first, because the installs and the objects below need a running
  // engine.
  EngineTest::SetUp();
  Screen::ResetResolution();
  InstallPhysics(engine());
  InstallInput(engine());
  // The list is static and outlives each test, so entries from the test before must go.
  Calls().clear();
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({0.0f, 0.0f, -10.0f});
  camera_ = cam->AddComponent<Camera>();
}

void InputTest::TearDown() {
  // A test's router is a local that is already destroyed here, so the pointer is dropped before
  // the engine shuts down.
  Input::SetUiRouter(nullptr);
  EngineTest::TearDown();
}

GameObject* InputTest::MakeBox(const std::string& name, Vector3 position, int layer, bool trigger) {
  GameObject* box = GameObject::Create(name);
  box->transform().SetPosition(position);
  box->SetLayer(layer);
  auto* collider = box->AddComponent<BoxCollider>();
  // Size 2 puts the faces 1 unit from the centre, so a box at z = 0 has its front face at z = -1.
  collider->size = {2.0f, 2.0f, 2.0f};
  collider->isTrigger = trigger;
  box->AddComponent<PointerRecorder>();
  return box;
}

}  // namespace input_test
