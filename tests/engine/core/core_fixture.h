// Fixture for the core tests: an engine, the recording components, and a
// private asset folder that tests write scene and template files into.
#pragma once

#include <fstream>

#include "tests/engine/core/test_components.h"
#include "tests/support/engine_fixture.h"

namespace core_test {

class CoreTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterTestTypes();
    ClearEvents();
    assets_ = std::make_unique<testing_support::TempDir>();
    engine::AssetDatabase::SetRoot(assets_->path());
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::AssetDatabase::SetRoot(CARPARK_ASSET_DIR);
    assets_.reset();
  }
  /// Writes assets/<name>.json in the private asset folder.
  void WriteAsset(const std::string& name, const std::string& json) {
    auto path = assets_->path() / (name + ".json");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << json;
  }
  /// Adds an object with a Recorder labelled `label`.
  Recorder* MakeRecorder(const std::string& label, engine::GameObject** out = nullptr) {
    engine::GameObject* o = engine::GameObject::Create(label);
    auto* r = o->AddComponent<Recorder>();
    r->label = label;
    if (out) *out = o;
    return r;
  }

  std::unique_ptr<testing_support::TempDir> assets_;
};

}  // namespace core_test
