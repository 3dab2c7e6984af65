// Initialiser: the start-up sequence.
#include "game/core/initialiser/initialiser.h"

#include "engine/core/application.h"
#include "engine/core/field_codec.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "game/core/initialiser/project_init_settings.h"

// Makes the first start-up object of the process the home of the game's services. Awake publishes
// that object and its canvas through the two static handles, then runs the settings' module list,
// whose modules can read them back through the static getters. The settings' flag decides whether
// a later object takes this path or destroys itself.
engine::Ref<engine::ui::Canvas> Initialiser::publishedCanvas;
engine::Ref<engine::GameObject> Initialiser::publishedObject;

void Initialiser::Reflect(engine::TypeBuilder<Initialiser>& t) {
  t.ExecutionOrder(-999)
      .Field("initSettings", &Initialiser::initSettings)
      .Field("systemCanvas", &Initialiser::systemCanvas);
}

engine::ui::Canvas* Initialiser::SystemCanvas() { return publishedCanvas.Get(); }

engine::GameObject* Initialiser::InitialiserObject() { return publishedObject.Get(); }

void Initialiser::Awake() {
  engine::Application::SetTargetFrameRate(60);
  if (!initSettings) {
    // Nothing to run: the object is left as it is, so that the mistake is easy to find.
    engine::Log::Error("[Initialiser]: The start-up object " + gameObject()->name() +
                       " has no initSettings; assign a ProjectInitSettings asset. No module was set up.");
    return;
  }
  // A duplicate leaves before the publishing lines, so the statics keep pointing at the first
  // object.
  if (initSettings->IsInititalized()) {
    engine::Log::Info("[Initialiser]: Game is already initialized!");
    engine::Object::Destroy(gameObject());
    return;
  }
  // Published before Init because the modules run inside that call and may ask for either one.
  publishedCanvas = systemCanvas;
  publishedObject = gameObject();
  engine::Object::DontDestroyOnLoad(gameObject());
  initSettings->Init(this);
  engine::Object::Destroy(this);
}

ENGINE_REGISTER_TYPE(Initialiser);
