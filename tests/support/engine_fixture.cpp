// Test fixture implementation.
#include "tests/support/engine_fixture.h"

#include <atomic>
#include <unistd.h>

namespace testing_support {

// The process id keeps test processes running side by side apart, the atomic counter folders
// within one process. Removing first clears what an earlier process with the same id left.
TempDir::TempDir() {
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("carpark-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // The error_code overload reports a failed removal without throwing; an exception leaving a
  // destructor would end the test program.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void EngineTest::SetUp() {
  data_ = std::make_unique<TempDir>();
  log_ = std::make_unique<engine::LogCapture>(false);
  engine::Application::SetPersistentDataPath(data_->path());
  engine::AssetDatabase::SetRoot(CARPARK_ASSET_DIR);
  engine::PlayerPrefs::Reload();
  engine::EngineConfig config;
  config.manualClock = true;
  engine_ = std::make_unique<engine::Engine>(config);
}

void EngineTest::TearDown() {
  // The engine goes first, while its log and data folder still exist.
  engine_.reset();
  engine::AssetDatabase::UnloadAll();
  engine::PlayerPrefs::Reload();
  log_.reset();
  data_.reset();
}

void EngineTest::Restart() {
  // data_ and log_ stay, so saved files and errors logged before the restart remain visible.
  engine_.reset();
  engine::AssetDatabase::UnloadAll();
  engine::PlayerPrefs::Reload();
  engine::EngineConfig config;
  config.manualClock = true;
  engine_ = std::make_unique<engine::Engine>(config);
}

}  // namespace testing_support
