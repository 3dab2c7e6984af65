// Fixture for the physics tests: an engine with physics installed on an
// empty private asset folder (every layer interacts), an event log shared by
// all objects, and helpers that build boxes, cars and triggers.
#pragma once

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "tests/support/engine_fixture.h"

namespace physics_test {

inline constexpr int kCarLayer = 8;
inline constexpr int kObstacleLayer = 9;
inline constexpr int kButtonLayer = 10;
inline constexpr int kPropLayer = 13;
inline constexpr int kExplosiveLayer = 15;

/// Every physics callback of every EventLog, in order: "<object>:Contact:<other>" or
/// "<object>:Trigger:<other>".
std::vector<std::string>& Events();

/// Records the object's physics callbacks; optional hooks run inside them.
class EventLog : public engine::Component {
  ENGINE_OBJECT(EventLog)

 public:
  std::vector<engine::Collision> contacts;  ///< copies (pointers valid only in the call)
  std::function<void(const engine::Collision&)> onContact;
  std::function<void(engine::Collider&)> onTrigger;

  void OnCollisionEnter(const engine::Collision& c) override;
  void OnTriggerEnter(engine::Collider& other) override;
};

class PhysicsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    assets_ = std::make_unique<testing_support::TempDir>();
    engine::AssetDatabase::SetRoot(assets_->path());
    engine::InstallPhysics(engine());
    Events().clear();
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::AssetDatabase::SetRoot(CARPARK_ASSET_DIR);
    assets_.reset();
    Events().clear();
  }

  /// Writes <name>.json into the private asset folder.
  void WriteAsset(const std::string& name, const std::string& json) {
    auto path = assets_->path() / (name + ".json");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << json;
  }

  /// One frame of exactly one fixed step (and its detection).
  void FixedStep(int count = 1) { Step(count, engine::Time::fixedDeltaTime()); }

  /// A static box with an EventLog, at `position` (its centre).
  engine::GameObject* Box(const std::string& name, engine::Vector3 position, engine::Vector3 size = {1, 1, 1},
                          int layer = 0, bool trigger = false) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->SetLayer(layer);
    o->transform().SetPosition(position);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    o->AddComponent<EventLog>();
    return o;
  }
  /// A car: a box of one cell by two along its length, with a Rigidbody, on layer 8.
  engine::GameObject* Car(const std::string& name, engine::Vector3 position, float yaw = 0.0f,
                          engine::Vector3 size = {1, 1, 2}) {
    engine::GameObject* o = Box(name, position, size, kCarLayer);
    o->transform().SetEulerAngles({0, yaw, 0});
    o->AddComponent<engine::Rigidbody>()->isKinematic = true;
    return o;
  }
  engine::GameObject* Trigger(const std::string& name, engine::Vector3 position, engine::Vector3 size) {
    return Box(name, position, size, 0, true);
  }

  static EventLog* LogOf(engine::GameObject* o) { return o->GetComponent<EventLog>(); }
  /// The events of object `name` (without the name).
  static std::vector<std::string> EventsOf(const std::string& name) {
    std::vector<std::string> out;
    for (const auto& e : Events())
      if (e.rfind(name + ":", 0) == 0) out.push_back(e.substr(name.size() + 1));
    return out;
  }

  std::unique_ptr<testing_support::TempDir> assets_;
};

}  // namespace physics_test
