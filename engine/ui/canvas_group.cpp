// Canvas group lookups; see canvas_group.h.
#include "engine/ui/canvas_group.h"

#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"

namespace engine::ui {
namespace {

/// Walks the enabled groups from `object` up, stopping after one that ignores its parents.
template <class F>
void ForEachGroup(const GameObject& object, F&& f) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject()->components()) {
      auto* g = dynamic_cast<const CanvasGroup*>(c.get());
      if (!g || !g->enabled() || !g->IsAlive()) continue;
      // The callback runs before the flag is tested, so a group that ignores its parents still
      // counts itself. Either condition ends the whole walk, including later components on the
      // same object.
      if (!f(*g) || g->ignoreParentGroups()) return;
    }
  }
}

}  // namespace

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
  t.Field("alpha", &CanvasGroup::alpha_);
  t.Field("interactable", &CanvasGroup::interactable_);
  t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_);
  t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
  t.Method("SetAlpha", &CanvasGroup::SetAlpha);
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool allowed = true;
  // The assignment is also the callback's result, so the first group that says false ends the
  // walk; with no groups the answer stays true.
  ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.interactable(); });
  return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts(); });
  return allowed;
}

float CanvasGroup::CombinedAlpha(const GameObject& object) {
  float a = 1.0f;
  // Each alpha is clamped before multiplying, so a 2 above cannot brighten a 0.5 below. Two nested
  // groups at 0.5 give 0.25.
  ForEachGroup(object, [&](const CanvasGroup& g) {
    a *= Mathf::Clamp01(g.alpha());
    return true;
  });
  return a;
}

}  // namespace engine::ui
