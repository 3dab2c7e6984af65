// ParticleSystem: a simple emitter drawn as camera-facing coloured quads
// (round soft dots unless the material gives a texture). It emits
// continuously (`emissionRate` per second) and in bursts at set times of each
// cycle of `duration` seconds, moves particles by their speed and gravity on
// scaled time in Update, and fades colour and size over each particle's life.
//
// Play starts (or resumes) emission; Stop ends emission and lets the live
// particles finish (or clears them). The system is playing from Play until it
// is stopped, or, when not looping, until the cycle is over and the last
// particle has died. When it stops with no particles left, `stopAction` runs
// once: nothing, deactivate the object, or destroy it (self-removing effects).
// Particle storage is sized to `maxParticles` at the first Play, so running
// effects allocate nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/type_info.h"
#include "engine/core/vector.h"
#include "engine/render/renderer.h"

namespace engine {

enum class ParticleShape { Sphere, Hemisphere, Cone };
enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopAction { None, Disable, Destroy };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

/// A number of particles emitted at once, `time` seconds into each cycle.
struct ParticleBurst {
  ENGINE_STRUCT(ParticleBurst)
  float time = 0.0f;
  int count = 10;
  static void Reflect(TypeBuilder<ParticleBurst>& t);
};

class ParticleSystem : public Renderer {
  ENGINE_OBJECT(ParticleSystem)

 public:
  ParticleSystem();
  ~ParticleSystem() override;

  // --- Editor fields ------------------------------------------------------------------
  float duration = 1.0f;
  bool looping = false;
  bool playOnAwake = true;
  float startLifetime = 1.0f;
  float startSpeed = 3.0f;
  float startSize = 0.2f;
  Color startColor = Color::White();
  /// Colour and size multiplier reached at the end of each particle's life.
  Color endColor = Color(1, 1, 1, 0);
  float endSizeMultiplier = 1.0f;
  /// Multiplies gravity (9.81 units per second squared, down).
  float gravityModifier = 0.0f;
  /// Particles per second while emitting.
  float emissionRate = 0.0f;
  std::vector<ParticleBurst> bursts;
  ParticleShape shape = ParticleShape::Sphere;
  /// Emission from within this radius of the origin.
  float shapeRadius = 0.1f;
  /// Half-angle in degrees of the cone around the object's forward axis.
  float shapeAngle = 25.0f;
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  ParticleStopAction stopAction = ParticleStopAction::None;
  int maxParticles = 200;

  // --- Control ---------------------------------------------------------------------------
  /// Starts emitting from the start of a cycle (resumes a paused system); children too when asked.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  /// Freezes the simulation (isPlaying stays false until Play).
  void Pause(bool withChildren = true);
  /// Removes the live particles.
  void Clear(bool withChildren = true);
  /// Emits `count` particles now (beyond maxParticles they are dropped).
  void Emit(int count);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  /// Not playing and no particle left (what the stop action waits for).
  bool isStopped() const { return state_ == State::Stopped && particles_.empty(); }
  bool isEmitting() const { return state_ == State::Playing && emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Seconds into the current cycle.
  float time() const { return time_; }
  /// Seeds this system's own random numbers (particles never draw from the game's).
  void SetRandomSeed(uint32_t seed) { rng_ = seed ? seed : 1u; }

  // --- Engine and render callbacks -------------------------------------------------------
  /// Plays when playOnAwake and stopped (every activation, so pooled effects replay).
  void OnEnable() override;
  void Update() override;
  const Mesh* drawMesh() const override;
  Matrix4x4 drawMatrix() const override;
  Bounds localBounds() const override;
  void PrepareFrame() override;

  static void Reflect(TypeBuilder<ParticleSystem>& t);

 protected:
  Material* defaultMaterial() const override;

 private:
  enum class State { Stopped, Playing, Paused };
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.2f;
  };

  /// Play / Stop with their children, callable by name (animation events, buttons).
  void PlayAll();
  void StopAll();
  void Simulate(float dt);
  void FireBursts(float from, float to);
  void EmitOne();
  void Reserve();
  void FinishIfDone();
  float Random01();
  Vector3 RandomDirection();
  template <class F>
  void ForEachChildSystem(F&& fn);

  std::vector<Particle> particles_;
  std::unique_ptr<Mesh> mesh_;
  Bounds particleBounds_ = Bounds::Empty();
  State state_ = State::Stopped;
  bool emitting_ = false;
  bool stopActionDone_ = true;
  float time_ = 0.0f;
  float emitDebt_ = 0.0f;
  uint32_t rng_;
};

}  // namespace engine
