// Materials, property ids and per-renderer property blocks.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/engine/render/render_test_fixture.h"

namespace render_test {
namespace {

using namespace engine;

// Checks how shading values are stored, shared, overridden and loaded, with RenderMode::None and
// no frame drawn. A material holds values over its shader's defaults; renderers share one material
// until a property block overrides values for one of them or material() gives it a copy. The
// loading tests write files into a temporary folder, which works only after UseTempAssets has made
// it the asset root. Shader keywords and global floats are static state outside any material.
class MaterialTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Install(RenderMode::None);
  }
  void WriteAsset(const std::string& name, const std::string& text) {
    auto path = assets_.path() / name;
    // An ofstream creates the file but not its folders, so names such as "mats/ground.json" need
    // the parent made first.
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a Load can read it.
    std::ofstream(path) << text;
  }
  void UseTempAssets() { AssetDatabase::SetRoot(assets_.path()); }
  testing_support::TempDir assets_;
};

TEST_F(MaterialTest, PropertyIdsAreStablePerName) {
  int a = Shader::PropertyToID("_SwappableColor");
  EXPECT_EQ(Shader::PropertyToID("_SwappableColor"), a);
  EXPECT_NE(Shader::PropertyToID("_GrayscaleIntensity"), a);
  EXPECT_EQ(Shader::PropertyName(a), "_SwappableColor");
  // An id that was never handed out gives an empty name and does not fail.
  EXPECT_EQ(Shader::PropertyName(-1), "");
}

TEST_F(MaterialTest, PropertyBlockOverridesWithoutTouchingTheSharedMaterial) {
  Material* shared = MakeMaterial(Color(0.5f, 0.5f, 0.5f));
  const int swap = Shader::PropertyToID("_SwappableColor");
  const int grey = Shader::PropertyToID("_GrayscaleIntensity");
  // Two renderers on one material, so that an override leaking through the shared object would
  // show up on the second.
  Renderer* a = MakeShape("Box", {0, 0, 0}, {1, 1, 1}, shared)->GetComponent<Renderer>();
  Renderer* b = MakeShape("Box", {2, 0, 0}, {1, 1, 1}, shared)->GetComponent<Renderer>();

  MaterialPropertyBlock block;
  block.SetColor(swap, Color::Red());
  block.SetFloat(grey, 1.0f);
  a->SetPropertyBlock(block);

  EXPECT_EQ(a->sharedMaterial(), shared) << "a block never copies the material";
  EXPECT_EQ(b->sharedMaterial(), shared);
  // The override lives only in the renderer's block. Reading the colour from the material
  // therefore still falls back to the shader's default.
  EXPECT_FALSE(shared->HasProperty(swap));
  EXPECT_EQ(shared->GetColor(swap), Color::White()) << "the shader's default stays in force";
  EXPECT_FLOAT_EQ(shared->GetFloat(grey), 0.0f);
  EXPECT_TRUE(a->HasPropertyBlock());
  EXPECT_FALSE(b->HasPropertyBlock());

  // The renderer keeps its own copy: changing the block afterwards does not reach it.
  block.SetColor(swap, Color::Blue());
  MaterialPropertyBlock read;
  a->GetPropertyBlock(read);
  EXPECT_EQ(read.GetColor(swap), Color::Red());
  EXPECT_FLOAT_EQ(read.GetFloat(grey), 1.0f);
  // One block applied to several renderers, as a car does with its parts.
  b->SetPropertyBlock(block);
  // The block passed in still holds red from the first renderer, so reading blue shows that
  // GetPropertyBlock replaces earlier values.
  b->GetPropertyBlock(read);
  EXPECT_EQ(read.GetColor(swap), Color::Blue());
  // An empty block removes the overrides.
  a->SetPropertyBlock(MaterialPropertyBlock{});
  EXPECT_FALSE(a->HasPropertyBlock());
}

TEST_F(MaterialTest, BlockReadsOfMissingValuesGiveZeros) {
  MaterialPropertyBlock block;
  EXPECT_TRUE(block.isEmpty());
  // Blocks have no shader to fall back on: a missing colour is all zeros, alpha included, while a
  // material answers with its shader's default.
  EXPECT_EQ(block.GetColor(Shader::PropertyToID("_Nothing")), Color(0, 0, 0, 0));
  EXPECT_FLOAT_EQ(block.GetFloat(Shader::PropertyToID("_Nothing")), 0.0f);
  EXPECT_EQ(block.GetTexture(Shader::PropertyToID("_Nothing")), nullptr);
  block.SetFloat("_Value", 2.0f);
  EXPECT_EQ(block.GetColor(Shader::PropertyToID("_Value")), Color(0, 0, 0, 0)) << "a float is not a colour";
}

TEST_F(MaterialTest, RendererMaterialIsAnOwnCopy) {
  Material* shared = MakeMaterial(Color::Green());
  Renderer* a = MakeShape("Box", {0, 0, 0}, {1, 1, 1}, shared)->GetComponent<Renderer>();
  Renderer* b = MakeShape("Box", {0, 0, 0}, {1, 1, 1}, shared)->GetComponent<Renderer>();
  // The first call to material() makes a copy and puts it in the renderer's shared slot, so from
  // here on sharedMaterial() returns the copy too.
  Material* own = a->material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(a->material(), own) << "made once";
  EXPECT_EQ(a->sharedMaterial(), own);
  // Writing to the copy must reach neither the original nor the other renderer that still uses it.
  own->SetColor(Color::Red());
  EXPECT_EQ(shared->color(), Color::Green());
  EXPECT_EQ(b->sharedMaterial()->color(), Color::Green());
  // Assigning a shared material again replaces the private copy, so the renderer goes back to
  // following the original.
  a->SetSharedMaterial(shared);
  EXPECT_EQ(a->sharedMaterial(), shared);
}

TEST_F(MaterialTest, RendererWithoutMaterialUsesTheKindsDefault) {
  // No material is passed here, so the renderer has to supply one itself; sharedMaterial() is
  // dereferenced without a null check.
  Renderer* mesh = MakeShape("Box", {0, 0, 0}, {1, 1, 1})->GetComponent<Renderer>();
  EXPECT_EQ(mesh->sharedMaterial()->shader()->name(), "Lit");
  auto* sprite = GameObject::Create("S")->AddComponent<SpriteRenderer>();
  EXPECT_EQ(sprite->sharedMaterial()->shader()->name(), "Sprite");
  auto* particles = GameObject::Create("P")->AddComponent<ParticleSystem>();
  EXPECT_EQ(particles->sharedMaterial()->shader()->name(), "Particle");
  EXPECT_TRUE(particles->sharedMaterial()->isTransparent());
  EXPECT_FALSE(mesh->sharedMaterial()->isTransparent());
}

TEST_F(MaterialTest, LoadsFromADataFile) {
  UseTempAssets();
  Image png(2, 2);
  png.SetPixel(0, 0, Color::Red());
  ASSERT_TRUE(png.WritePng(assets_.path() / "tex/checker.png", true));
  // The three-number colour gets alpha 1, and the hex colour carries its alpha in the last two
  // digits: 0x80 is 128, so 128 / 255 or about 0.502. The texture is named relative to the asset
  // root and without its extension.
  WriteAsset("mats/ground.json", R"({"type": "Material", "shader": "Unlit",
      "colors": {"_Color": [0.2, 0.4, 0.6], "_Tint": "#FF000080"},
      "floats": {"_BlendCoef": 0.25}, "vectors": {"_Tiling": [3, 1, 0, 0]},
      "textures": {"_MainTex": "tex/checker"}, "renderQueue": 3000})");
  auto* m = AssetDatabase::Load<Material>("mats/ground");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->shader()->name(), "Unlit");
  EXPECT_EQ(m->color(), Color(0.2f, 0.4f, 0.6f, 1.0f));
  EXPECT_NEAR(m->GetColor("_Tint").a, 128 / 255.0f, 1e-6f);
  EXPECT_FLOAT_EQ(m->GetFloat("_BlendCoef"), 0.25f);
  EXPECT_EQ(m->GetVector("_Tiling"), Vector4(3, 1, 0, 0));
  ASSERT_NE(m->mainTexture(), nullptr);
  EXPECT_EQ(m->mainTexture()->width(), 2);
  EXPECT_EQ(m->mainTexture()->GetPixel(0, 0), Color::Red());
  EXPECT_TRUE(m->isTransparent());
  // A write to the shared asset is what every user of it sees.
  m->SetFloat("_BlendCoef", 1.0f);
  // Loading the path again must give the material changed above; reading the file afresh would
  // bring back 0.25.
  EXPECT_FLOAT_EQ(AssetDatabase::Load<Material>("mats/ground")->GetFloat("_BlendCoef"), 1.0f);
}

TEST_F(MaterialTest, BrokenMaterialFilesFallBackSafely) {
  UseTempAssets();
  // Three faults in one file: an unknown shader, a colour that cannot be parsed and a missing
  // texture. Each falls back by itself, to Lit, the default white and no texture.
  WriteAsset("mats/odd.json", R"({"type": "Material", "shader": "NoSuchShader",
      "colors": {"_Color": "purple"}, "textures": {"_MainTex": "tex/missing"}})");
  auto* m = AssetDatabase::Load<Material>("mats/odd");
  ASSERT_NE(m, nullptr) << "a broken value does not lose the whole material";
  EXPECT_EQ(m->shader()->name(), "Lit");
  EXPECT_EQ(m->color(), Color::White()) << "the bad colour is skipped";
  EXPECT_EQ(m->mainTexture(), nullptr);
  // At least one message, since the test does not fix how often a fault is reported.
  EXPECT_GE(log().CountContaining(LogLevel::Error, "NoSuchShader"), 1);
  EXPECT_GE(log().CountContaining(LogLevel::Error, "tex/missing"), 1);
}

TEST_F(MaterialTest, GlobalKeywordsAndFloats) {
  // Keywords are static, so this check holds only while nothing has left the keyword enabled.
  EXPECT_FALSE(Shader::IsKeywordEnabled("ENABLE_BENDING"));
  Shader::EnableKeyword("ENABLE_BENDING");
  EXPECT_TRUE(Shader::IsKeywordEnabled("ENABLE_BENDING"));
  // Keywords match by whole name: enabling one does not enable a longer one that starts with it.
  EXPECT_FALSE(Shader::IsKeywordEnabled("ENABLE_BENDING_PLANET"));
  Shader::DisableKeyword("ENABLE_BENDING");
  // Disabling a keyword that was never enabled is allowed and does nothing.
  Shader::DisableKeyword("NEVER_ENABLED");
  EXPECT_FALSE(Shader::IsKeywordEnabled("ENABLE_BENDING"));
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_BendingAmount"), 0.0f);
  Shader::SetGlobalFloat("_BendingAmount", 0.015f);
  // Set by name and read by id: both forms reach the same global value.
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(Shader::PropertyToID("_BendingAmount")), 0.015f);
}

TEST_F(MaterialTest, CopyKeepsValuesAndCanChangeShader) {
  Material* source = MakeMaterial(Color::Yellow());
  source->SetName("car");
  source->SetFloat("_GrayscaleIntensity", 0.5f);
  Material copy(*source);
  // Values belong to the material and not to the shader, so they survive the switch to another
  // one, and the source keeps its own shader.
  copy.SetShader(Shader::Find("Unlit"));
  copy.SetName("new");
  EXPECT_EQ(copy.color(), Color::Yellow());
  EXPECT_FLOAT_EQ(copy.GetFloat("_GrayscaleIntensity"), 0.5f);
  EXPECT_EQ(copy.shader()->name(), "Unlit");
  EXPECT_EQ(source->shader()->name(), "Lit");
  EXPECT_EQ(copy.name(), "new");
}

}  // namespace
}  // namespace render_test
