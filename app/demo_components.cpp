// Demo scene components.
#include "demo_components.h"

#include "engine/core/field_codec.h"

using namespace engine;

namespace demo {

// Gives two demo components their behaviour: one rotates every frame, the other logs from an
// endless coroutine. RegisterDemoTypes registers both types.
void DemoSpinner::Reflect(TypeBuilder<DemoSpinner>& t) { t.Field("degreesPerSecond", &DemoSpinner::degreesPerSecond); }

void DemoSpinner::Update() { transform().Rotate({0, degreesPerSecond * Time::deltaTime(), 0}); }

void DemoHeartbeat::Reflect(TypeBuilder<DemoHeartbeat>& t) { t.Field("interval", &DemoHeartbeat::interval); }

void DemoHeartbeat::Start() { StartCoroutine(Beat()); }

Routine DemoHeartbeat::Beat() {
  // Waits before logging, so beat 1 comes one interval after Start; interval is read again each
  // round.
  for (int beat = 1;; ++beat) {
    co_await WaitForSeconds(interval);
    Log::Info("Demo: beat " + std::to_string(beat) + ", frame " + std::to_string(Time::frameCount()));
  }
}

void RegisterDemoTypes() {
  TypeRegistry::Register<DemoSpinner>();
  TypeRegistry::Register<DemoHeartbeat>();
}

}  // namespace demo
