// Lights and the light list; see light.h.
#include "engine/render/light.h"

#include <algorithm>

#include "engine/core/field_codec.h"

namespace engine {

namespace {
// Keeps the enabled lights in one process-wide list and picks the brightest from it. OnEnable
// appends a light unless it is already listed; OnDisable and the destructor both remove it, which
// is harmless when repeated, so no destroyed light stays in the list.
const char* const kLightTypeNames[] = {"Directional"};
std::vector<Light*>& List() {
  static std::vector<Light*> lights;
  return lights;
}
}  // namespace

template <>
struct EnumNames<LightType> {
  static constexpr const char* const* names = kLightTypeNames;
  static constexpr int count = 1;
};

void Light::Reflect(TypeBuilder<Light>& t) {
  t.Field("type", &Light::type).Field("color", &Light::color).Field("intensity", &Light::intensity);
}

Light* Light::mainLight() {
  Light* best = nullptr;
  float bestLevel = -1.0f;
  for (Light* l : List()) {
    // White at intensity 0.5 scores 0.5 and beats a (0.4, 0.2, 0.1) light at 1. Starting from -1
    // lets a black light win when it is alone, and the strict comparison keeps the earlier light
    // on ties.
    float level = l->intensity * std::max({l->color.r, l->color.g, l->color.b});
    if (level > bestLevel) {
      best = l;
      bestLevel = level;
    }
  }
  return best;
}

const std::vector<Light*>& Light::allLights() { return List(); }

void Light::OnEnable() {
  auto& list = List();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Light::OnDisable() { Unlist(); }
Light::~Light() { Unlist(); }

void Light::Unlist() {
  auto& list = List();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace engine
