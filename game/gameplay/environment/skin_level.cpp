// Skin_level: switching scenery groups.
#include "game/gameplay/environment/skin_level.h"

#include <string>

#include "engine/core/field_codec.h"
#include "engine/core/log.h"

// Switches scenery by walking every group on each call, so one LoadSkin both shows the requested
// group and hides the previous one without remembering which was on.
void Skin_level::Reflect(engine::TypeBuilder<Skin_level>& t) {
  t.Field("m_Skin", &Skin_level::m_Skin).Field("skins", &Skin_level::skins).Method("LoadSkin", &Skin_level::LoadSkin);
}

void Skin_level::MySkin::Reflect(engine::TypeBuilder<MySkin>& t) { t.Field("obj", &MySkin::obj); }

void Skin_level::LoadSkin(int n) {
  engine::Log::Info("skin n " + std::to_string(n));
  // Index i answers to number i + 1, so n = 2 turns on skins[1]; empty references are skipped.
  for (size_t i = 0; i < skins.size(); ++i)
    for (const auto& ref : skins[i].obj)
      if (engine::GameObject* o = ref.Get()) o->SetActive(static_cast<int>(i) + 1 == n);
}

ENGINE_REGISTER_TYPE(Skin_level);
