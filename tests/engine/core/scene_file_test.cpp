// Scene and template files: references, template instances, load errors.
#include <gtest/gtest.h>

#include "tests/engine/core/core_fixture.h"

using namespace engine;
using core_test::CoreTest;
using core_test::Recorder;

namespace {

// Holder names the id "later" before the object that carries it appears in the file, so references
// can only be settled once the whole object list has been read. The same id fills a GameObject
// reference, a component reference and a list entry.
TEST_F(CoreTest, SceneFieldsResolveObjectIdsTemplatesAndValues) {
  WriteAsset("templates/box", R"({"name": "Box", "components": [{"type": "Recorder", "number": 1}]})");
  WriteAsset("scenes/refs", R"({"objects": [
    {"name": "Holder", "components": [{"type": "Recorder", "label": "h", "target": "later", "peer": "later",
      "targets": ["later", {"template": "templates/box"}], "speed": 2.5, "offset": [1, 2, 3],
      "tint": "#FF800080", "flag": true}]},
    {"name": "Later", "id": "later", "position": [4, 0, -2], "rotation": [0, 90, 0],
     "components": [{"type": "Recorder", "label": "l"}]},
    {"template": "templates/box", "name": "PlacedBox", "position": [1, 0, 1],
     "components": [{"type": "Recorder", "number": 5}]}
  ]})");
  ASSERT_TRUE(SceneManager::LoadSceneNow("refs"));
  EXPECT_EQ(log().CountContaining(LogLevel::Error, ""), 0);
  auto* h = GameObject::Find("Holder")->GetComponent<Recorder>();
  GameObject* later = GameObject::Find("Later");
  EXPECT_EQ(h->target.Get(), later);
  // The field is a reference to a Recorder but the file gives an object id, so the loader has to
  // pick the Recorder on the object with that id.
  EXPECT_EQ(h->peer.Get(), later->GetComponent<Recorder>());
  ASSERT_EQ(h->targets.size(), 2u);
  EXPECT_TRUE(h->targets[1]->isTemplate());
  EXPECT_FLOAT_EQ(h->speed, 2.5f);
  EXPECT_EQ(h->offset, (Vector3{1, 2, 3}));
  // The colour text is red, green, blue, alpha in hex pairs: FF, 80, 00, 80. Hex 80 is 128, which
  // gives 128/255 for both green and alpha.
  EXPECT_NEAR(h->tint.g, 128 / 255.0f, 1e-6);
  EXPECT_NEAR(h->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_TRUE(h->flag);
  EXPECT_EQ(later->transform().eulerAngles(), (Vector3{0, 90, 0}));
  GameObject* placed = GameObject::Find("PlacedBox");
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->GetComponent<Recorder>()->number, 5) << "instance override";
  EXPECT_EQ(AssetDatabase::LoadTemplate("templates/box")->GetComponent<Recorder>()->number, 1)
      << "the template itself is untouched";
}

TEST_F(CoreTest, BadFieldsAreClearErrorsNamingFileObjectAndField) {
  WriteAsset("scenes/bad", R"({"objects": [
    {"name": "Thing", "components": [{"type": "Recorder", "nmuber": 3, "speed": "fast", "target": "ghost"},
                                     {"type": "NoSuchComponent"}]}
  ]})");
  // Bad fields do not fail the load: it still returns true, and each problem is reported by its
  // own error.
  ASSERT_TRUE(SceneManager::LoadSceneNow("bad"));
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "object 'Thing', field 'nmuber': unknown field of Recorder"), 1);
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "field 'speed': expected a number"), 1);
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "no object with id \"ghost\""), 1);
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "unknown component class \"NoSuchComponent\""), 1);
  // Each of the four errors above names the file, and the exact count also shows that no fifth
  // error names it.
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "bad.json"), 4);
  auto* r = GameObject::Find("Thing")->GetComponent<Recorder>();
  ASSERT_NE(r, nullptr) << "the rest of the object still loads";
  // The text "fast" is refused as a number, so the field keeps the default from the class.
  EXPECT_EQ(r->speed, 0.0f);
}

TEST_F(CoreTest, AMissingOrMalformedSceneKeepsTheCurrentOne) {
  WriteAsset("scenes/good", R"({"objects": [{"name": "Stay"}]})");
  WriteAsset("scenes/broken", R"({"objects": [ {"name": )");
  // A good scene has to be current first, otherwise the failed loads below would have nothing to
  // keep.
  ASSERT_TRUE(SceneManager::LoadSceneNow("good"));
  EXPECT_FALSE(SceneManager::LoadSceneNow("broken"));
  EXPECT_FALSE(SceneManager::LoadSceneNow("absent"));
  EXPECT_NE(GameObject::Find("Stay"), nullptr);
  EXPECT_FALSE(SceneManager::LoadSceneNow("../escape")) << "names stay inside the asset folder";
}

TEST_F(CoreTest, SceneLoadReplacesTheSceneButKeepsObjectsMarkedToStay) {
  WriteAsset("scenes/one", R"({"objects": [{"name": "First", "components": [{"type": "Recorder", "label": "one"}]}]})");
  WriteAsset("scenes/two", R"({"objects": [{"name": "Second"}]})");
  ASSERT_TRUE(SceneManager::LoadSceneNow("one"));
  GameObject* kept = GameObject::Create("Kept");
  // Kept comes from code, not from a scene file. The pointer comparison after the load shows that
  // the same object survived, not a new one with the same name.
  Object::DontDestroyOnLoad(kept);
  SceneManager::LoadScene("two");
  EXPECT_NE(GameObject::Find("First"), nullptr) << "a load waits for the end of the frame";
  Step();
  EXPECT_EQ(GameObject::Find("First"), nullptr);
  EXPECT_NE(GameObject::Find("Second"), nullptr);
  EXPECT_EQ(GameObject::Find("Kept"), kept);
  // The recorded events are plain strings in a shared list, so they can still be read after the
  // component that wrote them is gone.
  EXPECT_EQ(core_test::EventsOf("one").back(), "OnDestroy");

  auto op = SceneManager::LoadSceneAsync("one");
  EXPECT_FALSE(op->isDone) << "an asynchronous load finishes on a later frame";
  // Loading "two" removed First, so its absence here shows that the asynchronous load has not yet
  // run.
  EXPECT_EQ(GameObject::Find("First"), nullptr);
  Step();
  EXPECT_TRUE(op->isDone);
  EXPECT_NE(GameObject::Find("First"), nullptr);
}

}  // namespace
