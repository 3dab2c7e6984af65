/*
 * Records component callbacks as "label:callback" strings in one list shared by the whole test
 * program, and registers the component types that write to it. The list outlives each test, so it
 * needs clearing between tests. The field and method names given in Reflect are the ones scene
 * files and lookups by name use, so renaming one there breaks the JSON in the tests.
 */
#include "tests/engine/core/test_components.h"

#include "engine/core/field_codec.h"

namespace core_test {

std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

void ClearEvents() { Events().clear(); }

std::vector<std::string> EventsOf(const std::string& label) {
  std::vector<std::string> out;
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // colon keeps label "one" from also matching "one2:Start"; "one:Start" gives "Start".
  for (const auto& e : Events())
    if (e.rfind(label + ":", 0) == 0) out.push_back(e.substr(label.size() + 1));
  return out;
}

void Recorder::Reflect(engine::TypeBuilder<Recorder>& t) {
  t.Field("label", &Recorder::label)
      .Field("target", &Recorder::target)
      .Field("peer", &Recorder::peer)
      .Field("targets", &Recorder::targets)
      .Field("number", &Recorder::number)
      .Field("speed", &Recorder::speed)
      .Field("offset", &Recorder::offset)
      .Field("tint", &Recorder::tint)
      .Field("flag", &Recorder::flag)
      .Method("Ping", &Recorder::Ping)
      .Method("Pong", &Recorder::Pong)
      .Method("Take", &Recorder::Take)
      .Method("Aim", &Recorder::Aim);
}

void EarlyRecorder::Reflect(engine::TypeBuilder<EarlyRecorder>& t) { t.Base<Recorder>().ExecutionOrder(-100); }
void LateRecorder::Reflect(engine::TypeBuilder<LateRecorder>& t) { t.Base<Recorder>().ExecutionOrder(50); }

void RegisterTestTypes() {
  engine::TypeRegistry::Register<Recorder>();
  engine::TypeRegistry::Register<EarlyRecorder>();
  engine::TypeRegistry::Register<LateRecorder>();
  engine::TypeRegistry::Register<Quiet>();
}

}  // namespace core_test
