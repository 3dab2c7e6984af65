// Module installation; see render.h.
#include "engine/render/render.h"

#include "engine/core/asset_database.h"
#include "engine/core/type_info.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/obj_mesh_loader.h"

namespace engine {

// Registers the module's types, file loaders, shaders and meshes first and adds the render system
// last, so all of them are in place whichever render mode the options choose.
RenderSystem& InstallRendering(Engine& engine, RenderOptions options) {
  TypeRegistry::Register<Camera>();
  TypeRegistry::Register<Light>();
  TypeRegistry::Register<MeshFilter>();
  TypeRegistry::Register<MeshRenderer>();
  TypeRegistry::Register<SpriteRenderer>();
  TypeRegistry::Register<ParticleSystem>();
  TypeRegistry::Register<Material>();
  TypeRegistry::Register<Mesh>();
  TypeRegistry::Register<Sprite>();
  TypeRegistry::Register<Texture>();
  AssetDatabase::RegisterLoader(".png", &Sprite::LoadPng);
  AssetDatabase::RegisterLoader(".obj", &ObjMeshLoader::Load);
  BuiltinShaders::Register();
  // Names already in the database are skipped, so a repeated call does not replace those meshes.
  PrimitiveMeshes::RegisterAssets();
  return engine.AddSystem<RenderSystem>(engine, options);
}

}  // namespace engine
