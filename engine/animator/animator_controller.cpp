// Controller loading: hashing, transition resolution and validation.
#include "engine/animator/animator_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/animator/animator.h"
#include "engine/animator/animator_codecs_internal.h"
#include "engine/core/log.h"

namespace engine {

// Binds the controller's data-file fields and turns the loaded names into hashes and indexes.
// OnLoaded first hashes parameters and states, then picks the default state, and last lets
// ResolveTransition check each transition and file it under its source state or under "Any State".
// That order matters, because the Find methods compare the stored hashes. The Add methods only
// append raw entries, so Rebuild must run before these can be looked up or followed.
void AnimatorParameter::Reflect(TypeBuilder<AnimatorParameter>& t) {
  t.Field("name", &AnimatorParameter::name)
      .Field("type", &AnimatorParameter::type)
      .Field("default", &AnimatorParameter::defaultValue);
}

void AnimatorCondition::Reflect(TypeBuilder<AnimatorCondition>& t) {
  t.Field("parameter", &AnimatorCondition::parameter)
      .Field("mode", &AnimatorCondition::mode)
      .Field("threshold", &AnimatorCondition::threshold);
}

void AnimatorState::Reflect(TypeBuilder<AnimatorState>& t) {
  t.Field("name", &AnimatorState::name)
      .Field("clip", &AnimatorState::clip)
      .Field("speed", &AnimatorState::speed)
      .Field("loop", &AnimatorState::loop);
}

void AnimatorTransition::Reflect(TypeBuilder<AnimatorTransition>& t) {
  t.Field("from", &AnimatorTransition::from)
      .Field("to", &AnimatorTransition::to)
      .Field("conditions", &AnimatorTransition::conditions)
      .Field("hasExitTime", &AnimatorTransition::hasExitTime)
      .Field("exitTime", &AnimatorTransition::exitTime)
      .Field("duration", &AnimatorTransition::duration)
      .Field("offset", &AnimatorTransition::offset)
      .Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
}

void AnimatorController::Reflect(TypeBuilder<AnimatorController>& t) {
  t.Field("parameters", &AnimatorController::parameters_)
      .Field("defaultState", &AnimatorController::defaultState_)
      .Field("states", &AnimatorController::states_)
      .Field("transitions", &AnimatorController::transitions_);
}

namespace {

// Exact comparison is kept to Int, so Equals on a Float is refused. A condition left at the
// default mode If fits only a Bool or a Trigger.
bool ConditionFitsType(AnimatorConditionMode mode, AnimatorParameterType type) {
  using M = AnimatorConditionMode;
  using T = AnimatorParameterType;
  switch (type) {
    case T::Trigger: return mode == M::If;
    case T::Bool: return mode == M::If || mode == M::IfNot;
    case T::Float: return mode == M::Greater || mode == M::Less;
    case T::Int: return mode == M::Greater || mode == M::Less || mode == M::Equals || mode == M::NotEqual;
  }
  return false;
}

}  // namespace

// May run again through Rebuild: each derived list is cleared or reassigned before it is filled.
void AnimatorController::OnLoaded() {
  const std::string where = "AnimatorController \"" + name() + "\": ";
  for (AnimatorParameter& p : parameters_) {
    p.nameHash = Animator::StringToHash(p.name);
    // Rounds halves away from zero, so an Int default of 2.5 becomes 3.
    if (p.type != AnimatorParameterType::Float) p.defaultValue.value = std::round(p.defaultValue.value);
    // A trigger starts unset whatever default the file gives.
    if (p.type == AnimatorParameterType::Trigger) p.defaultValue.value = 0.0f;
  }
  // Each pair is compared once, by hash. Duplicates stay in the list so that indexes match the
  // file; FindParameter returns the lowest match, which is why the first one wins.
  for (size_t i = 0; i < parameters_.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (parameters_[j].nameHash == parameters_[i].nameHash)
        Log::Error(where + "two parameters are named \"" + parameters_[i].name + "\"; the first one is used");

  clips_.clear();
  for (size_t i = 0; i < states_.size(); ++i) {
    AnimatorState& s = states_[i];
    s.nameHash = Animator::StringToHash(s.name);
    s.fullPathHash = Animator::StringToHash("Base Layer." + s.name);
    if (s.name.empty()) Log::Error(where + "state " + std::to_string(i) + " has no name");
    for (size_t j = 0; j < i; ++j)
      if (states_[j].nameHash == s.nameHash && !s.name.empty())
        Log::Error(where + "two states are named \"" + s.name + "\"; the first one is used");
    // States may share a clip or have none; clips_ keeps one entry per clip, in order of first
    // use.
    if (s.clip && std::find(clips_.begin(), clips_.end(), s.clip) == clips_.end()) clips_.push_back(s.clip);
  }

  defaultIndex_ = states_.empty() ? -1 : 0;
  if (!defaultState_.empty()) {
    // Relies on the state hashes filled in the loop above. With no states at all the lookup gives
    // -1, which is stored without an error.
    int found = FindState(Animator::StringToHash(defaultState_));
    if (found < 0 && !states_.empty())
      Log::Error(where + "the default state \"" + defaultState_ + "\" does not exist; using \"" + states_[0].name + "\"");
    else defaultIndex_ = found;
  }

  // Makes one empty list per state before any transition is resolved, since ResolveTransition
  // indexes this vector by fromIndex.
  stateTransitions_.assign(states_.size(), {});
  anyTransitions_.clear();
  for (size_t i = 0; i < transitions_.size(); ++i) ResolveTransition(transitions_[i], i);
}

void AnimatorController::ResolveTransition(AnimatorTransition& t, size_t index) {
  const std::string where = "AnimatorController \"" + name() + "\": transition " + std::to_string(index) + " ";
  // Cleared first so that every early return below leaves the transition invalid and out of both
  // kinds of list.
  t.valid = false;
  const bool fromAny = t.from == AnimatorTransition::kAnyState;
  // An index of -1 can mean "Any State" or an unknown name; fromAny tells the two apart in the
  // check below.
  t.fromIndex = fromAny ? -1 : FindState(Animator::StringToHash(t.from));
  t.toIndex = FindState(Animator::StringToHash(t.to));
  if (!fromAny && t.fromIndex < 0) {
    Log::Error(where + "leaves the unknown state \"" + t.from + "\"; it is ignored");
    return;
  }
  if (t.toIndex < 0) {
    Log::Error(where + "goes to the unknown state \"" + t.to + "\"; it is ignored");
    return;
  }
  // The first bad condition drops the whole transition, as ignoring just that condition would let
  // it fire more easily than written.
  for (AnimatorCondition& c : t.conditions) {
    c.parameterIndex = FindParameter(Animator::StringToHash(c.parameter));
    if (c.parameterIndex < 0) {
      Log::Error(where + "tests the unknown parameter \"" + c.parameter + "\"; it is ignored");
      return;
    }
    if (!ConditionFitsType(c.mode, parameters_[static_cast<size_t>(c.parameterIndex)].type)) {
      Log::Error(where + "tests \"" + c.parameter + "\" with a mode its type does not have; it is ignored");
      return;
    }
  }
  if (t.conditions.empty() && !t.hasExitTime) {
    // It would fire every frame and hold the machine in its destination.
    Log::Error(where + "has neither conditions nor an exit time; it is ignored");
    return;
  }
  // A negative cross-fade time is treated as 0, which snaps.
  if (t.duration < 0.0f) t.duration = 0.0f;
  t.valid = true;
  // Stores the position in transitions_, and since OnLoaded goes through them in file order, each
  // list keeps that order too.
  if (fromAny) anyTransitions_.push_back(static_cast<int>(index));
  else stateTransitions_[static_cast<size_t>(t.fromIndex)].push_back(static_cast<int>(index));
}

// Linear search in which the lowest index wins, so of two states with the same name only the first
// can be found.
int AnimatorController::FindState(int nameHash) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].nameHash == nameHash) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(int nameHash) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].nameHash == nameHash) return static_cast<int>(i);
  return -1;
}

// An index out of range, such as -1 for no state, yields a shared empty list, so callers can loop
// over the result without a check. The reference should not be kept across a Rebuild, which
// reassigns the lists.
const std::vector<int>& AnimatorController::TransitionsFrom(int stateIndex) const {
  static const std::vector<int> kNone;
  if (stateIndex < 0 || static_cast<size_t>(stateIndex) >= stateTransitions_.size()) return kNone;
  return stateTransitions_[static_cast<size_t>(stateIndex)];
}

// The hash stays 0 and the default unrounded until Rebuild.
void AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
  AnimatorParameter p;
  p.name = std::move(name);
  p.type = type;
  p.defaultValue.value = defaultValue;
  parameters_.push_back(std::move(p));
}

void AnimatorController::AddState(std::string name, AnimationClip* clip, bool loop, float speed) {
  AnimatorState s;
  s.name = std::move(name);
  s.clip = clip;
  s.loop = loop;
  s.speed = speed;
  states_.push_back(std::move(s));
}

// The reference points into transitions_, so set conditions and timing through it before the next
// AddTransition, which may move the elements.
AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  transitions_.push_back(std::move(t));
  return transitions_.back();
}

}  // namespace engine
