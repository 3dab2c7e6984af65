// Vibration: the desktop stand-in that records each call.
#include "engine/audio/vibration.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

// Keeps a process-wide list of vibration requests. The Vibrate overloads that take arguments check
// them first, so a refused call leaves the list as it was, and accepted ones pass through Record,
// which limits its length. Recorded returns a reference to the live list, so later calls and
// ClearRecorded change what its holder sees.
std::vector<VibrationCall>& Calls() {
  static std::vector<VibrationCall> calls;
  return calls;
}

void Record(VibrationCall call) {
  auto& calls = Calls();
  // At 256 records the oldest goes before the new one is added, so the size stays at 256 and the
  // order stays oldest first.
  if (calls.size() >= Vibration::kMaxRecorded) calls.erase(calls.begin());
  calls.push_back(std::move(call));
}

}  // namespace

void Vibration::Vibrate() { Record({VibrationCall::Kind::Default, kDefaultMilliseconds, {}, -1}); }

void Vibration::Vibrate(int64_t milliseconds) {
  if (milliseconds < 0) {
    Log::Error("Vibration: a vibration cannot last " + std::to_string(milliseconds) + " ms");
    return;
  }
  Record({VibrationCall::Kind::Milliseconds, milliseconds, {}, -1});
}

void Vibration::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
  if (std::any_of(pattern.begin(), pattern.end(), [](int64_t v) { return v < 0; })) {
    Log::Error("Vibration: a vibration pattern cannot hold negative lengths");
    return;
  }
  // The size is cast to int because in an unsigned comparison -1 would become a huge value and be
  // refused. A pattern of 4 accepts -1 to 3; an empty pattern accepts only -1.
  if (repeat < -1 || repeat >= static_cast<int>(pattern.size())) {
    Log::Error("Vibration: repeat index " + std::to_string(repeat) + " is outside the pattern of " +
               std::to_string(pattern.size()) + " (use -1 to play once)");
    return;
  }
  Record({VibrationCall::Kind::Pattern, 0, pattern, repeat});
}

void Vibration::Cancel() { Record({VibrationCall::Kind::Cancel, 0, {}, -1}); }

bool Vibration::IsOnMobile() {
#if defined(__ANDROID__) || (defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
  return true;
#else
  return false;
#endif
}

bool Vibration::HasVibrator() { return false; }

const std::vector<VibrationCall>& Vibration::Recorded() { return Calls(); }

void Vibration::ClearRecorded() { Calls().clear(); }

}  // namespace engine
