// Initialiser: the component of the start-up object, which belongs to the
// first scene loaded (or is instantiated from "templates/core/initialiser"
// before it). At creation (execution order -999, before every other
// component's creation callback) it sets 60 frames per second, keeps its
// object across scene loads, runs the start-up modules of its settings once
// per process, and removes itself; the object lives on with what the
// modules added (tween runner, audio sources, scene loader...).
//
// A start-up object created later in the same process (a scene reload)
// finds the settings already run: it logs "[Initialiser]: Game is already
// initialized!" and destroys its whole object before touching anything.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine::ui {
class Canvas;
}

class ProjectInitSettings;

class Initialiser : public engine::Component {
  ENGINE_OBJECT(Initialiser)

 public:
  static void Reflect(engine::TypeBuilder<Initialiser>& t);

  /// The start-up settings asset (editor field).
  ProjectInitSettings* initSettings = nullptr;
  /// A screen canvas of the start-up object, for modules that put screen elements on it (editor field).
  engine::Ref<engine::ui::Canvas> systemCanvas;

  /// The published system canvas; null before a start-up ran (or when the object has none).
  static engine::ui::Canvas* SystemCanvas();
  /// The start-up object, to which later modules add their components; null before a start-up ran.
  static engine::GameObject* InitialiserObject();

  /// Runs the start-up (see above).
  void Awake() override;

 private:
  static engine::Ref<engine::ui::Canvas> publishedCanvas;
  static engine::Ref<engine::GameObject> publishedObject;
};
