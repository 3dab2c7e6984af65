// Fixture for the localisation tests: an engine with the module installed
// and a private asset folder holding small string tables.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/localisation/localisation.h"
#include "tests/support/engine_fixture.h"

namespace localisation_test {

class LocalisationTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::InstallLocalisation(engine());
    assets_ = std::make_unique<testing_support::TempDir>();
    engine::AssetDatabase::SetRoot(assets_->path());
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::AssetDatabase::SetRoot(CARPARK_ASSET_DIR);
    assets_.reset();
  }
  /// Writes <name>.json into the private asset folder.
  void WriteAsset(const std::string& name, const std::string& json) {
    auto path = assets_->path() / (name + ".json");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << json;
  }
  /// Writes locales/<code>.json with one table "Menu".
  void WriteTables(const std::string& code, const std::string& entries) {
    WriteAsset("locales/" + code,
               R"({"type": "LocaleStringTables", "locale": ")" + code + R"(", "tables": {"Menu": )" + entries + "}}");
  }

  std::unique_ptr<testing_support::TempDir> assets_;
};

}  // namespace localisation_test
