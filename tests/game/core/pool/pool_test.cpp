// Object pools: filling and naming, growth, reuse, hand-out set-up, taking
// copies back, weighted choice, the registry and its failure lines.
#include "game/core/pool/pool.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/scene_file.h"
#include "game/core/pool/pool_manager.h"
#include "game/core/pool/pool_settings.h"
#include "game/core/pool/pooled_object_settings.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

/// Records the Awake of a game component that runs at the default order.
class PoolUser : public Component {
  ENGINE_OBJECT(PoolUser)

 public:
  // Leaves `sawCopies` at -1 when no "Cars" pool is found, so a missing pool can be told from one
  // that was found but still empty, which would give 0.
  void Awake() override {
    if (auto pool = PoolManager::GetPoolByName("Cars")) sawCopies = static_cast<int>(pool->PooledObjects().size());
  }
  int sawCopies = -1;
};

/// A derived pool that records the hooks.
class RecordingPool : public Pool {
 public:
  using Pool::Pool;
  // One entry per hook call, in call order. Copies are logged by name, so a test can check which
  // copy reached the hook as well as how often it ran.
  std::vector<std::string> calls;

 protected:
  void InitGenericSingleObject(GameObject* object) override { calls.push_back("single:" + object->name()); }
  void OnPoolCleared() override { calls.push_back("cleared"); }
};

// Gives each test a running manager and one template named "Car". The manager's count starts
// afresh with it, which is why the tests can expect exact numbers in copy names.
class PoolTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The start-up test names this type in its scene JSON, so it has to be registered before that
    // scene is built.
    TypeRegistry::Register<PoolUser>();
    managerObject = GameObject::Create("PoolManager");
    manager = managerObject->AddComponent<PoolManager>();
    car = MakeTemplate("Car");
  }

  static GameObject* MakeTemplate(const std::string& name) {
    return SceneFile::BuildTemplate(nlohmann::json{{"name", name}}, "test-template");
  }

  // Falls back to `car` when `prefab` is null, so it cannot make a pool without a template; the
  // tests for missing templates call AddPool directly. The result is null when the name is already
  // taken.
  std::shared_ptr<Pool> AddSingle(const std::string& name, int size, bool grow = true, Transform* container = nullptr,
                                  GameObject* prefab = nullptr) {
    return PoolManager::AddPool(PoolSettings(name, prefab ? prefab : car, size, grow, container));
  }

  static std::vector<std::string> Names(const Pool& pool) {
    std::vector<std::string> out;
    // A dead reference still gets an entry, so positions in the result match positions in the
    // pool's list.
    for (const auto& ref : pool.PooledObjects()) out.push_back(ref ? ref->name() : "<gone>");
    return out;
  }

  /// A seed after which the pool's draw from 1..100 gives `r`.
  static uint64_t SeedFor(int r) {
    // Tries seeds in turn and checks only the first draw after each. The search leaves the
    // generator one draw past the seed, so the caller must pass the returned seed to InitState
    // again before the pool draws.
    for (uint64_t seed = 1; seed < 100000; ++seed) {
      Random::InitState(seed);
      // The upper bound is exclusive: 101 here gives draws from 1 to 100.
      if (Random::Range(1, 101) == r) return seed;
    }
    // Marks the test as failed without stopping it, so the 0 returned next is only a filler value.
    ADD_FAILURE() << "no seed draws " << r;
    return 0;
  }

  GameObject* managerObject = nullptr;
  // Points into `managerObject`. Tests that destroy that object must fetch the manager of their
  // own scene instead of using this pointer.
  PoolManager* manager = nullptr;
  GameObject* car = nullptr;
};

// --- Filling, naming and growth ------------------------------------------------------

TEST_F(PoolTest, FillingMakesInactiveCopiesNamedWithTheManagersCount) {
  auto pool = AddSingle("Cars", 3);
  ASSERT_NE(pool, nullptr);
  EXPECT_TRUE(pool->IsInited());
  EXPECT_TRUE(pool->IsRuntimeCreated());
  EXPECT_EQ(Names(*pool), (std::vector<std::string>{"Car(copy) 1", "Car(copy) 2", "Car(copy) 3"}));
  for (const auto& ref : pool->PooledObjects()) {
    EXPECT_FALSE(ref->activeSelf());
    EXPECT_EQ(ref->transform().parent(), nullptr) << "no container: the scene root";
  }
  // A second pool continues the same count.
  auto other = AddSingle("Others", 3, true, nullptr, MakeTemplate("Box"));
  // The number belongs to the manager and not to the pool: "Cars" used 1 to 3, so this pool starts
  // at 4 although it has another template.
  EXPECT_EQ(Names(*other), (std::vector<std::string>{"Box(copy) 4", "Box(copy) 5", "Box(copy) 6"}));
  EXPECT_EQ(manager->SpawnedObjectsAmount(), 6);
}

TEST_F(PoolTest, CopiesGoUnderTheContainerWithTheTemplatesLocalPlacement) {
  car->transform().SetLocalPosition({1, 2, 3});
  GameObject* container = GameObject::Create("Container");
  container->transform().SetPosition({10, 0, 0});
  auto pool = AddSingle("Cars", 2, true, &container->transform());
  GameObject* copy = pool->GetPooledObject(true);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().parent(), &container->transform());
  EXPECT_EQ(copy->transform().localPosition(), (Vector3{1, 2, 3}));
  // The copy keeps the template's local (1, 2, 3) under a container at x = 10, so its world x is
  // 10 + 1 = 11. Had the world placement been kept instead, the local x would be -9.
  EXPECT_EQ(copy->transform().position(), (Vector3{11, 2, 3}));
}

TEST_F(PoolTest, AnExhaustedPoolGrowsByOneCopyOrGivesNothing) {
  struct Case {
    bool grow;
    bool sixthGiven;
    size_t heldAfter;
  };
  // Both cases share one manager, so the count runs on: "Growing" fills 1 to 5 and adds e6, then
  // "Fixed" fills 7 to 11 and adds nothing.
  for (const Case c : {Case{true, true, 6}, Case{false, false, 5}}) {
    SCOPED_TRACE(c.grow ? "with growth" : "without growth");
    const std::string name = c.grow ? "Growing" : "Fixed";
    auto pool = AddSingle(name, 5, c.grow);
    // Read after the pool is filled, so `before + 1` is the number of the next copy whichever case
    // runs first.
    const int before = manager->SpawnedObjectsAmount();
    for (int i = 0; i < 5; ++i) ASSERT_NE(pool->GetPooledObject(true), nullptr);
    GameObject* sixth = pool->GetPooledObject(true);
    EXPECT_EQ(sixth != nullptr, c.sixthGiven);
    EXPECT_EQ(pool->PooledObjects().size(), c.heldAfter);
    if (sixth) {
      EXPECT_EQ(sixth->name(), "Car(copy) e" + std::to_string(before + 1));
      EXPECT_TRUE(sixth->activeSelf());
      // Growth appends to the end of the list, so the older copies keep their place and are tried
      // first on later requests.
      EXPECT_EQ(pool->PooledObjects().back().Get(), sixth);
    }
  }
}

TEST_F(PoolTest, TheFirstFreeCopyInListOrderIsHandedOutAgain) {
  auto pool = AddSingle("Cars", 3);
  std::vector<GameObject*> taken;
  // The pool holds three copies, so the fourth request finds none free and grows the list. The "e"
  // in the name marks a copy made by growth.
  for (int i = 0; i < 4; ++i) taken.push_back(pool->GetPooledObject(true));
  EXPECT_EQ(taken[3]->name(), "Car(copy) e4");
  taken[1]->SetActive(false);  // giving a copy back is deactivating it
  EXPECT_EQ(pool->GetPooledObject(true), taken[1]);
  EXPECT_EQ(pool->PooledObjects().size(), 4u) << "reuse does not grow";
  // A copy handed out inactive stays free and comes out again.
  taken[0]->SetActive(false);
  EXPECT_EQ(pool->GetPooledObject(false), taken[0]);
  EXPECT_EQ(pool->GetPooledObject(false), taken[0]);
}

TEST_F(PoolTest, TheActivityTestDecidesWhetherACopyUnderAnInactiveParentIsFree) {
  auto pool = AddSingle("Cars", 2, false);
  GameObject* hidden = GameObject::Create("Hidden");
  GameObject* first = pool->PooledObjects()[0].Get();
  // The copy is activated under a parent that is switched off afterwards. Its own flag stays on
  // while it is inactive in the hierarchy, the one state in which the two activity tests disagree.
  first->transform().SetParent(&hidden->transform());
  first->SetActive(true);
  hidden->SetActive(false);
  ASSERT_TRUE(first->activeSelf());
  ASSERT_FALSE(first->activeInHierarchy());
  // The scan passes over `first` and can still give the second copy, which is inactive by its own
  // flag. Passing false leaves that one inactive, so both copies count as free for the hierarchy
  // test below, and list order then decides for `first`.
  GameObject* byOwnFlag = pool->GetPooledObject(false);
  EXPECT_NE(byOwnFlag, first) << "active by its own flag counts as in use";
  EXPECT_EQ(pool->GetHierarchyPooledObject(false), first) << "inactive in the hierarchy counts as free";
}

TEST_F(PoolTest, HandOutSettingsApplyParentThenWorldThenLocalThenRotationScaleAndActivation) {
  auto pool = AddSingle("Cars", 1);
  GameObject* p = GameObject::Create("P");
  p->transform().SetPosition({10, 0, 0});
  PooledObjectSettings settings(false, false);
  // World and local position are both set on purpose, to show which one wins. World x = 5 is
  // applied first and local x = 1 replaces it, giving world x = 10 + 1 = 11. In the opposite order
  // the copy would end at world 5, local -5.
  settings.SetParrent(&p->transform())
      .SetPosition({5, 0, 0})
      .SetLocalPosition({1, 0, 0})
      .SetEulerRotation({0, 90, 0})
      .SetLocalScale({2, 2, 2});
  GameObject* copy = pool->GetPooledObject(settings);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().parent(), &p->transform());
  EXPECT_EQ(copy->transform().localPosition(), (Vector3{1, 0, 0})) << "local is applied after world";
  EXPECT_EQ(copy->transform().position(), (Vector3{11, 0, 0}));
  EXPECT_EQ(copy->transform().eulerAngles(), (Vector3{0, 90, 0}));
  EXPECT_EQ(copy->transform().localScale(), (Vector3{2, 2, 2}));
  // The settings were built with activation off, so the copy is placed but still counts as free
  // for the next request.
  EXPECT_FALSE(copy->activeSelf());

  GameObject* placed = AddSingle("Placed", 1)->GetPooledObject(Vector3{3, 4, 5}, true);
  EXPECT_EQ(placed->transform().position(), (Vector3{3, 4, 5}));
  EXPECT_TRUE(placed->activeSelf());
}

TEST_F(PoolTest, ReParentingOnHandOutKeepsTheWorldPlacement) {
  auto pool = AddSingle("Cars", 1);
  GameObject* page = GameObject::Create("Page");
  page->transform().SetPosition({0, 5, 0});
  page->transform().SetLocalScale({2, 2, 2});
  PooledObjectSettings settings;
  GameObject* copy = pool->GetPooledObject(settings.SetParrent(&page->transform()));
  EXPECT_EQ(copy->transform().position(), (Vector3{0, 0, 0}));
  // The copy stays at the world origin with world scale 1. Under a page at y = 5 with scale 2 that
  // makes local y = (0 - 5) / 2 = -2.5 and local scale 1 / 2 = 0.5.
  EXPECT_EQ(copy->transform().localPosition(), (Vector3{0, -2.5f, 0}));
  EXPECT_EQ(copy->transform().localScale(), (Vector3{0.5f, 0.5f, 0.5f}));
}

// --- Taking back ----------------------------------------------------------------------

TEST_F(PoolTest, ReturningEverythingDeactivatesAndOptionallyReParentsUnderTheContainer) {
  GameObject* container = GameObject::Create("Container");
  GameObject* elsewhere = GameObject::Create("Elsewhere");
  struct Case {
    const char* what;
    bool resetParrent;
    bool backUnderContainer;
  };
  // Each case registers its own pool under its description, because a second pool with the same
  // name would be refused.
  for (const Case c : {Case{"keep parents", false, false}, Case{"reset parents", true, true}}) {
    SCOPED_TRACE(c.what);
    auto pool = AddSingle(c.what, 3, false, &container->transform());
    for (int i = 0; i < 3; ++i) {
      PooledObjectSettings s;
      pool->GetPooledObject(s.SetParrent(&elsewhere->transform()));
    }
    // Shows that default settings activate the copies. With growth off, null here proves none is
    // free, so the hand-out after the return can only come from copies that were taken back.
    ASSERT_EQ(pool->GetPooledObject(true), nullptr) << "all three are in use";
    pool->ReturnToPoolEverything(c.resetParrent);
    for (const auto& ref : pool->PooledObjects()) {
      EXPECT_FALSE(ref->activeSelf());
      // Without the reset a copy stays under its last parent and is merely inactive; with it, the
      // copy goes back to the pool's container.
      EXPECT_EQ(ref->transform().parent(), c.backUnderContainer ? &container->transform() : &elsewhere->transform());
    }
    EXPECT_NE(pool->GetPooledObject(true), nullptr) << "free again";
  }
}

TEST_F(PoolTest, ResetParrentsMovesCopiesBackWithoutDeactivatingThem) {
  auto pool = AddSingle("Cars", 1);  // no container: the scene root
  GameObject* elsewhere = GameObject::Create("Elsewhere");
  PooledObjectSettings s;
  GameObject* copy = pool->GetPooledObject(s.SetParrent(&elsewhere->transform()));
  pool->ResetParrents();
  // The pool has no container, so going back means having no parent at all.
  EXPECT_EQ(copy->transform().parent(), nullptr);
  EXPECT_TRUE(copy->activeSelf());
}

TEST_F(PoolTest, ACopyDestroyedElsewhereIsDroppedInsteadOfHandedOut) {
  auto pool = AddSingle("Cars", 2, false);
  // A copy of the reference and not an alias into the list, because the pool removes this entry on
  // the next request.
  Ref<GameObject> first = pool->PooledObjects()[0];
  Object::Destroy(first.Get());
  // There is no Step between the destruction and this request, so the pool has to recognise the
  // dead copy at once.
  GameObject* given = pool->GetPooledObject(true);
  ASSERT_NE(given, nullptr);
  EXPECT_EQ(given->name(), "Car(copy) 2");
  EXPECT_EQ(pool->PooledObjects().size(), 1u);
  // The dropped copy is not replaced: with growth off the pool is now one smaller, and its last
  // copy is in use.
  EXPECT_EQ(pool->GetPooledObject(true), nullptr);
  Step();
}

TEST_F(PoolTest, ClearAndDestroyRemoveEveryCopyAndClearTellsDerivedPools) {
  // Built directly instead of through AddPool, since AddPool makes a plain Pool. Filling therefore
  // has to be started by hand with Initialize. That also lets the override run, as a virtual call
  // made from the base constructor would not reach it.
  RecordingPool pool(PoolSettings("Recorded", car, 2, true, nullptr));
  pool.Initialize();
  EXPECT_EQ(pool.calls, (std::vector<std::string>{"single:Car(copy) 1", "single:Car(copy) 2"}));
  // Copied before Clear empties the pool's own list, so the copies can still be checked
  // afterwards.
  std::vector<Ref<GameObject>> copies = pool.PooledObjects();
  pool.Clear();
  EXPECT_EQ(pool.calls.back(), "cleared");
  EXPECT_TRUE(pool.PooledObjects().empty());
  for (const auto& ref : copies) EXPECT_FALSE(ref.IsAlive());
  // Still filled as far as the pool knows: the next request grows by one.
  GameObject* grown = pool.GetPooledObject(true);
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(grown->name(), "Car(copy) e3");
  pool.Destroy();
  // Growth calls the single-copy hook too, which makes e3 the latest entry. It is still the latest
  // after Destroy, so no "cleared" was added.
  EXPECT_EQ(pool.calls.back(), "single:Car(copy) e3") << "Destroy does not report a clear";
}

// --- Multi pools ----------------------------------------------------------------------

TEST_F(PoolTest, MultiPoolsPickTheFirstTemplateWhoseRunningWeightReachesTheDraw) {
  GameObject* a = MakeTemplate("A");
  GameObject* b = MakeTemplate("B");
  struct Case {
    int weightA, weightB, r;
    const char* expected;
    // Set when the draw is above the sum of the weights. The pool then logs a line and falls back
    // to the first template.
    bool rangeError;
  };
  // Weights 30/70 give running sums 30 and 100: a draw of 30 still reaches A, 31 goes on to B. A
  // weight of 0 is passed over even for draw 1. Sums above 100 are accepted, so 60/60 with 61
  // gives B. Weights 30/50 stop at 80, so 81 and 90 reach no entry and yield A with a log line.
  const Case cases[] = {
      {30, 70, 1, "A", false}, {30, 70, 30, "A", false},  {30, 70, 31, "B", false}, {30, 70, 100, "B", false},
      {0, 100, 1, "B", false}, {100, 0, 100, "A", false}, {60, 60, 61, "B", false}, {30, 50, 81, "A", true},
      {30, 50, 90, "A", true}, {99, 1, 100, "B", false},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("weights " + std::to_string(c.weightA) + "/" + std::to_string(c.weightB) + " r " +
                 std::to_string(c.r));
    const std::string name = "Multi" + std::to_string(index++);
    auto pool = PoolManager::AddPool(PoolSettings(
        name, {{Ref<GameObject>(a), c.weightA, false}, {Ref<GameObject>(b), c.weightB, false}}, 1, true, nullptr));
    ASSERT_NE(pool, nullptr);
    // Drops lines logged so far, so the count below covers this hand-out alone.
    log().Clear();
    // Seeds again after the search in SeedFor, so that the pool's draw is the first one from that
    // seed.
    Random::InitState(SeedFor(c.r));
    GameObject* copy = pool->GetPooledObject(PooledObjectSettings());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name().substr(0, 1), c.expected);
    const std::string line = "[Pool Manager] Random value(" + std::to_string(c.r) +
                             ") is out of weights sum range at pool: \"" + name + "\"";
    EXPECT_EQ(log().Count(line), c.rangeError ? 1 : 0);
  }
}

TEST_F(PoolTest, MultiPoolsFillEachTemplateAndGrowWithinTheChosenOne) {
  GameObject* a = MakeTemplate("A");
  GameObject* b = MakeTemplate("B");
  auto pool = PoolManager::AddPool(
      PoolSettings("Multi", {{Ref<GameObject>(a), 50, false}, {Ref<GameObject>(b), 50, false}}, 2, true, nullptr));
  // Templates are filled one after the other from the same count: A gets 1 and 2, B gets 3 and 4.
  ASSERT_EQ(pool->MultiPooledObjects().size(), 2u);
  EXPECT_EQ(pool->MultiPooledObjects()[0][1]->name(), "A(copy) 2");
  EXPECT_EQ(pool->MultiPooledObjects()[1][0]->name(), "B(copy) 3");
  PooledObjectSettings s;
  pool->GetMultiPooledObjectByIndex(1, s);
  pool->GetMultiPooledObjectByIndex(1, s);
  // The first two requests took both B copies, so this one grows B's list to three. A's two copies
  // are free but are not used, as the index fixes the template.
  GameObject* grown = pool->GetMultiPooledObjectByIndex(1, s);
  EXPECT_EQ(grown->name(), "B(copy) e5");
  EXPECT_EQ(pool->MultiPooledObjects()[1].size(), 3u);
  EXPECT_EQ(pool->MultiPooledObjects()[0].size(), 2u);
  EXPECT_EQ(pool->MultiPoolPrefabByIndex(1).prefab.Get(), b);
  // An index past the end gives null and an error line instead of falling back to another
  // template.
  EXPECT_EQ(pool->GetMultiPooledObjectByIndex(7, s), nullptr);
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "Prefab index 7 is out of range at pool: \"Multi\""), 1);
}

// --- Missing templates ----------------------------------------------------------------

TEST_F(PoolTest, ASinglePoolWithoutATemplateLogsAndHandsOutNothing) {
  auto pool = PoolManager::AddPool(PoolSettings("Empty", nullptr, 5, true, nullptr));
  ASSERT_NE(pool, nullptr) << "the pool is registered all the same";
  EXPECT_EQ(log().Count("[PoolManager] There's no attached prefab at pool: \"Empty\""), 1);
  // A failed fill leaves the pool uninitialised, which is why the requests below try to fill it
  // again.
  EXPECT_FALSE(pool->IsInited());
  EXPECT_EQ(pool->GetPooledObject(true), nullptr);
  EXPECT_EQ(pool->GetPooledObject(Vector3{1, 1, 1}, true), nullptr);
  EXPECT_TRUE(pool->PooledObjects().empty());
  EXPECT_EQ(manager->SpawnedObjectsAmount(), 0);
  // One line from the fill in AddPool and one from each of the two requests: 1 + 2 = 3.
  EXPECT_EQ(log().Count("[PoolManager] There's no attached prefab at pool: \"Empty\""), 3)
      << "each request tries to fill the pool again";
}

TEST_F(PoolTest, AMultiPoolWithAMissingTemplateFillsTheOthersAndNeverCopiesTheMissingOne) {
  GameObject* a = MakeTemplate("A");
  auto pool = PoolManager::AddPool(
      PoolSettings("Half", {{Ref<GameObject>(a), 50, false}, {Ref<GameObject>(), 50, false}}, 2, true, nullptr));
  // The wording differs from the single pool's line ("not attached" against "no attached"), so the
  // two expected texts cannot be shared.
  EXPECT_EQ(log().Count("[PoolManager] There's not attached prefab at pool: \"Half\""), 1);
  EXPECT_TRUE(pool->IsInited());
  EXPECT_EQ(pool->MultiPooledObjects()[0].size(), 2u);
  EXPECT_TRUE(pool->MultiPooledObjects()[1].empty());
  PooledObjectSettings s;
  // Growth is on for this pool, yet an entry without a template has nothing to copy and gives
  // null.
  EXPECT_EQ(pool->GetMultiPooledObjectByIndex(1, s), nullptr);
  EXPECT_NE(pool->GetMultiPooledObjectByIndex(0, s), nullptr);
  EXPECT_FALSE(pool->IsAllPrefabsAssigned());

  // The vector type is spelled out because a bare {} could also be taken as the single-template
  // argument.
  auto none = PoolManager::AddPool(PoolSettings("NoTemplates", std::vector<Pool::MultiPoolPrefab>{}, 2, true, nullptr));
  EXPECT_EQ(none->GetPooledObject(s), nullptr) << "no template at all: nothing, and no crash";
}

// --- Registry -------------------------------------------------------------------------

TEST_F(PoolTest, AddingATakenNameLogsAndKeepsTheFirstPool) {
  auto first = AddSingle("Cars", 2);
  // A different size from the first pool, so copies made by mistake would show in the count: 2 + 4
  // = 6 instead of 2.
  auto second = AddSingle("Cars", 4);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(log().Count("[Pool manager] Adding a new pool failed. Name \"Cars\" already exists."), 1);
  EXPECT_EQ(log().Lines().back().level, LogLevel::Error);
  EXPECT_EQ(PoolManager::GetPoolByName("Cars"), first);
  EXPECT_EQ(manager->SpawnedObjectsAmount(), 2) << "the refused pool made no copies";
  EXPECT_EQ(manager->PoolsList().size(), 1u);
}

TEST_F(PoolTest, LookupsByNameFindRegisteredPoolsOnlyAndStayQuiet) {
  auto cars = AddSingle("Cars", 1);
  EXPECT_EQ(PoolManager::GetPoolByName("Cars"), cars);
  EXPECT_TRUE(PoolManager::PoolExists("Cars"));
  EXPECT_EQ(PoolManager::GetPoolByName("Trucks"), nullptr);
  EXPECT_FALSE(PoolManager::PoolExists("Trucks"));
  EXPECT_EQ(PoolManager::GetPoolByName(""), nullptr);
  EXPECT_TRUE(log().Lines().empty()) << "a missing name is an answer, not an error";
}

TEST_F(PoolTest, DestroyingAPoolDestroysItsCopiesAndFreesItsName) {
  auto cars = AddSingle("Cars", 3);
  // Keeps references of its own, since the pool's list cannot be relied on once the pool is
  // destroyed.
  std::vector<Ref<GameObject>> copies = cars->PooledObjects();
  PoolManager::DestroyPool(cars);
  for (const auto& ref : copies) EXPECT_FALSE(ref.IsAlive());
  EXPECT_FALSE(PoolManager::PoolExists("Cars"));
  EXPECT_TRUE(manager->PoolsList().empty());
  auto again = AddSingle("Cars", 1);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "already exists"), 0);
  EXPECT_EQ(again->PooledObjects()[0]->name(), "Car(copy) 4") << "the count never goes back";
  Step();
}

TEST_F(PoolTest, DestroyingARefusedPoolLeavesTheRegisteredOneAlone) {
  auto cars = AddSingle("Cars", 1);
  auto stray = std::make_shared<Pool>(PoolSettings("Cars", car, 1, true, nullptr));
  EXPECT_FALSE(stray->IsRuntimeCreated()) << "the name was already registered";
  // The stray shares its name with the registered pool, so this holds only if removal goes by the
  // pool itself and not by name.
  PoolManager::DestroyPool(stray);
  EXPECT_EQ(PoolManager::GetPoolByName("Cars"), cars);
  PoolManager::DestroyPool(nullptr);  // nothing happens
}

TEST_F(PoolTest, AHeldPoolOutlivesTheSceneWithoutTouchingDeadCopies) {
  // The test's shared pointer keeps the pool object alive after the manager is gone. Growth is
  // off, so a request can only be met from the listed copies, which are all dead by then.
  auto cars = AddSingle("Cars", 2, false);
  Object::Destroy(managerObject);
  for (const auto& ref : cars->PooledObjects()) Object::Destroy(ref.Get());
  Step();
  EXPECT_FALSE(PoolManager::instance.IsAlive());
  EXPECT_EQ(cars->GetPooledObject(true), nullptr);
  // Asks for re-parenting as well, so both the deactivation and the move have to pass over dead
  // references.
  cars->ReturnToPoolEverything(true);
  EXPECT_EQ(PoolManager::GetPoolByName("Cars"), nullptr);
}

// --- Editor list and start-up ------------------------------------------------------------

TEST_F(PoolTest, TheEditorListIsFilledBeforeTheGamesComponentsWakeAndDuplicatesAreDropped) {
  // The fixture's manager has to go first, so that the one in the scene becomes the registered
  // instance.
  Object::DestroyImmediate(managerObject);
  // "User" is listed before "Pools", so file order alone would wake PoolUser first; only the
  // execution order puts the manager ahead. The second "Cars" has size 7 so that copies made for
  // it would show in the totals.
  const auto scene = nlohmann::json::parse(R"({"objects": [
    {"name": "User", "components": [{"type": "PoolUser"}]},
    {"name": "CarTemplate", "id": "car", "active": false},
    {"name": "Container", "id": "box"},
    {"name": "Pools", "components": [{"type": "PoolManager", "objectsContainer": "box", "poolsList": [
      {"name": "Cars", "singlePoolPrefab": "car", "size": 2, "objectsContainer": "box"},
      {"name": "Cars", "singlePoolPrefab": "car", "size": 7},
      {"name": "Mixed", "type": "Multi", "size": 1,
       "multiPoolPrefabsList": [{"prefab": "car", "weight": 100, "isWeightLocked": true}]}
    ]}]}
  ]})");
  ASSERT_TRUE(SceneFile::BuildScene(scene, "pools.json"));
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "Load error"), 0);
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "\"Cars\" is used by more than one pool"), 1);
  auto* user = GameObject::Find("User")->GetComponent<PoolUser>();
  EXPECT_EQ(user->sawCopies, 2) << "the first \"Cars\" was filled before PoolUser woke";
  PoolManager* m = GameObject::Find("Pools")->GetComponent<PoolManager>();
  EXPECT_EQ(PoolManager::instance.Get(), m);
  EXPECT_EQ(m->ObjectsContainerTransform(), &GameObject::Find("Container")->transform());
  ASSERT_EQ(m->PoolsList().size(), 2u);
  auto cars = PoolManager::GetPoolByName("Cars");
  EXPECT_EQ(cars->Size(), 2);
  // Pools from the editor list are told apart from those added in code, which report true here.
  EXPECT_FALSE(cars->IsRuntimeCreated());
  EXPECT_EQ(cars->ObjectsContainer(), &GameObject::Find("Container")->transform());
  EXPECT_EQ(cars->PooledObjects()[0]->name(), "CarTemplate(copy) 1");
  auto mixed = PoolManager::GetPoolByName("Mixed");
  EXPECT_EQ(mixed->Type(), Pool::PoolType::Multi);
  EXPECT_EQ(mixed->MultiPooledObjects()[0].size(), 1u);
  // Two copies for "Cars" and one for "Mixed" make 3; the duplicate would have added seven more.
  EXPECT_EQ(m->SpawnedObjectsAmount(), 3) << "the dropped duplicate made no copies";
  // The duplicate is gone from the list, so index 1 is "Mixed". An index past the end, such as 5
  // below, gives false.
  EXPECT_TRUE(m->IsAllPrefabsAssignedAtPool(1));
  EXPECT_FALSE(m->IsAllPrefabsAssignedAtPool(5));
}

TEST_F(PoolTest, ACopiedManagerOwnsPoolsOfItsOwn) {
  Object::DestroyImmediate(managerObject);
  const auto scene = nlohmann::json::parse(R"({"objects": [
    {"name": "CarTemplate", "id": "car", "active": false},
    {"name": "Pools", "components": [{"type": "PoolManager", "poolsList": [
      {"name": "Cars", "singlePoolPrefab": "car", "size": 2}]}]}
  ]})");
  ASSERT_TRUE(SceneFile::BuildScene(scene, "pools.json"));
  GameObject* original = GameObject::Find("Pools");
  auto* first = original->GetComponent<PoolManager>();
  // The pool has no container, so its copies lie at the scene root and are not cloned along with
  // the manager's object.
  GameObject* copy = Object::Instantiate(original);
  auto* second = copy->GetComponent<PoolManager>();
  ASSERT_EQ(second->PoolsList().size(), 1u);
  EXPECT_NE(second->PoolsList()[0], first->PoolsList()[0]) << "not shared with the original";
  EXPECT_EQ(second->PoolsList()[0]->SinglePoolPrefab(), first->PoolsList()[0]->SinglePoolPrefab())
      << "a template outside the copied object is still the same one";
  // Two and not four: the new pool does not take over the original's copies before filling its own
  // list.
  EXPECT_EQ(second->PoolsList()[0]->PooledObjects().size(), 2u) << "filled by the copy's own Awake";
  EXPECT_EQ(first->PoolsList()[0]->PooledObjects().size(), 2u);
}

TEST_F(PoolTest, ALookupBeforeTheManagerWokeSetsItUpOnceOnly) {
  Object::DestroyImmediate(managerObject);
  Step();
  GameObject* sleeping = GameObject::Create("Pools");
  sleeping->SetActive(false);
  auto* m = sleeping->AddComponent<PoolManager>();  // no Awake on an inactive object
  EXPECT_FALSE(PoolManager::instance.IsAlive());
  // The null result is for the unknown name. The call still has an effect: it looks for a manager
  // in the scene and sets it up, although its object is inactive.
  EXPECT_EQ(PoolManager::GetPoolByName("Anything"), nullptr);
  EXPECT_EQ(PoolManager::instance.Get(), m) << "found in the scene and registered";
  ASSERT_NE(PoolManager::AddPool(PoolSettings("Cars", car, 2, true, nullptr)), nullptr);
  sleeping->SetActive(true);  // its own Awake now: no second set-up
  // A repeated set-up on activation could lose the pool or fill it twice, so both the list and the
  // manager's count must still be 2.
  EXPECT_EQ(PoolManager::GetPoolByName("Cars")->PooledObjects().size(), 2u);
  EXPECT_EQ(m->SpawnedObjectsAmount(), 2);
}

TEST_F(PoolTest, WithoutAnyManagerAddPoolLogsAndGivesNothing) {
  Object::DestroyImmediate(managerObject);
  Step();
  // Adding needs a manager to own the pool, so its absence is logged as an error, and the caller
  // must be ready for null.
  EXPECT_EQ(PoolManager::AddPool(PoolSettings("Cars", car, 2, true, nullptr)), nullptr);
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "no pool manager in the scene"), 1);
  EXPECT_EQ(PoolManager::GetPoolByName("Cars"), nullptr);
}

TEST_F(PoolTest, TheManagerRunsBeforeDefaultOrderComponents) {
  // Lower values wake earlier. The start-up test depends on this value to have its pools filled
  // before PoolUser looks for them.
  EXPECT_EQ(PoolManager::StaticType().executionOrder, -150);
}

// --- Settings values -----------------------------------------------------------------------

TEST_F(PoolTest, PoolSettingsCopyAPoolAndResetToDefaults) {
  GameObject* container = GameObject::Create("Container");
  // Size and growth differ from the defaults and a container is set, so the checks after Reset
  // show that these fields really changed.
  auto cars = AddSingle("Cars", 4, false, &container->transform());
  PoolSettings copied(*cars);
  EXPECT_EQ(copied.name, "Cars");
  EXPECT_EQ(copied.singlePoolPrefab.Get(), car);
  EXPECT_EQ(copied.size, 4);
  EXPECT_FALSE(copied.autoSizeIncrement);
  // The container is passed in as a Transform but held as a reference to its GameObject.
  EXPECT_EQ(copied.objectsContainer.Get(), container);
  copied.Reset();
  EXPECT_EQ(copied.name, "");
  EXPECT_EQ(copied.type, Pool::PoolType::Single);
  EXPECT_FALSE(copied.singlePoolPrefab.IsAlive());
  EXPECT_EQ(copied.size, 10);
  EXPECT_TRUE(copied.autoSizeIncrement);
  EXPECT_FALSE(copied.objectsContainer.IsAlive());
  PoolSettings chained;
  chained.SetName("X").SetType(Pool::PoolType::Multi).SetSize(3).SetAutoSizeIncrement(false);
  EXPECT_EQ(chained.name, "X");
  EXPECT_EQ(chained.type, Pool::PoolType::Multi);
  EXPECT_EQ(chained.size, 3);
}

TEST_F(PoolTest, RecalculatingWeightsSharesWhatTheLockedEntriesLeave) {
  GameObject* a = MakeTemplate("A");
  struct Case {
    std::vector<Pool::MultiPoolPrefab> in;
    std::vector<int> out;
  };
  const Ref<GameObject> r(a);
  // Unlocked entries share 100 minus the locked weights, and the remainder goes one point each to
  // the first of them. Three unlocked: 100 / 3 = 33, remainder 1, so 34, 33, 33. With 10 locked,
  // 90 / 4 = 22, remainder 2, so 23, 23, 22, 22; the old weight 5 has no influence. With 100
  // locked nothing is left, and the old 9 becomes 0.
  const Case cases[] = {
      {{{r, 0, false}, {r, 0, false}, {r, 0, false}}, {34, 33, 33}},
      {{{r, 40, true}, {r, 0, false}, {r, 0, false}}, {40, 30, 30}},
      {{{r, 10, true}, {r, 0, false}, {r, 5, false}, {r, 0, false}, {r, 0, false}}, {10, 23, 23, 22, 22}},
      {{{r, 100, true}, {r, 9, false}}, {100, 0}},
  };
  for (const Case& c : cases) {
    // Size 0 and no Initialize call: the weights are worked out from the settings alone, without
    // any copies.
    Pool pool(PoolSettings("W", c.in, 0, true, nullptr));
    pool.RecalculateWeights();
    std::vector<int> got;
    for (int i = 0; i < pool.MultiPoolPrefabsAmount(); ++i) got.push_back(pool.MultiPoolPrefabByIndex(i).weight);
    EXPECT_EQ(got, c.out);
  }
}

}  // namespace
