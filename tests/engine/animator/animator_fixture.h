// Fixture for the animator tests: an engine with the animator installed, a
// private asset folder for clip and controller files, and a component whose
// methods animation events call.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animator/animator.h"
#include "tests/support/engine_fixture.h"

namespace animator_test {

/// Records the animation events it receives, in order.
class EventProbe : public engine::Component {
  ENGINE_OBJECT(EventProbe)

 public:
  static void Reflect(engine::TypeBuilder<EventProbe>& t);

  void Hit();
  void Mark(std::string text);
  void Count(int n);

  std::vector<std::string> calls;
  /// Runs after each recorded call with what was recorded.
  std::function<void(const std::string&)> hook;
};

class AnimatorTest : public testing_support::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Writes <name>.json into the private asset folder.
  void WriteAsset(const std::string& name, const std::string& json);
  template <class T>
  T* LoadAsset(const std::string& name) {
    return engine::AssetDatabase::Load<T>(name);
  }

  /// A clip built in code: `length` seconds, local scale x from 0 to 1 over the clip.
  engine::AnimationClip* MakeScaleClip(const std::string& name, float length);
  /// An object named `name` with an animator playing `controller` (and an EventProbe).
  engine::Animator* MakeAnimated(const std::string& name, engine::AnimatorController* controller,
                                 engine::GameObject** object = nullptr);
  EventProbe* ProbeOf(engine::Animator* a) { return a->GetComponent<EventProbe>(); }

  std::unique_ptr<testing_support::TempDir> assets_;
};

}  // namespace animator_test
