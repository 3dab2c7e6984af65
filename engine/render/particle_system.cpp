// Particle emission, simulation and billboard geometry; see particle_system.h.
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

namespace {
// Emits particles, moves them and rebuilds one mesh with a quad per particle for drawing. Update
// runs Simulate, which ages and moves particles and emits new ones, and then FinishIfDone, which
// carries out the stop action once nothing is left alive. PrepareFrame turns the particle list
// into vertices and bounds, and drawMesh and drawMatrix hand out the result. state_ and emitting_
// are separate: a system that has finished emitting stays Playing until its last particle dies.
// Play, Stop, Pause and Clear can also pass down to the systems below in the hierarchy.
const char* const kShapeNames[] = {"Sphere", "Hemisphere", "Cone"};
const char* const kSpaceNames[] = {"Local", "World"};
const char* const kStopActionNames[] = {"None", "Disable", "Destroy"};
constexpr float kGravity = 9.81f;
constexpr int kParticleCap = 100000;  // keeps a mistyped maxParticles from exhausting memory
uint32_t nextSeed = 0x9E3779B9u;
}  // namespace

template <>
struct EnumNames<ParticleShape> {
  static constexpr const char* const* names = kShapeNames;
  // Has to equal the length of kShapeNames; the two tables below follow the same rule.
  static constexpr int count = 3;
};
template <>
struct EnumNames<ParticleSimulationSpace> {
  static constexpr const char* const* names = kSpaceNames;
  static constexpr int count = 2;
};
template <>
struct EnumNames<ParticleStopAction> {
  static constexpr const char* const* names = kStopActionNames;
  static constexpr int count = 3;
};

void ParticleBurst::Reflect(TypeBuilder<ParticleBurst>& t) {
  t.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
  t.Base<Renderer>()
      .Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("endSizeMultiplier", &ParticleSystem::endSizeMultiplier)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("emissionRate", &ParticleSystem::emissionRate)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("shape", &ParticleSystem::shape)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("shapeAngle", &ParticleSystem::shapeAngle)
      .Field("simulationSpace", &ParticleSystem::simulationSpace)
      .Field("stopAction", &ParticleSystem::stopAction)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Method("Play", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::PlayAll))
      .Method("Stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::StopAll));
}

// Each system takes the shared seed and then advances it, so systems created one after another get
// different random sequences.
ParticleSystem::ParticleSystem() : mesh_(std::make_unique<Mesh>()), rng_(nextSeed) {
  nextSeed = nextSeed * 1664525u + 1013904223u;
  // The shifts and xors in Random01 turn 0 into 0 forever, so a zero state must not occur.
  if (rng_ == 0) rng_ = 1;
  mesh_->SetName("Particles");
}

ParticleSystem::~ParticleSystem() = default;

Material* ParticleSystem::defaultMaterial() const { return Material::defaultParticleMaterial(); }

float ParticleSystem::Random01() {
  // xorshift32: cheap, and private to this system.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly. Dividing by 2^24 gives 0 up to 16777215/16777216, so the
  // result never reaches 1.
  return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

// A uniform height z with a uniform angle spreads directions evenly over the sphere. The max keeps
// a rounding error from putting a negative number under the root.
Vector3 ParticleSystem::RandomDirection() {
  float z = Random01() * 2.0f - 1.0f, a = Random01() * 2.0f * Mathf::PI;
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

namespace {
// The nearest particle systems below `t`: each one passes the call on to its own children.
template <class F>
void VisitChildSystems(const Transform& t, F& fn) {
  for (Transform* child : t.children()) {
    GameObject* o = child->gameObject();
    // An object that is not alive is skipped together with everything below it.
    if (!o->IsAlive()) continue;
    if (ParticleSystem* p = o->GetComponent<ParticleSystem>()) fn(*p);
    else VisitChildSystems(*child, fn);
  }
}
}  // namespace

template <class F>
void ParticleSystem::ForEachChildSystem(F&& fn) {
  VisitChildSystems(transform(), fn);
}

// Makes room for the full particle count ahead of emission: 1000 particles need 4000 vertices and
// 6000 indices. Lowering maxParticles later does not give memory back.
void ParticleSystem::Reserve() {
  int cap = std::clamp(maxParticles, 0, kParticleCap);
  if (particles_.capacity() >= static_cast<size_t>(cap)) return;
  particles_.reserve(static_cast<size_t>(cap));
  mesh_->MutableVertices().reserve(static_cast<size_t>(cap) * 4);
  mesh_->MutableColors().reserve(static_cast<size_t>(cap) * 4);
  mesh_->MutableUVs().reserve(static_cast<size_t>(cap) * 4);
  mesh_->MutableUV2s().reserve(static_cast<size_t>(cap) * 4);
  mesh_->MutableTriangles().reserve(static_cast<size_t>(cap) * 6);
}

void ParticleSystem::PlayAll() { Play(true); }
void ParticleSystem::StopAll() { Stop(true); }

void ParticleSystem::Play(bool withChildren) {
  // A paused system resumes with its time and emission debt intact, and a stopped one starts a new
  // cycle. One that is already playing is left as it is. Particles still alive from an earlier run
  // are kept.
  if (state_ == State::Paused) {
    state_ = State::Playing;
  } else if (state_ == State::Stopped) {
    Reserve();
    state_ = State::Playing;
    emitting_ = true;
    stopActionDone_ = false;
    time_ = 0.0f;
    emitDebt_ = 0.0f;
  }
  if (withChildren) ForEachChildSystem([](ParticleSystem& p) { p.Play(true); });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  // Rearms the stop action only if the system was running or paused, so stopping an already
  // stopped system does not trigger the action again.
  if (state_ != State::Stopped) stopActionDone_ = false;
  // Particles that are not cleared live on, because Update simulates in every state but Paused.
  // The stop action waits for the last of them.
  state_ = State::Stopped;
  emitting_ = false;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
  if (withChildren) ForEachChildSystem([behavior](ParticleSystem& p) { p.Stop(true, behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
  if (state_ == State::Playing) state_ = State::Paused;
  if (withChildren) ForEachChildSystem([](ParticleSystem& p) { p.Pause(true); });
}

void ParticleSystem::Clear(bool withChildren) {
  particles_.clear();
  if (withChildren) ForEachChildSystem([](ParticleSystem& p) { p.Clear(true); });
}

// Works in any state, including before the first Play, which is why it reserves too. A count of
// zero or less emits nothing.
void ParticleSystem::Emit(int count) {
  Reserve();
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  // At the limit the particle is dropped, not postponed.
  if (particles_.size() >= static_cast<size_t>(std::clamp(maxParticles, 0, kParticleCap))) return;
  Vector3 dir;
  switch (shape) {
    case ParticleShape::Sphere: dir = RandomDirection(); break;
    case ParticleShape::Hemisphere: {
      dir = RandomDirection();
      dir.y = std::fabs(dir.y);
      break;
    }
    case ParticleShape::Cone: {
      float half = std::clamp(shapeAngle, 0.0f, 180.0f) * Mathf::Deg2Rad;
      // A uniform cosine spreads directions evenly over the cone's cap. shapeAngle is measured
      // from the z axis to the edge: at 60 degrees the cosine lies between 0.5 and 1, and 180
      // covers the whole sphere.
      float cosT = 1.0f - Random01() * (1.0f - std::cos(half));
      float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT)), a = Random01() * 2.0f * Mathf::PI;
      dir = {sinT * std::cos(a), sinT * std::sin(a), cosT};
      break;
    }
  }
  Particle p;
  // Position and velocity share one direction, so particles fly outward from the centre.
  p.position = dir * (shapeRadius * Random01());
  p.velocity = dir * startSpeed;
  // World particles are converted once, at birth, and do not follow the object afterwards. Local
  // ones stay in object space, and drawMatrix applies the transform.
  if (simulationSpace == ParticleSimulationSpace::World) {
    p.position = transform().TransformPoint(p.position);
    p.velocity = transform().TransformDirection(p.velocity);
  }
  // The minimum keeps the division by lifetime in PrepareFrame away from zero.
  p.lifetime = std::max(startLifetime, 0.001f);
  p.size = startSize;
  particles_.push_back(p);
}

void ParticleSystem::FireBursts(float from, float to) {
  for (const ParticleBurst& b : bursts)
    if (b.time >= from && b.time < to)
      for (int i = 0; i < b.count; ++i) EmitOne();
}

void ParticleSystem::Simulate(float dt) {
  // Age and move what is alive; the dead are swapped out (order does not matter).
  const Vector3 gravity{0, -kGravity * gravityModifier * dt, 0};
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle takes the dead one's slot, and i is not advanced because that particle
      // has not had its step yet.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity;
    p.position += p.velocity * dt;
    ++i;
  }
  // Particles already alive were moved above, whatever the state; from here on it is only
  // emission. New particles therefore start at age 0 and first move in the next step.
  if (state_ != State::Playing || !emitting_) return;
  const float cycle = std::max(duration, 0.001f);
  // Each burst fires in the step whose [from, to) holds its time, so exactly once per cycle.
  const float from = time_, to = time_ + dt;
  // Carries the fraction of a particle between steps: a rate of 10 with a step of 0.25 gives 2.5,
  // so two are emitted and 0.5 remains.
  emitDebt_ += std::max(emissionRate, 0.0f) * dt;
  while (emitDebt_ >= 1.0f) {
    EmitOne();
    emitDebt_ -= 1.0f;
  }
  if (to < cycle) {
    FireBursts(from, to);
    time_ = to;
    return;
  }
  // The step reaches the end of the cycle. With a duration of 2, a time of 1.9 and a step of 0.3,
  // this fires bursts in [1.9, 2); when looping, time wraps to 0.2 and bursts in [0, 0.2) follow.
  FireBursts(from, cycle);
  if (looping) {
    time_ = std::fmod(to - cycle, cycle);
    FireBursts(0.0f, time_);
  } else {
    time_ = cycle;
    emitting_ = false;
  }
}

void ParticleSystem::FinishIfDone() {
  // A run that ended by itself becomes Stopped here, so the next check treats it like an explicit
  // Stop.
  if (state_ == State::Playing && !emitting_ && particles_.empty()) state_ = State::Stopped;
  if (state_ != State::Stopped || !particles_.empty() || stopActionDone_) return;
  // Set before the action so that it runs once per stop, not in every later Update.
  stopActionDone_ = true;
  if (stopAction == ParticleStopAction::Disable) gameObject()->SetActive(false);
  else if (stopAction == ParticleStopAction::Destroy) Object::Destroy(gameObject());
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  // Children are left out. A system that was paused or still playing when disabled carries on
  // instead of restarting.
  if (playOnAwake && state_ == State::Stopped) Play(false);
}

void ParticleSystem::Update() {
  if (state_ != State::Paused) Simulate(Time::deltaTime());
  FinishIfDone();
}

// With no particles PrepareFrame returns early and the mesh still holds the last quads, so null is
// what keeps them from being drawn.
const Mesh* ParticleSystem::drawMesh() const { return particles_.empty() ? nullptr : mesh_.get(); }

Matrix4x4 ParticleSystem::drawMatrix() const {
  // World particles already have world positions; applying the object's matrix would transform
  // them twice.
  return simulationSpace == ParticleSimulationSpace::World ? Matrix4x4::Identity() : transform().localToWorldMatrix();
}

Bounds ParticleSystem::localBounds() const { return particleBounds_; }

void ParticleSystem::PrepareFrame() {
  const size_t n = particles_.size();
  particleBounds_ = Bounds::Empty();
  if (n == 0) return;
  auto& v = mesh_->MutableVertices();
  auto& c = mesh_->MutableColors();
  auto& uv = mesh_->MutableUVs();
  auto& corner = mesh_->MutableUV2s();
  auto& tri = mesh_->MutableTriangles();
  // Must be read before the resize. Going from 3 quads to 5 fills only quads 3 and 4; shrinking
  // cuts the arrays, so quads that return later are filled again.
  const size_t filledQuads = tri.size() / 6;
  v.resize(n * 4);
  c.resize(n * 4);
  uv.resize(n * 4);
  corner.resize(n * 4);
  tri.resize(n * 6);
  // Indices and uvs are the same for every quad: only quads new since the last frame need them.
  static const Vector2 kUV[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  static const Vector2 kCorner[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
  for (size_t q = filledQuads; q < n; ++q) {
    const int b = static_cast<int>(q * 4);
    // Two triangles share the diagonal: quad 1 has b = 4 and gives 4, 5, 6 and 4, 6, 7.
    const int quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
    std::copy(quad, quad + 6, tri.begin() + static_cast<std::ptrdiff_t>(q * 6));
    std::copy(kUV, kUV + 4, uv.begin() + static_cast<std::ptrdiff_t>(q * 4));
  }
  float largest = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    const Particle& p = particles_[i];
    float t = Mathf::Clamp01(p.age / p.lifetime);
    Color col = Color::Lerp(startColor, endColor, t);
    // Half the quad's side at this age. A size of 2 with an end multiplier of 0 gives 0.5 at half
    // the lifetime.
    float half = 0.5f * p.size * Mathf::LerpUnclamped(1.0f, endSizeMultiplier, t);
    largest = std::max(largest, std::fabs(half));
    for (int k = 0; k < 4; ++k) {
      // All four vertices sit at the particle's centre; what sets them apart is the corner offset
      // in uv2, already scaled by the half size.
      v[i * 4 + k] = p.position;
      c[i * 4 + k] = col;
      corner[i * 4 + k] = kCorner[k] * half;
    }
    particleBounds_.Encapsulate(p.position);
  }
  // Only centres have been enclosed so far, so the box grows on each axis by the largest half
  // size.
  particleBounds_.extents += Vector3::One() * largest;
  // MarkChanged does not recompute bounds, so they are handed to the mesh here.
  mesh_->SetBounds(particleBounds_);
  mesh_->MarkChanged();
}

}  // namespace engine
