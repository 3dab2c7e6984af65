// Analytics: the analytics service's named events, sent at once.
// NOTE: desktop stand-in for the analytics SDK: it keeps every event sent so
// far (tests read them) and delivers nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Analytics {
 public:
  struct Event {
    std::string name;
    std::string parameter;  ///< empty when the event has none
    int64_t value = 0;
  };

  Analytics() = delete;

  static void LogEvent(std::string_view name);
  /// An event with one integer parameter.
  static void LogEvent(std::string_view name, std::string_view parameter, int64_t value);

  static const std::vector<Event>& SentEvents() { return events; }
  static void ClearSentEvents() { events.clear(); }

 private:
  static inline std::vector<Event> events;
};
