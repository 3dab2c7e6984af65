// TimeUtils: local calendar time converted as if it were UTC.
#include "game/core/animation/time_utils.h"

#include <chrono>
#include <ctime>

double TimeUtils::GetCurrentUnixTimestamp() {
  using namespace std::chrono;
  const system_clock::time_point now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // timegm reads the local calendar fields as universal time.
  const std::time_t localAsUtc = timegm(&local);
  const double fraction = duration<double>(now - system_clock::from_time_t(seconds)).count();
  return static_cast<double>(localAsUtc) + fraction;
}
