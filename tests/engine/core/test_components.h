// Small components that record their callbacks, shared by the core tests.
#pragma once

#include <string>
#include <vector>

#include "engine/core/core.h"

namespace core_test {

/// Every recorded callback, in order, as "<label>:<Callback>".
std::vector<std::string>& Events();
void ClearEvents();
/// Events that start with `label`.
std::vector<std::string> EventsOf(const std::string& label);

class Recorder : public engine::Component {
  ENGINE_OBJECT(Recorder)

 public:
  static void Reflect(engine::TypeBuilder<Recorder>& t);

  std::string label = "r";
  engine::Ref<engine::GameObject> target;
  engine::Ref<Recorder> peer;
  std::vector<engine::Ref<engine::GameObject>> targets;
  int number = 0;
  float speed = 0.0f;
  engine::Vector3 offset;
  engine::Color tint = engine::Color::White();
  bool flag = false;
  int calls = 0;
  int lastArg = 0;

  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void OnDisable() override { Record("OnDisable"); }
  void Start() override { Record("Start"); }
  void Update() override { Record("Update"); }
  void LateUpdate() override { Record("LateUpdate"); }
  void FixedUpdate() override { Record("FixedUpdate"); }
  void OnDestroy() override { Record("OnDestroy"); }

  void Ping() { ++calls; Record("Ping"); }
  void Pong() { ++calls; Record("Pong"); }
  void Take(int v) { lastArg = v; Record("Take" + std::to_string(v)); }
  void Aim(engine::GameObject* o) { target = engine::Ref<engine::GameObject>(o); }
  void Record(const std::string& what) { Events().push_back(label + ":" + what); }
};

/// Same callbacks, another class with its own execution order.
class EarlyRecorder : public Recorder {
  ENGINE_OBJECT(EarlyRecorder)

 public:
  static void Reflect(engine::TypeBuilder<EarlyRecorder>& t);
};

class LateRecorder : public Recorder {
  ENGINE_OBJECT(LateRecorder)

 public:
  static void Reflect(engine::TypeBuilder<LateRecorder>& t);
};

/// A component with no frame callbacks at all.
class Quiet : public engine::Component {
  ENGINE_OBJECT(Quiet)
};

void RegisterTestTypes();

}  // namespace core_test
