// PersistentCall: one scene-authored binding of a UI event (a button's click,
// a toggle's or scrollbar's change) to a method by name on a component of a
// target object, with an optional fixed argument or the event's own value:
//   {"target": "env", "component": "EnvironmentController", "method": "GetX3Click"}
//   {"target": "ui", "method": "SetLevel", "argument": 3}
//   {"target": "touch", "method": "Next3X", "argument": {"object": "x3"}}
//   {"target": "map", "method": "OnScroll", "dynamic": true}
// Without "component" the first component of the target that has the method
// is called. Methods are those registered with TypeBuilder::Method. A missing
// target, class or method logs one warning per call and calls nothing.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/type_info.h"

namespace engine::ui {

/// The fixed argument of a binding: none, a bool, an int, a float, a string, or a
/// scene object ({"object": "<id>"}, an id in the same file, remapped in copies).
struct CallArgument {
  MethodArg value;
};

struct PersistentCall {
  ENGINE_STRUCT(PersistentCall)

  Ref<GameObject> target;
  /// Class name of the component to call; empty: the first one with the method.
  std::string component;
  std::string method;
  CallArgument argument;
  /// Pass the event's value (a float, bool, int or string) instead of `argument`.
  bool dynamic = false;

  /// Calls the method; false (with one warning) when it cannot be found.
  bool Invoke(const MethodArg& eventValue) const;

  static void Reflect(TypeBuilder<PersistentCall>& t);
};

/// Data-file helpers for event fields (the codec of UiEvent forwards to these).
bool LoadPersistentCalls(const nlohmann::json& value, std::vector<PersistentCall>& out, LoadContext& ctx);
void VisitPersistentCallRefs(std::vector<PersistentCall>& calls, const RefVisitor& visit);

}  // namespace engine::ui

namespace engine {

template <>
struct FieldCodec<ui::CallArgument> {
  static constexpr bool kHoldsRefs = true;
  static bool Load(const nlohmann::json& v, ui::CallArgument& out, LoadContext& ctx);
  static void VisitRefs(ui::CallArgument& value, const RefVisitor& visit) {
    if (auto* ref = std::get_if<Ref<GameObject>>(&value.value)) visit(ref->RawId());
  }
};

}  // namespace engine
