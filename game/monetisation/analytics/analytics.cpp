// Analytics: the desktop stand-in's record of events.
#include "game/monetisation/analytics/analytics.h"

void Analytics::LogEvent(std::string_view name) { events.push_back({std::string(name), {}, 0}); }

void Analytics::LogEvent(std::string_view name, std::string_view parameter, int64_t value) {
  events.push_back({std::string(name), std::string(parameter), value});
}
