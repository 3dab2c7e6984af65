// TimeUtils: wall-clock time for timers that must survive the game's own
// clock (the interstitial gate of the ads facade).
#pragma once

class TimeUtils {
 public:
  TimeUtils() = delete;

  /// Seconds from 1970-01-01 00:00 to the device's LOCAL date and time read as
  /// if it were universal time (so a UTC+1 device is 3600 s ahead of the
  /// true Unix time), with the fraction of the current second.
  /// WARNING: it jumps when the zone or daylight-saving time changes.
  static double GetCurrentUnixTimestamp();
};
