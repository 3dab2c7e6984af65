// Installation of the UI module; see ui.h.
#include "engine/ui/ui.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

// Registers the UI types with the type registry, then adds one UiSystem to the given engine.
void InstallUI(Engine& engine) {
  using namespace ui;
  TypeRegistry::Register<RectTransform>();
  TypeRegistry::Register<Canvas>();
  TypeRegistry::Register<CanvasScaler>();
  TypeRegistry::Register<CanvasGroup>();
  TypeRegistry::Register<Graphic>();
  TypeRegistry::Register<Image>();
  TypeRegistry::Register<Text>();
  TypeRegistry::Register<Selectable>();
  TypeRegistry::Register<Button>();
  TypeRegistry::Register<Toggle>();
  TypeRegistry::Register<Scrollbar>();
  TypeRegistry::Register<ScrollRect>();
  TypeRegistry::Register<RectMask2D>();
  TypeRegistry::Register<PersistentCall>();
  // Checked after the registrations, which therefore run on every call; a repeated call for the
  // same engine only warns and adds no second system.
  if (engine.GetSystem<UiSystem>()) {
    Log::Warning("InstallUI: the UI module is already installed in this engine");
    return;
  }
  engine.AddSystem<UiSystem>();
}

}  // namespace engine
