// The animator's state machine: playing, transitions, time, pose and events.
#include "engine/animator/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animator/animator_codecs_internal.h"
#include "engine/animator/animator_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Runs a state machine over clips and turns its state into property values and method calls.
// Advance drives it: it takes a ready transition, moves the current playback and any fading one,
// queues the events passed, writes the pose and then dispatches the queue. Parameters, playbacks
// and binding tables are built for one controller, remembered in readyFor_, so EnsureData has to
// succeed before they are indexed. EnterState is where a new state starts, and the generation it
// bumps lets an event receiver's state change stop the remaining events.
constexpr double kMinLength = 1e-4;    // shorter clips count as instant
// Instant states that lead to one another would otherwise keep the loop in Advance going forever.
// Time left after the last permitted transition is dropped.
constexpr int kMaxStepsPerAdvance = 4;  // transitions taken within one advance
// Bounds the work when a long frame meets a very short looping clip.
constexpr int kMaxLoopsPerStep = 64;    // passes of a looping clip whose events one step may fire

// Kinds of one-time warnings, in the high bits of their keys.
enum WarnKind : uint64_t {
  kWarnController = 1,
  kWarnState,
  kWarnParameter,
  kWarnParameterType,
  kWarnLayer,
  kWarnBinding,
  kWarnReceiver,
  kWarnReentry,
};

// The cast to uint32_t keeps a negative hash from sign-extending into the kind bits:
// Key(kWarnState, -1) is 0x2FFFFFFFF.
uint64_t Key(WarnKind kind, int value = 0) { return (static_cast<uint64_t>(kind) << 32) | static_cast<uint32_t>(value); }

std::string NameOrHash(std::string_view name, int hash) {
  return name.empty() ? "hash " + std::to_string(hash) : "\"" + std::string(name) + "\"";
}

// The rule works one way only: a trigger can be used as a bool, but SetTrigger on a plain bool is
// refused, and so is mixing floats and ints.
bool TypeFits(AnimatorParameterType wanted, AnimatorParameterType actual) {
  if (wanted == actual) return true;
  // Triggers are bools that transitions reset: reading or setting one as a bool is fine.
  return wanted == AnimatorParameterType::Bool && actual == AnimatorParameterType::Trigger;
}

}  // namespace

void Animator::Reflect(TypeBuilder<Animator>& t) {
  t.Field("controller", &Animator::controller_)
      .Field("speed", &Animator::speed_)
      .Field("updateMode", &Animator::updateMode_)
      .Field("keepStateOnDisable", &Animator::keepStateOnDisable_)
      .Method("Play", &Animator::PlayNamed)
      .Method("SetTrigger", &Animator::SetTriggerNamed)
      .Method("ResetTrigger", &Animator::ResetTriggerNamed)
      .Method("SetSpeed", &Animator::SetSpeed);
}

// The message is built only for a key not seen before, so a problem that repeats every frame costs
// a short search and no string work. warned_ is mutable so that const getters can warn too.
template <class MakeMessage>
void Animator::WarnOnce(uint64_t key, MakeMessage&& make) const {
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
  warned_.push_back(key);
  Log::Warning(make());
}

// --- Set-up --------------------------------------------------------------------

void Animator::SetController(AnimatorController* controller) {
  controller_ = controller;
  // Clearing the marker forces a rebuild even when the same controller is set again. On a disabled
  // animator the rebuild waits for OnEnable or for the first call that needs the data.
  readyFor_ = nullptr;
  if (controller_ && isActiveAndEnabled()) EnsureReady();
}

bool Animator::EnsureData() {
  if (!controller_) {
    WarnOnce(Key(kWarnController), [&] { return "Animator on '" + name() + "' has no controller; it does nothing"; });
    return false;
  }
  // Building on demand lets Play and the parameter setters work before the component is first
  // enabled.
  if (readyFor_ != controller_) ResetMachine();
  return true;
}

// Stricter than EnsureData: a controller without a default state still accepts parameters, but
// there is nothing to advance.
bool Animator::EnsureReady() { return EnsureData() && current_.state >= 0; }

void Animator::ResetMachine() {
  readyFor_ = controller_;
  params_.clear();
  for (const AnimatorParameter& p : controller_->parameters()) params_.push_back(p.defaultValue);
  current_ = Playback{};
  previous_ = Playback{};
  fading_ = false;
  Rebind();
  if (controller_->defaultStateIndex() >= 0) EnterState(controller_->defaultStateIndex(), 0.0, 0.0f);
}

// Rebuilds the lookup tables and leaves state, time and parameters alone. Curves of all clips
// share one flat table: clips with 3 and 2 curves get offsets 0 and 3, so the second curve of the
// second clip is entry 4.
void Animator::Rebind() {
  bindings_.clear();
  curveBinding_.clear();
  clipCurveOffset_.clear();
  stateClip_.clear();
  if (!controller_ || !gameObject()) return;
  const auto& clips = controller_->clips();
  // The views point at strings owned by the clips' curves, so the list must not outlive this call.
  std::vector<std::pair<std::string_view, std::string_view>> keys;  // (path, property) per binding
  for (const AnimationClip* clip : clips) {
    clipCurveOffset_.push_back(static_cast<int>(curveBinding_.size()));
    // A curve without keys still takes an entry, as -1, so that offset plus curve index stays
    // correct for the curves after it.
    for (const ClipCurve& c : clip->curves()) curveBinding_.push_back(c.keys.empty() ? -1 : BindCurve(*clip, c, keys));
  }
  for (const AnimatorState& s : controller_->states()) {
    auto it = std::find(clips.begin(), clips.end(), s.clip);
    stateClip_.push_back(it == clips.end() ? -1 : static_cast<int>(it - clips.begin()));
  }
  const size_t n = bindings_.size();
  valuesCur_.assign(n, 0.0f);
  valuesPrev_.assign(n, 0.0f);
  captured_.assign(n, 0.0f);
  hasCur_.assign(n, 0);
  hasPrev_.assign(n, 0);
  pendingEvents_.reserve(16);
}

// Curves with the same path and property share one binding, even across clips; this is what lets a
// cross-fade blend two clips on one property.
int Animator::BindCurve(const AnimationClip& clip, const ClipCurve& curve,
                        std::vector<std::pair<std::string_view, std::string_view>>& keys) {
  for (size_t i = 0; i < keys.size(); ++i)
    if (keys[i].first == curve.path && keys[i].second == curve.property) return static_cast<int>(i);
  keys.emplace_back(curve.path, curve.property);
  AnimatedProperty property;
  Transform* target = curve.path.empty() ? &transform() : transform().Find(curve.path);
  if (!target || !AnimatedPropertyRegistry::Resolve(*target->gameObject(), curve.property, property)) {
    // Without the factor 31, an equal path and property would cancel to 0 in the XOR. Unsigned
    // arithmetic makes the product wrap instead of overflowing.
    const uint32_t key = static_cast<uint32_t>(StringToHash(curve.path)) ^ (static_cast<uint32_t>(StringToHash(curve.property)) * 31u);
    WarnOnce(Key(kWarnBinding, static_cast<int>(key)), [&] {
      return "Animator on '" + name() + "': clip '" + clip.name() + "' animates '" + curve.property + "' of '" +
             (curve.path.empty() ? name() : curve.path) + "', which " + (target ? "has no such property" : "does not exist") +
             "; the curve is ignored";
    });
  }
  // Added even when nothing was resolved, so bindings_ and keys stay the same size and an index
  // found in one is valid in the other. Later curves with the same key reuse the slot without
  // another lookup.
  bindings_.push_back(property);
  return static_cast<int>(bindings_.size() - 1);
}

// --- States ------------------------------------------------------------------------

const AnimatorState* Animator::StateAt(int index) const {
  if (!controller_ || index < 0 || static_cast<size_t>(index) >= controller_->states().size()) return nullptr;
  return &controller_->states()[static_cast<size_t>(index)];
}

// A state without a clip has length 0 and is therefore treated as instant.
double Animator::StateLength(int index) const {
  const AnimatorState* s = StateAt(index);
  return s && s->clip ? s->clip->length() : 0.0;
}

double Animator::StateRate(int index) const {
  const AnimatorState* s = StateAt(index);
  return s ? static_cast<double>(speed_) * s->speed : 0.0;
}

void Animator::EnterState(int state, double normalizedTime, float fadeDuration) {
  ++playGeneration_;
  if (fadeDuration > 0.0f && current_.state >= 0) {
    // Must run before the new state writes anything: these values are where the blend starts for
    // properties that only the new state animates.
    CaptureValues();
    // If a fade was already running, its older source is dropped here; at most two states are
    // blended at once.
    previous_ = current_;
    previous_.fresh = false;
    fading_ = true;
    fadeElapsed_ = 0.0;
    fadeDuration_ = fadeDuration;
  } else {
    fading_ = false;
    previous_ = Playback{};
  }
  const double len = StateLength(state);
  const AnimatorState* s = StateAt(state);
  double time = normalizedTime * len;
  // Normalized time 1.25 in a 2 s clip is 2.5 s. A looping state keeps that value, while a holding
  // one is clamped to 2.0. The negated test also clamps when the state is missing or too short to
  // loop.
  if (!(s && s->loop && len >= kMinLength)) time = std::clamp(time, 0.0, len);
  current_ = Playback{state, time, true};
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (stateName.empty()) return Play(0, layer, normalizedTime);
  const int hash = StringToHash(stateName);
  // Checked here as well as in the hash overload so that the warning can show the name. Both use
  // the same key, so only the first of them is logged.
  if (controller_ && controller_->FindState(hash) < 0) {
    WarnOnce(Key(kWarnState, hash), [&] {
      return "Animator on '" + name() + "': controller '" + controller_->name() + "' has no state \"" +
             std::string(stateName) + "\"";
    });
    return;
  }
  Play(hash, layer, normalizedTime);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
  if (layer != -1 && layer != 0) {
    WarnOnce(Key(kWarnLayer, layer), [&] { return "Animator on '" + name() + "' has one layer; Play on layer " + std::to_string(layer) + " is ignored"; });
    return;
  }
  if (!EnsureData()) return;
  // NaN is unequal to everything, itself included, so it would miss the test below and end up in
  // the playback time.
  if (std::isnan(normalizedTime)) normalizedTime = kKeepTime;
  const bool keepTime = normalizedTime == kKeepTime;
  if (stateNameHash == 0) {
    if (current_.state < 0) return;  // a controller without states
    if (keepTime) {
      // Same state, same time: only the direction of the next advance may change.
      ++playGeneration_;
      // Ending the fade makes the next pose show the current state at full weight.
      fading_ = false;
      previous_ = Playback{};
      return;
    }
    // Entering the state again marks it fresh, so an event exactly at the start time can fire
    // again.
    EnterState(current_.state, normalizedTime, 0.0f);
    return;
  }
  const int state = controller_->FindState(stateNameHash);
  if (state < 0) {
    WarnOnce(Key(kWarnState, stateNameHash), [&] {
      return "Animator on '" + name() + "': controller '" + controller_->name() + "' has no state with hash " +
             std::to_string(stateNameHash);
    });
    return;
  }
  // The default start is 0 even at a negative speed, where a holding state has nowhere to go; pass
  // 1 to run a clip backwards from its end.
  EnterState(state, keepTime ? 0.0 : normalizedTime, 0.0f);
}

bool Animator::HasState(int layer, int stateNameHash) const {
  return (layer == 0 || layer == -1) && controller_ && controller_->FindState(stateNameHash) >= 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  const AnimatorState* s = StateAt(current_.state);
  // Until the machine is built for the present controller, callers get a default info rather than
  // data from an earlier one.
  if (layer != 0 || !s || readyFor_ != controller_) return info;
  const double len = StateLength(current_.state);
  info.shortNameHash = s->nameHash;
  info.fullPathHash = s->fullPathHash;
  info.length = static_cast<float>(len);
  // A looping 2 s clip at 5 s reports 2.5: two full passes and half of the third. An instant state
  // reports 1, meaning finished.
  info.normalizedTime = len < kMinLength ? 1.0f : static_cast<float>(current_.time / len);
  info.speed = static_cast<float>(StateRate(current_.state));
  info.loop = s->loop;
  return info;
}

bool Animator::IsInTransition(int layer) const { return layer == 0 && fading_; }

// --- Parameters ---------------------------------------------------------------------

int Animator::CheckedParameter(int hash, std::string_view paramName, AnimatorParameterType type) const {
  if (!controller_) return -1;
  const int index = controller_->FindParameter(hash);
  if (index < 0) {
    WarnOnce(Key(kWarnParameter, hash), [&] {
      return "Animator on '" + name() + "': controller '" + controller_->name() + "' has no parameter " + NameOrHash(paramName, hash);
    });
    return -1;
  }
  if (!TypeFits(type, controller_->parameters()[static_cast<size_t>(index)].type)) {
    WarnOnce(Key(kWarnParameterType, hash), [&] {
      return "Animator on '" + name() + "': parameter " + NameOrHash(paramName, hash) + " is of another type";
    });
    return -1;
  }
  return index;
}

void Animator::SetParameter(int hash, std::string_view paramName, AnimatorParameterType type, float value) {
  // Has to come first: building the machine fills params_ with defaults, which would overwrite a
  // value stored earlier.
  if (!EnsureData()) return;
  const int index = CheckedParameter(hash, paramName, type);
  // Every type is stored as a float, so whole numbers are exact only up to 16777216 in size.
  if (index >= 0) params_[static_cast<size_t>(index)].value = value;
}

float Animator::GetParameter(int hash, std::string_view paramName, AnimatorParameterType type) const {
  const int index = CheckedParameter(hash, paramName, type);
  if (index < 0) return 0.0f;
  // Before the first use the machine is not built yet: the defaults hold.
  if (readyFor_ != controller_) return controller_->parameters()[static_cast<size_t>(index)].defaultValue.value;
  return params_[static_cast<size_t>(index)].value;
}

// --- Transitions -------------------------------------------------------------------

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  // All conditions must hold. An empty list holds too, so a transition with only an exit time
  // depends on time alone.
  for (const AnimatorCondition& c : t.conditions) {
    const float v = params_[static_cast<size_t>(c.parameterIndex)].value;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = v != 0.0f; break;
      case AnimatorConditionMode::IfNot: ok = v == 0.0f; break;
      case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
      case AnimatorConditionMode::Less: ok = v < c.threshold; break;
      // Both sides are rounded so that a value such as 1.9999 still equals 2.
      case AnimatorConditionMode::Equals: ok = std::lround(v) == std::lround(c.threshold); break;
      case AnimatorConditionMode::NotEqual: ok = std::lround(v) != std::lround(c.threshold); break;
    }
    if (!ok) return false;
  }
  return true;
}

// Triggers are consumed only when the transition is really taken; one tested by a transition that
// fails stays set. Clearing them first keeps a later step of the same advance from using them
// again. The offset is normalized time, the duration is in seconds.
void Animator::TakeTransition(const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions)
    if (controller_->parameters()[static_cast<size_t>(c.parameterIndex)].type == AnimatorParameterType::Trigger)
      params_[static_cast<size_t>(c.parameterIndex)].value = 0.0f;
  EnterState(t.toIndex, t.offset, t.duration);
}

// Transitions that can be taken before time moves: conditions only, or an exit
// time a holding state has already passed (it waited there for its conditions).
int Animator::FindTransitionBeforeStep() const {
  const auto& all = controller_->transitions();
  const AnimatorState* s = StateAt(current_.state);
  const double len = StateLength(current_.state);
  const bool forward = StateRate(current_.state) > 0.0;
  const double n = len < kMinLength ? 1.0 : current_.time / len;
  auto ready = [&](int index, bool fromAny) {
    const AnimatorTransition& t = all[static_cast<size_t>(index)];
    // Without this test, a bool that stays true would restart its own target state on every
    // advance.
    if (fromAny && t.toIndex == current_.state && !t.canTransitionToSelf) return false;
    // A holding state never gets past 1, so an exit time of 1.5 counts as reached at 1. Looping
    // states are left to ExitTimeCrossed, which looks for the crossing itself.
    if (t.hasExitTime && !(forward && !s->loop && n >= std::min(t.exitTime, 1.0f))) return false;
    return ConditionsHold(t);
  };
  // Any-state transitions are tried before the state's own, and within each list the first match
  // wins.
  for (int index : controller_->AnyStateTransitions())
    if (ready(index, true)) return index;
  for (int index : controller_->TransitionsFrom(current_.state))
    if (ready(index, false)) return index;
  return -1;
}

bool Animator::ExitTimeCrossed(const AnimatorTransition& t, const StepResult& r, double& crossN) const {
  const AnimatorState* s = StateAt(current_.state);
  if (!t.hasExitTime || StateRate(current_.state) <= 0.0) return false;
  const bool loop = s->loop && StateLength(current_.state) >= kMinLength;
  // For a looping state, an exit time of 1 or more is an absolute mark: 2.5 is crossed once,
  // halfway through the third pass.
  double mark = t.exitTime;
  if (!loop) {
    mark = std::min(mark, 1.0);
  } else if (mark < 1.0) {
    // Every pass of a looping state reaches its exit time once.
    mark = std::floor(r.prevN) + t.exitTime;
    if (mark <= r.prevN) mark += 1.0;
  }
  // The start is excluded and the end included, so a mark hit exactly by one step is not crossed
  // again by the next.
  if (!(r.prevN < mark && r.rawN >= mark)) return false;
  crossN = mark;
  return true;
}

// crossN is meaningful only when an index is returned, since a candidate whose conditions fail may
// have written to it. List order decides, not which mark is crossed first.
int Animator::FindExitTransition(const StepResult& r, double& crossN) const {
  const auto& all = controller_->transitions();
  auto crossed = [&](int index, bool fromAny) {
    const AnimatorTransition& t = all[static_cast<size_t>(index)];
    if (fromAny && t.toIndex == current_.state && !t.canTransitionToSelf) return false;
    return ExitTimeCrossed(t, r, crossN) && ConditionsHold(t);
  };
  for (int index : controller_->AnyStateTransitions())
    if (crossed(index, true)) return index;
  for (int index : controller_->TransitionsFrom(current_.state))
    if (crossed(index, false)) return index;
  return -1;
}

// --- Time ------------------------------------------------------------------------------

Animator::StepResult Animator::StepPlayback(Playback& p, double dt) {
  const AnimatorState* s = StateAt(p.state);
  const double len = StateLength(p.state);
  const double rate = StateRate(p.state);
  // A fresh instant state runs from 0 to 1 whatever dt is, so its exit times are crossed at once.
  // Later steps go from 1 to 1 and cross nothing; FindTransitionBeforeStep then handles a
  // transition still waiting for its conditions.
  if (len < kMinLength) {
    // An instant state is finished as soon as it is entered.
    StepResult r{p.fresh ? 0.0 : 1.0, rate > 0.0 ? 1.0 : 0.0};
    return r;
  }
  StepResult r{p.time / len, 0.0};
  const double raw = p.time + dt * rate;
  // At 1.8 s of a 2 s clip, a step of 0.5 s at rate 1 gives prevN 0.9 and rawN 1.15. A holding
  // state then stops at 2.0 s, while a looping one goes on to 2.3 s.
  r.rawN = raw / len;
  p.time = s->loop ? raw : std::clamp(raw, 0.0, len);
  return r;
}

void Animator::Advance(float deltaTime) {
  // A nested call would clear the event queue while DispatchEvents is still walking it.
  if (inAdvance_) {
    WarnOnce(Key(kWarnReentry), [&] { return "Animator on '" + name() + "': Advance called from its own event; ignored"; });
    return;
  }
  // An infinite or NaN step would stay in the playback time for good.
  if (!std::isfinite(deltaTime) || !EnsureReady()) return;
  inAdvance_ = true;
  pendingEvents_.clear();
  const auto& transitions = controller_->transitions();
  if (int t = FindTransitionBeforeStep(); t >= 0) TakeTransition(transitions[static_cast<size_t>(t)]);

  double remaining = deltaTime;
  for (int step = 0; step < kMaxStepsPerAdvance; ++step) {
    if (fading_) {
      // The fading state keeps moving and firing events, but its own transitions are no longer
      // examined.
      const double t0 = previous_.time;
      StepPlayback(previous_, remaining);
      CollectEvents(previous_, t0, previous_.time, false);
      // The whole remainder is added even if the current state exits below, because EnterState
      // then restarts or cancels the fade.
      fadeElapsed_ += remaining;
    }
    const double t0 = current_.time;
    const bool fresh = current_.fresh;
    const StepResult r = StepPlayback(current_, remaining);
    double crossN = 0.0;
    const int exit = FindExitTransition(r, crossN);
    if (exit < 0) {
      CollectEvents(current_, t0, current_.time, fresh);
      current_.fresh = false;
      break;
    }
    // Stop the source at its exit point; the rest of the step plays the destination.
    const double len = StateLength(current_.state);
    if (len >= kMinLength) {
      // Moving back to the exit point keeps events behind it from firing and makes a fade continue
      // from there.
      current_.time = crossN * len;
      // In a 2 s clip at rate 1, going from 0.5 to an exit at 0.75 uses 0.5 s of a 1 s step and
      // leaves 0.5 s for the destination. The rate is positive here, since ExitTimeCrossed rejects
      // any other.
      remaining = std::max(0.0, remaining - (crossN - r.prevN) * len / StateRate(current_.state));
    }
    // The source's events must be queued before TakeTransition replaces current_.
    CollectEvents(current_, t0, current_.time, fresh);
    current_.fresh = false;
    TakeTransition(transitions[static_cast<size_t>(exit)]);
  }
  if (fading_ && fadeElapsed_ >= fadeDuration_) {
    fading_ = false;
    previous_ = Playback{};
  }
  // The pose goes first so that receivers see the new values, and what they set themselves lasts
  // until the next advance.
  WritePose();
  DispatchEvents();
  inAdvance_ = false;
}

// --- Pose ------------------------------------------------------------------------------

void Animator::EvaluateInto(const Playback& p, std::vector<float>& values, std::vector<uint8_t>& has) const {
  // Only the flags are cleared; an entry in `values` is stale unless its flag is set.
  std::fill(has.begin(), has.end(), 0);
  if (p.state < 0 || static_cast<size_t>(p.state) >= stateClip_.size()) return;
  const int clipIndex = stateClip_[static_cast<size_t>(p.state)];
  if (clipIndex < 0) return;
  const AnimationClip* clip = controller_->clips()[static_cast<size_t>(clipIndex)];
  const double len = clip->length();
  double t = p.time;
  if (StateAt(p.state)->loop && len >= kMinLength) {
    // fmod keeps the sign, so in a 2 s clip -0.5 s has to be shifted to 1.5 s. A time of exactly 2
    // s samples the start of the clip.
    t = std::fmod(t, len);
    if (t < 0.0) t += len;
  }
  const float sample = static_cast<float>(t);
  const size_t offset = static_cast<size_t>(clipCurveOffset_[static_cast<size_t>(clipIndex)]);
  const auto& curves = clip->curves();
  for (size_t i = 0; i < curves.size(); ++i) {
    const int b = curveBinding_[offset + i];
    if (b < 0) continue;
    values[static_cast<size_t>(b)] = curves[i].Evaluate(sample);
    has[static_cast<size_t>(b)] = 1;
  }
}

void Animator::Write(size_t binding, float value) {
  const AnimatedProperty& p = bindings_[binding];
  if (!p.set) return;
  // The target is asked for at every write, and a null result skips the property.
  if (Object* target = p.Target()) p.set(*target, value);
}

void Animator::CaptureValues() {
  for (size_t i = 0; i < bindings_.size(); ++i) {
    const AnimatedProperty& p = bindings_[i];
    const Object* target = p.get ? p.Target() : nullptr;
    captured_[i] = target ? p.get(*target) : 0.0f;
  }
}

void Animator::WritePose() {
  if (bindings_.empty()) return;
  EvaluateInto(current_, valuesCur_, hasCur_);
  if (!fading_) {
    // Properties the current state does not animate are not touched and keep their last value.
    for (size_t i = 0; i < bindings_.size(); ++i)
      if (hasCur_[i]) Write(i, valuesCur_[i]);
    return;
  }
  // Cross-fade: blend from the fading state, or from the value the property
  // had when the fade began if only the new state animates it.
  EvaluateInto(previous_, valuesPrev_, hasPrev_);
  // 0.1 s into a 0.4 s fade the weight is 0.25, so going from 10 to 20 gives 12.5. The duration is
  // above 0 whenever fading_ is set.
  const float w = static_cast<float>(std::clamp(fadeElapsed_ / fadeDuration_, 0.0, 1.0));
  for (size_t i = 0; i < bindings_.size(); ++i) {
    if (hasCur_[i]) {
      const float from = hasPrev_[i] ? valuesPrev_[i] : captured_[i];
      Write(i, from + (valuesCur_[i] - from) * w);
    } else if (hasPrev_[i]) {
      // A property that only the old state animates follows it at full strength until the fade
      // ends, then stays where it was.
      Write(i, valuesPrev_[i]);
    }
  }
}

// --- Events ----------------------------------------------------------------------------

// Queues the events passed while the time went from t0 to t1: (t0, t1] forward,
// [t1, t0) backward, with t0 itself included on the first advance of a state.
void Animator::CollectEvents(const Playback& p, double t0, double t1, bool inclusiveStart) {
  const AnimatorState* s = StateAt(p.state);
  if (!s || !s->clip || s->clip->events().empty()) return;
  const AnimationClip* clip = s->clip;
  const auto& events = clip->events();
  const int count = static_cast<int>(events.size());
  const double len = clip->length();
  // A rate of 0 counts as forward. The range is then empty except on the first advance, where an
  // event at the start time still fires.
  const bool forward = StateRate(p.state) >= 0.0;
  const bool loop = s->loop && len >= kMinLength;
  auto passed = [&](double at) {
    if (forward) return (at > t0 || (inclusiveStart && at == t0)) && at <= t1;
    return (at < t0 || (inclusiveStart && at == t0)) && at >= t1;
  };
  auto queue = [&](double base) {
    if (forward) {
      for (int i = 0; i < count; ++i)
        if (passed(base + events[static_cast<size_t>(i)].time)) pendingEvents_.push_back({clip, i});
    } else {
      // Played backward, the later events are passed first.
      for (int i = count - 1; i >= 0; --i)
        if (passed(base + events[static_cast<size_t>(i)].time)) pendingEvents_.push_back({clip, i});
    }
  };
  if (!loop) {
    queue(0.0);
    return;
  }
  // In a looping 0.5 s clip, going from 0.4 to 1.1 touches passes 0, 1 and 2, with bases 0, 0.5
  // and 1.0; `passed` then drops the events outside the range.
  const double first = std::floor(t0 / len), last = std::floor(t1 / len);
  // Beyond the limit, the passes furthest from t0 lose their events.
  const double passes = std::min(std::fabs(last - first), static_cast<double>(kMaxLoopsPerStep));
  for (int k = 0; k <= static_cast<int>(passes); ++k) queue((forward ? first + k : first - k) * len);
}

bool Animator::CallEvent(GameObject& target, const ClipEvent& event) {
  // Collect first: a receiver may add or remove components of the object.
  eventTargets_.clear();
  for (const auto& c : target.components()) {
    if (!c->IsAlive()) continue;
    if (const MethodInfo* m = c->GetType().FindMethod(event.function)) eventTargets_.emplace_back(Ref<Component>(c.get()), m);
  }
  // Decided before any call, so a receiver that removes the others does not cause a no-receiver
  // warning.
  const bool received = !eventTargets_.empty();
  for (size_t i = 0; i < eventTargets_.size(); ++i) {
    auto [ref, method] = eventTargets_[i];
    // A component destroyed by an earlier receiver yields null here and is skipped.
    if (Component* c = ref.Get()) method->call(c, event.argument.value);
  }
  return received;
}

void Animator::DispatchEvents() {
  if (pendingEvents_.empty()) return;
  const Ref<Animator> self(this);
  // Taken after the transitions of this advance, so those don't discard their own events; only a
  // change made by a receiver does, even a replay of the same state.
  const uint32_t generation = playGeneration_;
  GameObject* target = gameObject();
  for (size_t i = 0; i < pendingEvents_.size(); ++i) {
    const PendingEvent pending = pendingEvents_[i];
    const ClipEvent& e = pending.clip->events()[static_cast<size_t>(pending.index)];
    if (e.function.empty()) continue;
    if (!CallEvent(*target, e))
      WarnOnce(Key(kWarnReceiver, StringToHash(e.function)), [&] {
        return "Animation event '" + e.function + "' of clip '" + pending.clip->name() + "' on '" + name() + "' has no receiver";
      });
    // A receiver that destroyed the animator or switched its state ends the
    // batch: the rest belongs to a pass that no longer happens.
    if (!self || playGeneration_ != generation) break;
  }
  pendingEvents_.clear();
}

// --- Callbacks -----------------------------------------------------------------------

void Animator::OnEnable() {
  // The reset ordered by OnDisable happens only now; clearing readyFor_ makes EnsureData below
  // rebuild the machine.
  if (resetOnEnable_) {
    resetOnEnable_ = false;
    readyFor_ = nullptr;
  }
  if (controller_) {
    if (readyFor_ == controller_) Rebind();  // children may have changed while disabled
    else EnsureData();
  }
  if (AnimatorSystem* system = AnimatorSystem::Current()) {
    system->Join(*this);
  } else {
    // The value 1 keeps this key apart from the missing-controller warning, which uses the same
    // kind with 0.
    WarnOnce(Key(kWarnController, 1), [&] {
      return "Animator on '" + name() + "': the animator module is not installed (InstallAnimator); it does not run";
    });
  }
}

void Animator::OnDisable() {
  if (AnimatorSystem* system = AnimatorSystem::Current()) system->Leave(*this);
  // An object inactive in the hierarchy tells a deactivation apart from disabling just this
  // component, which keeps its state.
  if (!keepStateOnDisable_ && gameObject() && !gameObject()->activeInHierarchy()) resetOnEnable_ = true;
}

}  // namespace engine
