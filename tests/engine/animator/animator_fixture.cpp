/*
 * Gives the animator tests an engine with the animator installed, a temporary asset folder and a
 * component that logs events. SetUp starts the base engine first, then registers the probe type
 * and points the asset database at the folder, so what WriteAsset stores there can be loaded by
 * name. Events reach the probe through the method names bound in Reflect; each method appends to
 * one list and then runs the hook.
 */
#include "tests/engine/animator/animator_fixture.h"

#include "engine/core/field_codec.h"

using namespace engine;

namespace animator_test {

void EventProbe::Reflect(TypeBuilder<EventProbe>& t) {
  t.Method("Hit", &EventProbe::Hit).Method("Mark", &EventProbe::Mark).Method("Count", &EventProbe::Count);
}

void EventProbe::Hit() {
  calls.push_back("Hit");
  // The hook receives a reference into the list, so a hook that clears or extends calls must not
  // use its argument afterwards.
  if (hook) hook(calls.back());
}

void EventProbe::Mark(std::string text) {
  calls.push_back("Mark:" + text);
  if (hook) hook(calls.back());
}

void EventProbe::Count(int n) {
  calls.push_back("Count:" + std::to_string(n));
  if (hook) hook(calls.back());
}

void AnimatorTest::SetUp() {
  EngineTest::SetUp();
  InstallAnimator(engine());
  TypeRegistry::Register<EventProbe>();
  assets_ = std::make_unique<testing_support::TempDir>();
  AssetDatabase::SetRoot(assets_->path());
}

void AnimatorTest::TearDown() {
  // The engine goes down first, then the asset root is restored, and the folder is deleted last,
  // so the database never points to a removed folder.
  EngineTest::TearDown();
  AssetDatabase::SetRoot(CARPARK_ASSET_DIR);
  assets_.reset();
}

void AnimatorTest::WriteAsset(const std::string& name, const std::string& json) {
  auto path = assets_->path() / (name + ".json");
  // Names such as "anim/marks" contain a subfolder, which must exist before the stream can create
  // the file.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << json;
}

AnimationClip* AnimatorTest::MakeScaleClip(const std::string& name, float length) {
  auto clip = std::make_unique<AnimationClip>();
  clip->SetLength(length);
  // The last key sits at the clip's length, so scale x equals the normalized time within the clip.
  clip->AddCurve("", "localScale.x", {{0.0f, 0.0f}, {length, 1.0f}});
  return static_cast<AnimationClip*>(AssetDatabase::Add(name, std::move(clip)));
}

Animator* AnimatorTest::MakeAnimated(const std::string& name, AnimatorController* controller, GameObject** object) {
  GameObject* o = GameObject::Create(name);
  o->AddComponent<EventProbe>();
  auto* a = o->AddComponent<Animator>();
  a->SetController(controller);
  if (object) *object = o;
  return a;
}

}  // namespace animator_test
