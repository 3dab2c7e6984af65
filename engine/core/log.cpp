// Logger back end; see log.h.
#include "engine/core/log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

// Keeps one process-wide list of sinks and a stderr switch, and passes each written line first to
// stderr, if the switch is on, and then to the sinks in the order they were added. LogCapture is
// built on the same calls: its constructor saves the switch and adds a sink that copies lines into
// its own vector, and its destructor undoes both.
struct LogState {
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
  bool echo = true;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "log";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
  // Sinks run while the live vector is being walked, so a sink must not add or remove sinks.
  for (auto& [id, sink] : s.sinks) sink(level, message);
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  s.sinks.emplace_back(s.nextId, std::move(sink));
  return s.nextId++;
}

void Log::RemoveSink(int id) {
  auto& sinks = State().sinks;
  std::erase_if(sinks, [id](const auto& p) { return p.first == id; });
}

void Log::SetEchoToStderr(bool on) { State().echo = on; }

LogCapture::LogCapture(bool echo) {
  // Must be read before the switch changes. Nested captures restore it correctly when they end in
  // reverse order.
  previousEcho_ = State().echo;
  Log::SetEchoToStderr(echo);
  // The sink holds this object's address, which is why a capture cannot be copied.
  id_ = Log::AddSink([this](LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
}

LogCapture::~LogCapture() {
  Log::RemoveSink(id_);
  Log::SetEchoToStderr(previousEcho_);
}

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (const auto& l : lines_) n += l.text == text ? 1 : 0;
  return n;
}

int LogCapture::CountContaining(LogLevel level, std::string_view fragment) const {
  int n = 0;
  for (const auto& l : lines_) n += (l.level == level && l.text.find(fragment) != std::string::npos) ? 1 : 0;
  return n;
}

}  // namespace engine
