// Scene-authored event bindings; see persistent_call.h.
#include "engine/ui/persistent_call.h"

#include "engine/core/field_codec.h"
#include "engine/core/log.h"

namespace engine {

// Turns scene data into event bindings and runs them. Load picks the argument's type from the JSON
// value, and Invoke later resolves the target, the class and the method by name on every call, so
// nothing found is kept between events.
bool FieldCodec<ui::CallArgument>::Load(const nlohmann::json& v, ui::CallArgument& out, LoadContext& ctx) {
  // Cleared first, so null or a value of the wrong kind leaves no earlier argument behind.
  out = {};
  if (v.is_null()) return true;
  if (v.is_boolean()) out.value = v.get<bool>();
  else if (v.is_number_integer()) out.value = v.get<int>();
  else if (v.is_number()) out.value = v.get<float>();
  else if (v.is_string()) out.value = v.get<std::string>();
  else if (v.is_object() && v.size() == 1 && v.contains("object")) {
    Ref<GameObject> object;
    bool ok = FieldCodec<Ref<GameObject>>::Load(v["object"], object, ctx);
    out.value = object;
    return ok;
  } else {
    ctx.Error("expected a bool, a number, a string or {\"object\": id}");
    return false;
  }
  return true;
}

}  // namespace engine

namespace engine::ui {

void PersistentCall::Reflect(TypeBuilder<PersistentCall>& t) {
  t.Field("target", &PersistentCall::target);
  t.Field("component", &PersistentCall::component);
  t.Field("method", &PersistentCall::method);
  t.Field("argument", &PersistentCall::argument);
  t.Field("dynamic", &PersistentCall::dynamic);
}

bool PersistentCall::Invoke(const MethodArg& eventValue) const {
  GameObject* go = target.Get();
  if (!go) {
    Log::Warning("UI event: the target object of \"" + method + "\" is missing or destroyed");
    return false;
  }
  const TypeInfo* wanted = nullptr;
  // An empty name leaves wanted null, and the loop below then considers components of any class.
  if (!component.empty() && !(wanted = TypeRegistry::Find(component))) {
    Log::Warning("UI event: unknown class \"" + component + "\" for \"" + method + "\" on " + go->name());
    return false;
  }
  const MethodArg& arg = dynamic ? eventValue : argument.value;
  for (const auto& c : go->components()) {
    if (!c->IsAlive() || (wanted && !c->GetType().IsA(*wanted))) continue;
    // A component without the method does not end the search. The first one that has it is called,
    // and no others after it.
    if (const MethodInfo* m = c->GetType().FindMethod(method)) {
      m->call(c.get(), arg);
      return true;
    }
  }
  Log::Warning("UI event: no component" + (component.empty() ? std::string() : " " + component) + " of " + go->name() +
               " has a method \"" + method + "\"");
  return false;
}

bool LoadPersistentCalls(const nlohmann::json& value, std::vector<PersistentCall>& out, LoadContext& ctx) {
  return FieldCodec<std::vector<PersistentCall>>::Load(value, out, ctx);
}

void VisitPersistentCallRefs(std::vector<PersistentCall>& calls, const RefVisitor& visit) {
  FieldCodec<std::vector<PersistentCall>>::VisitRefs(calls, visit);
}

}  // namespace engine::ui
