// Vibration: the phone's vibrator. This build runs on desktops, which have
// none: every call is recorded (for tests and for a developer to see what
// the game asked for) and does nothing else. A call the phone's vibrator
// would refuse (a negative length, a repeat index outside the pattern) is
// logged and neither recorded nor passed on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// One recorded call to Vibration.
struct VibrationCall {
  enum class Kind { Default, Milliseconds, Pattern, Cancel };
  Kind kind = Kind::Default;
  int64_t milliseconds = 0;      ///< Default and Milliseconds: the length asked for
  std::vector<int64_t> pattern;  ///< Pattern: off/on lengths in milliseconds
  int repeat = -1;               ///< Pattern: index to repeat from, -1 for once
};

class Vibration {
 public:
  /// The length of the platform's default buzz.
  static constexpr int64_t kDefaultMilliseconds = 400;
  /// Older calls are dropped past this many records.
  static constexpr size_t kMaxRecorded = 256;

  /// The platform's default buzz.
  static void Vibrate();
  static void Vibrate(int64_t milliseconds);
  /// Alternating off and on lengths; `repeat` is the index to loop from, or -1 to play once.
  static void Vibrate(const std::vector<int64_t>& pattern, int repeat);
  static void Cancel();
  /// True on Android and iOS builds.
  static bool IsOnMobile();
  /// Whether the device has a vibrator (never on a desktop).
  static bool HasVibrator();

  /// Calls made since the last ClearRecorded, oldest first.
  static const std::vector<VibrationCall>& Recorded();
  static void ClearRecorded();
};

}  // namespace engine
