// AnimatorController: a data asset describing a state machine of clips.
// In data files:
//   {"type": "AnimatorController",
//    "parameters": [{"name": "PointerDown", "type": "Trigger"},
//                   {"name": "Open", "type": "Bool", "default": true}],
//    "defaultState": "Idle",
//    "states": [{"name": "Idle", "clip": "animations/idle", "loop": true},
//               {"name": "NoMoney", "clip": {"type": "AnimationClip", ...}, "speed": 1}],
//    "transitions": [
//      {"from": "Idle", "to": "Pressed", "conditions": [{"parameter": "PointerDown"}]},
//      {"from": "Any State", "to": "Idle", "conditions": [{"parameter": "Open", "mode": "IfNot"}]},
//      {"from": "Pressed", "to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0.1}]}
// A state without "loop" holds its last frame (and, run backwards, its first).
// Transitions are tried in file order, those from "Any State" first. All
// names are hashed once, when the asset loads, with Animator::StringToHash.
#pragma once

#include <string>
#include <vector>

#include "engine/core/asset.h"

namespace engine {

class AnimationClip;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

/// A parameter's value or default; ints, bools and triggers are kept as whole numbers.
struct AnimatorParameterValue {
  float value = 0.0f;
};

struct AnimatorParameter {
  ENGINE_STRUCT(AnimatorParameter)
  static void Reflect(TypeBuilder<AnimatorParameter>& t);

  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  AnimatorParameterValue defaultValue;
  int nameHash = 0;  ///< filled at load
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  ENGINE_STRUCT(AnimatorCondition)
  static void Reflect(TypeBuilder<AnimatorCondition>& t);

  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;
  int parameterIndex = -1;  ///< filled at load
};

struct AnimatorState {
  ENGINE_STRUCT(AnimatorState)
  static void Reflect(TypeBuilder<AnimatorState>& t);

  std::string name;
  AnimationClip* clip = nullptr;  ///< none: the state lasts 0 s and animates nothing
  float speed = 1.0f;             ///< multiplies the animator's speed
  bool loop = false;
  int nameHash = 0;      ///< filled at load
  int fullPathHash = 0;  ///< of "Base Layer." + name, filled at load
};

struct AnimatorTransition {
  ENGINE_STRUCT(AnimatorTransition)
  static void Reflect(TypeBuilder<AnimatorTransition>& t);

  static constexpr const char* kAnyState = "Any State";

  std::string from;  ///< a state name or "Any State"
  std::string to;
  std::vector<AnimatorCondition> conditions;  ///< all must hold; triggers among them are used up
  bool hasExitTime = false;
  float exitTime = 1.0f;              ///< normalized time of the source state
  float duration = 0.0f;              ///< cross-fade in seconds; 0 snaps
  float offset = 0.0f;                ///< normalized start time in the destination
  bool canTransitionToSelf = false;  ///< "Any State" transitions only

  int fromIndex = -1;  ///< filled at load; -1 for "Any State"
  int toIndex = -1;
  bool valid = false;  ///< false when it names unknown states or parameters
};

class AnimatorController : public Asset {
  ENGINE_OBJECT(AnimatorController)

 public:
  static void Reflect(TypeBuilder<AnimatorController>& t);
  /// Hashes the names, resolves the transitions and reports broken entries.
  void OnLoaded() override;

  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  int defaultStateIndex() const { return defaultIndex_; }

  /// Index of the state with this name hash, or -1.
  int FindState(int nameHash) const;
  /// Index of the parameter with this name hash, or -1.
  int FindParameter(int nameHash) const;
  /// Indexes into transitions() of those leaving `stateIndex`, in file order.
  const std::vector<int>& TransitionsFrom(int stateIndex) const;
  /// Indexes into transitions() of the "Any State" transitions.
  const std::vector<int>& AnyStateTransitions() const { return anyTransitions_; }
  /// Every distinct clip of the states, in state order.
  const std::vector<const AnimationClip*>& clips() const { return clips_; }

  // --- Building controllers in code (tests, generated content) ---------------
  void AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.0f);
  void AddState(std::string name, AnimationClip* clip, bool loop = false, float speed = 1.0f);
  AnimatorTransition& AddTransition(std::string from, std::string to);
  void SetDefaultState(std::string name) { defaultState_ = std::move(name); }
  /// Re-runs the load step after building or editing in code.
  void Rebuild() { OnLoaded(); }

 private:
  void ResolveTransition(AnimatorTransition& t, size_t index);

  std::vector<AnimatorParameter> parameters_;
  std::string defaultState_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;

  int defaultIndex_ = -1;
  std::vector<std::vector<int>> stateTransitions_;
  std::vector<int> anyTransitions_;
  std::vector<const AnimationClip*> clips_;
};

}  // namespace engine
