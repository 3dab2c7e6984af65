// SceneManager: replaces the current scene with one loaded from a scene file
// ("scenes/<name>.json"). Objects kept across loads survive. Loads requested
// during a frame happen at its end, after deferred destruction; an
// asynchronous load finishes at the end of a later frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// Progress of an asynchronous scene load.
struct AsyncOperation {
  bool isDone = false;
  float progress = 0.0f;
};

class SceneManager {
 public:
  /// Loads `name` at the end of the current frame.
  static void LoadScene(std::string_view name);
  /// Loads `name` at the end of the next frame; the operation reports when done.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  /// Loads now (start-up and tests); false when the file is missing or malformed,
  /// in which case the current scene stays.
  static bool LoadSceneNow(std::string_view name);
  /// The name of the scene last loaded ("" before any).
  static const std::string& ActiveSceneName();

  /// Engine hook: runs a load that is due (end of frame).
  static void ProcessPending(int frame);
  static void Reset();
};

}  // namespace engine
