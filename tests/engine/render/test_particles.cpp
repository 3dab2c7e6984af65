// Particle systems: bursts, continuous emission, play and stop, and the stop
// action of self-removing effects. The simulation runs without graphics.
#include <gtest/gtest.h>

#include "tests/engine/render/render_test_fixture.h"

namespace render_test {
namespace {

using namespace engine;

// Runs particle systems through fixed time steps and checks their counts and states, without
// graphics. Make builds a configured system, the test plays it, and Step advances time so that
// emission, ageing and stop actions take effect. A system counts as stopped only when it no longer
// emits and its last particle is gone, which is why many tests set a long lifetime to keep deaths
// out of the count.
class ParticleTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Install(RenderMode::None);
  }
  ParticleSystem* Make(bool playOnAwake = false) {
    GameObject* go = GameObject::Create("Effect");
    // The object is inactive while the component is added and set up, so that activation sees the
    // final playOnAwake and not its default.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = playOnAwake;
    ps->startLifetime = 0.5f;
    ps->duration = 1.0f;
    go->SetActive(true);
    return ps;
  }
};

TEST_F(ParticleTest, BurstsFireOncePerCycleAtTheirTime) {
  ParticleSystem* ps = Make();
  ps->startLifetime = 10;
  ps->bursts = {{0.0f, 5}, {0.25f, 3}};
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  Step(1, 0.1f);
  EXPECT_EQ(ps->particleCount(), 5);
  Step(1, 0.1f);
  EXPECT_EQ(ps->particleCount(), 5);
  // Time reaches 0.3 s here and passes the second burst at 0.25 s: 5 + 3 = 8.
  Step(1, 0.1f);
  EXPECT_EQ(ps->particleCount(), 8);
  // Takes the time to 1.3 s, past the duration of 1 s. A repeated cycle would have fired the
  // bursts again.
  Step(10, 0.1f);
  EXPECT_EQ(ps->particleCount(), 8) << "not looping: one cycle only";
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying()) << "still playing while particles live";
}

TEST_F(ParticleTest, LoopingRepeatsTheBursts) {
  ParticleSystem* ps = Make();
  ps->startLifetime = 100;
  ps->looping = true;
  ps->duration = 0.5f;
  ps->bursts = {{0.0f, 2}};
  ps->Play();
  Step(10, 0.1f);  // 1 s: cycles start at 0 and 0.5
  EXPECT_EQ(ps->particleCount(), 4);
  EXPECT_TRUE(ps->isEmitting());
}

TEST_F(ParticleTest, ContinuousEmissionFollowsTheRate) {
  ParticleSystem* ps = Make();
  ps->startLifetime = 100;
  ps->emissionRate = 20;
  ps->Play();
  Step(5, 0.1f);
  // 20 per second over 0.5 s gives 10.
  EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleTest, MaxParticlesCapsEmission) {
  ParticleSystem* ps = Make();
  ps->startLifetime = 100;
  ps->maxParticles = 7;
  // A burst larger than the limit is cut to fit and not dropped as a whole.
  ps->bursts = {{0.0f, 50}};
  ps->Play();
  Step(1, 0.1f);
  EXPECT_EQ(ps->particleCount(), 7);
}

TEST_F(ParticleTest, StopEndsEmissionAndParticlesDieOut) {
  ParticleSystem* ps = Make();
  ps->looping = true;
  ps->emissionRate = 50;
  ps->Play();
  Step(3, 0.1f);
  ASSERT_GT(ps->particleCount(), 0);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isStopped()) << "its particles still show";
  int before = ps->particleCount();
  Step(1, 0.1f);
  EXPECT_LE(ps->particleCount(), before);
  // With the step above, 0.7 s have passed since Stop, longer than the lifetime of 0.5 s, so even
  // the youngest particle is gone.
  Step(6, 0.1f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
  ps->Play();
  ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, NaturalEndStopsPlaying) {
  ParticleSystem* ps = Make();
  ps->bursts = {{0.0f, 3}};
  ps->Play();
  Step(1, 0.1f);
  EXPECT_TRUE(ps->isPlaying());
  // The particles die at about 0.5 s, but the system plays on until its cycle ends at 1 s, so the
  // total of 2.1 s leaves a wide margin.
  Step(20, 0.1f);  // cycle 1 s, lifetime 0.5 s
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleTest, DestroyStopActionRemovesTheEffect) {
  ParticleSystem* ps = Make();
  ps->stopAction = ParticleStopAction::Destroy;
  ps->bursts = {{0.0f, 3}};
  // Taken before playing, because the raw pointer must not be used once the effect has destroyed
  // itself; the Ref can still be asked.
  Ref<GameObject> effect(ps->gameObject());
  ps->Play();
  Step(4, 0.1f);
  EXPECT_TRUE(effect.IsAlive()) << "particles still live at 0.4 s";
  Step(10, 0.1f);
  EXPECT_FALSE(effect.IsAlive());
}

TEST_F(ParticleTest, DisableStopActionAndReplayOnEnable) {
  ParticleSystem* ps = Make(true);
  ps->stopAction = ParticleStopAction::Disable;
  ps->bursts = {{0.0f, 1}};
  EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
  Step(20, 0.1f);
  EXPECT_FALSE(ps->gameObject()->activeSelf());
  // Activation starts play again because playOnAwake is set, and it does so each time the object
  // is enabled, not just the first.
  ps->gameObject()->SetActive(true);
  EXPECT_TRUE(ps->isPlaying()) << "a pooled effect replays when it comes back";
}

TEST_F(ParticleTest, PlayAndStopReachChildSystems) {
  ParticleSystem* parent = Make();
  ParticleSystem* child = Make();
  ParticleSystem* grandChild = Make();
  child->transform().SetParent(&parent->transform());
  grandChild->transform().SetParent(&child->transform());
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  EXPECT_TRUE(grandChild->isPlaying());
  // Passing false limits the call to this system. The plain Stop below must still reach the
  // descendants, though the parent itself has already stopped.
  parent->Stop(false);
  EXPECT_TRUE(child->isPlaying());
  parent->Stop();
  EXPECT_FALSE(grandChild->isPlaying());
  child->Play(false);
  EXPECT_FALSE(grandChild->isPlaying());
}

TEST_F(ParticleTest, PausedSystemsFreeze) {
  ParticleSystem* ps = Make();
  // Longer than the whole test, so no particle dies and the count changes only through emission.
  ps->startLifetime = 10;
  ps->startSpeed = 1;
  ps->emissionRate = 10;
  ps->Play();
  Step(5, 0.1f);
  ps->Pause();
  int n = ps->particleCount();
  Step(5, 0.1f);
  EXPECT_EQ(ps->particleCount(), n);
  EXPECT_TRUE(ps->isPaused());
  ps->Play();
  Step(5, 0.1f);
  EXPECT_GT(ps->particleCount(), n);
}

TEST_F(ParticleTest, WorldSpaceParticlesStayWhereTheyWereEmitted) {
  ParticleSystem* ps = Make();
  ps->startSpeed = 0;
  // With no speed and no radius, the particle sits exactly at the emitter, so the centre of the
  // bounds is its position.
  ps->shapeRadius = 0;
  ps->startLifetime = 10;
  ps->simulationSpace = ParticleSimulationSpace::World;
  ps->transform().SetPosition({5, 0, 0});
  ps->Emit(1);
  ps->transform().SetPosition({-5, 0, 0});
  Step();
  EXPECT_NEAR(ps->bounds().center.x, 5.0f, 1e-4f);
  ps->simulationSpace = ParticleSimulationSpace::Local;
  Step();
  // The particle's stored x of 5 now counts as an offset from the object at -5, and -5 + 5 is 0.
  EXPECT_NEAR(ps->bounds().center.x, 0.0f, 1e-4f) << "local particles follow their object";
}

TEST_F(ParticleTest, CallableByNameFromEvents) {
  ParticleSystem* ps = Make();
  ps->bursts = {{0.0f, 1}};
  // The methods are found by name and called without arguments, as an event would do it.
  ps->gameObject()->SendMessage("Play");
  EXPECT_TRUE(ps->isPlaying());
  ps->gameObject()->SendMessage("Stop");
  EXPECT_FALSE(ps->isPlaying());
}

}  // namespace
}  // namespace render_test
