// Test fixture: a fresh engine with a manual clock, a private data folder,
// the shipped asset folder, and the log captured (not echoed).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/core.h"

namespace testing_support {

/// A temporary folder removed at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Runs `frames` frames of `dt` seconds (default: one 60 Hz frame).
  void Step(int frames = 1, float dt = 1.0f / 60.0f) { engine_->StepFrames(frames, dt); }
  /// Tears the engine down and starts a new one on the same data folder (an app restart).
  void Restart();

  engine::Engine& engine() { return *engine_; }
  engine::LogCapture& log() { return *log_; }
  const std::filesystem::path& dataDir() const { return data_->path(); }

 private:
  std::unique_ptr<TempDir> data_;
  std::unique_ptr<engine::LogCapture> log_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
