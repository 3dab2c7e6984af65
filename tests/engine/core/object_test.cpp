// Handles, find by name and tag, instantiation, destruction.
#include <gtest/gtest.h>

#include "tests/engine/core/core_fixture.h"

using namespace engine;
using core_test::CoreTest;
using core_test::Events;
using core_test::EventsOf;
using core_test::Recorder;

namespace {

using Strings = std::vector<std::string>;

// These tests cover object identity and lifetime, then transforms and random numbers. Destroy
// takes effect in two stages: handles and searches treat the object as gone at once, while
// OnDisable, OnDestroy and the release of its slot wait for the end of the frame. Tests therefore
// check once right after the call and again after Step. Instantiate, by contrast, finishes inside
// the call, callbacks included.
TEST_F(CoreTest, HandlesReadAsGoneAtOnceAfterDestroyAndNeverMatchAReusedSlot) {
  GameObject* o = nullptr;
  auto* r = MakeRecorder("r", &o);
  Ref<GameObject> ho(o);
  Ref<Recorder> hr(r);
  GameObject* child = GameObject::Create("child");
  child->transform().SetParent(&o->transform());
  Ref<GameObject> hc(child);
  Object::Destroy(o);
  EXPECT_FALSE(ho);
  EXPECT_FALSE(hr) << "components of a destroyed object read as gone too";
  EXPECT_FALSE(hc) << "children too";
  // The two events are Awake and OnEnable from setup; a third would mean that a teardown callback
  // ran inside Destroy.
  EXPECT_TRUE(EventsOf("r").size() == 2u) << "callbacks wait for the end of the frame";
  Step();
  EXPECT_EQ(EventsOf("r").back(), "OnDestroy");
  // The freed slots are reused by new objects; the old handles still read as gone.
  for (int i = 0; i < 4; ++i) GameObject::Create("new");
  EXPECT_FALSE(ho);
  EXPECT_FALSE(hr);
}

TEST_F(CoreTest, DestroyRunsDisableThenDestroyOnceAndDropsWork) {
  GameObject* o = nullptr;
  auto* r = MakeRecorder("r", &o);
  Step();
  core_test::ClearEvents();
  // Due on the next frame, so its absence from the expected events shows that destruction dropped
  // it.
  r->Invoke("Ping", 0.0f);
  Object::Destroy(o);
  Object::Destroy(o);  // twice is harmless
  // The second frame would expose callbacks repeated by the double Destroy.
  Step(2);
  EXPECT_EQ(EventsOf("r"), (Strings{"OnDisable", "OnDestroy"}));
}

TEST_F(CoreTest, RemovingOneComponentLeavesTheObject) {
  GameObject* o = nullptr;
  auto* r = MakeRecorder("r", &o);
  Object::Destroy(r);
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr) << "a dying component is not found";
  Step();
  EXPECT_TRUE(o->IsAlive());
  // The list is empty although the object still has its transform, so the transform is not counted
  // in it.
  EXPECT_TRUE(o->components().empty());
}

TEST_F(CoreTest, FindByNameSeesOnlyObjectsActiveInTheHierarchyAndNotDying) {
  GameObject* a = GameObject::Create("Target");
  a->SetActive(false);
  GameObject* parent = GameObject::Create("Parent");
  GameObject* b = GameObject::Create("Target");
  b->transform().SetParent(&parent->transform());
  GameObject* c = GameObject::Create("Target");
  // The first Target is inactive. Parent comes before the last Target in the scene, so its child b
  // is reached first.
  EXPECT_EQ(GameObject::Find("Target"), b) << "depth-first, scene order, inactive skipped";
  // Only the parent is destroyed, yet b must be skipped too, because dying covers the whole
  // subtree.
  Object::Destroy(parent);
  EXPECT_EQ(GameObject::Find("Target"), c) << "objects awaiting destruction are skipped";
  parent = nullptr;
  c->SetActive(false);
  EXPECT_EQ(GameObject::Find("Target"), nullptr);
  EXPECT_EQ(GameObject::Find("Nobody"), nullptr);
  GameObject* kept = GameObject::Create("Kept");
  Object::DontDestroyOnLoad(kept);
  // An object kept across scene loads can still be found by name, and below by tag.
  EXPECT_EQ(GameObject::Find("Kept"), kept);
  kept->SetTag("Player");
  EXPECT_EQ(GameObject::FindWithTag("Player"), kept);
}

TEST_F(CoreTest, InstantiateCopiesFieldsRemapsInnerReferencesAndKeepsOuterOnes) {
  GameObject* outside = GameObject::Create("Outside");
  GameObject* root = nullptr;
  auto* r = MakeRecorder("root", &root);
  GameObject* child = GameObject::Create("Child");
  // Passing false keeps the local values instead of the world placement.
  child->transform().SetParent(&root->transform(), false);
  child->transform().SetLocalPosition({1, 2, 3});
  auto* cr = child->AddComponent<Recorder>();
  cr->label = "child";
  r->number = 42;
  r->speed = 1.5f;
  r->target = Ref<GameObject>(child);
  r->peer = Ref<Recorder>(cr);
  // Holds one handle into the copied tree and one out of it, so remapping has to be decided for
  // each element, not for the list as a whole.
  r->targets = {Ref<GameObject>(child), Ref<GameObject>(outside)};
  cr->target = Ref<GameObject>(outside);
  r->calls = 9;  // run-time state, not a field: not copied

  core_test::ClearEvents();
  // The copies' events are expected under the labels root and child, so fields must be copied
  // before Awake runs.
  GameObject* copy = Object::Instantiate(root);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "root(copy)");
  auto* rc = copy->GetComponent<Recorder>();
  ASSERT_NE(rc, nullptr);
  EXPECT_EQ(rc->number, 42);
  EXPECT_EQ(rc->speed, 1.5f);
  EXPECT_EQ(rc->calls, 0);
  Transform* copiedChild = copy->transform().Find("Child");
  ASSERT_NE(copiedChild, nullptr);
  EXPECT_EQ(copiedChild->localPosition(), (Vector3{1, 2, 3}));
  EXPECT_EQ(rc->target.Get(), copiedChild->gameObject()) << "inner reference points into the copy";
  EXPECT_EQ(rc->peer.Get(), copiedChild->gameObject()->GetComponent<Recorder>());
  EXPECT_EQ(rc->targets[0].Get(), copiedChild->gameObject());
  EXPECT_EQ(rc->targets[1].Get(), outside) << "outer reference kept";
  EXPECT_EQ(copiedChild->gameObject()->GetComponent<Recorder>()->target.Get(), outside);
  // The copy's callbacks ran inside the call, after all its components existed.
  EXPECT_EQ(Events(), (Strings{"root:Awake", "root:OnEnable", "child:Awake", "child:OnEnable"}));
}

TEST_F(CoreTest, InstantiatingAnInactiveTemplateDefersAwakeToActivation) {
  WriteAsset("templates/car", R"({"name": "Car", "active": false, "layer": 8,
    "components": [{"type": "Recorder", "label": "car", "number": 3}]})");
  GameObject* t = AssetDatabase::LoadTemplate("templates/car");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->isTemplate());
  EXPECT_EQ(GameObject::Find("Car"), nullptr) << "templates are not in the scene";
  // The copy takes over the template's inactive state, so no callback runs until SetActive,
  // although its fields, such as layer 8, are already set.
  GameObject* a = Object::Instantiate(t);
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(a->layer(), 8);
  a->SetActive(true);
  EXPECT_EQ(EventsOf("car"), (Strings{"Awake", "OnEnable"}));
  EXPECT_EQ(a->GetComponent<Recorder>()->number, 3);
}

TEST_F(CoreTest, EulerAnglesReadBackExactlyWrappedToZeroTo360) {
  GameObject* o = GameObject::Create("o");
  struct Case {
    Vector3 set;
    Vector3 read;
  };
  // Angles wrap by whole turns: -90 + 360 reads as 270, 450 - 360 as 90, and 360 itself as 0.
  const Case cases[] = {{{0, 90, 0}, {0, 90, 0}},    {{0, -90, 0}, {0, 270, 0}}, {{0, 180, 0}, {0, 180, 0}},
                        {{0, 360, 0}, {0, 0, 0}},    {{30, 45, 10}, {30, 45, 10}}, {{0, 450, 0}, {0, 90, 0}},
                        {{-10, 0, 0}, {350, 0, 0}}};
  for (const auto& c : cases) {
    o->transform().SetEulerAngles(c.set);
    EXPECT_EQ(o->transform().eulerAngles(), c.read) << c.set.x << "," << c.set.y << "," << c.set.z;
  }
}

TEST_F(CoreTest, YawOf90TurnsForwardIntoRightAndComposesYawPitchRoll) {
  Quaternion q = Quaternion::Euler(0, 90, 0);
  // Arguments are pitch, yaw and roll in degrees; a quarter turn about y carries +z onto +x.
  Vector3 f = q * Vector3::Forward();
  EXPECT_NEAR(f.x, 1.0f, 1e-5f);
  EXPECT_NEAR(f.z, 0.0f, 1e-5f);
  // R = Ry * Rx * Rz: roll first, then pitch, then yaw.
  Quaternion composed = Quaternion::Euler(0, 30, 0) * Quaternion::Euler(20, 0, 0) * Quaternion::Euler(0, 0, 10);
  Quaternion direct = Quaternion::Euler(20, 30, 10);
  // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1;
  // its absolute value accepts both.
  EXPECT_NEAR(std::fabs(Quaternion::Dot(composed, direct)), 1.0f, 1e-5f);
  Vector3 e = direct.EulerAngles();
  EXPECT_NEAR(e.x, 20, 1e-3);
  EXPECT_NEAR(e.y, 30, 1e-3);
  EXPECT_NEAR(e.z, 10, 1e-3);
}

TEST_F(CoreTest, ReparentingKeepsWorldPlacementUnlessAskedNotTo) {
  GameObject* p = GameObject::Create("p");
  p->transform().SetPosition({10, 0, 0});
  p->transform().SetEulerAngles({0, 90, 0});
  GameObject* c = GameObject::Create("c");
  c->transform().SetPosition({10, 0, 5});
  c->transform().SetParent(&p->transform());
  Vector3 w = c->transform().position();
  EXPECT_NEAR(w.x, 10, 1e-4);
  EXPECT_NEAR(w.z, 5, 1e-4);
  Vector3 local = c->transform().localPosition();
  // The parent's yaw of 90 points its right axis along world -z. The child is 5 along world +z
  // from the parent, which is -5 on the parent's x axis.
  EXPECT_NEAR(local.x, -5, 1e-4) << "rotated parent frame";
  // With false the local position is kept as it is and becomes the world position, so x jumps from
  // 10 to -5.
  c->transform().SetParent(nullptr, false);
  EXPECT_NEAR(c->transform().position().x, -5, 1e-4);
}

TEST_F(CoreTest, RandomRangesAreSeededAndIntegerRangesExcludeTheTop) {
  Random::InitState(7);
  int a = Random::Range(0, 1000);
  Random::InitState(7);
  EXPECT_EQ(Random::Range(0, 1000), a);
  bool sawTop = false, sawBottom = false;
  // Range(1, 4) can give 1, 2 or 3, so in 2000 draws both ends are practically certain to appear.
  // Float ranges may include their upper bound, hence the looser check on f.
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(1, 4);
    ASSERT_GE(v, 1);
    ASSERT_LT(v, 4);
    float f = Random::Range(0.0f, 1.0f);
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
    sawTop = sawTop || v == 3;
    sawBottom = sawBottom || v == 1;
  }
  EXPECT_TRUE(sawTop && sawBottom);
  EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its lower bound";
}

}  // namespace
