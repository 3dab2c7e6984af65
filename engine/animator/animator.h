// The animator module: controllers of states that play clips on an object
// and its children. This header is the module's one public include; it
// declares the Animator component and InstallAnimator.
//
// An enabled Animator on an active object is advanced once per frame in the
// OnAnimate phase (after Update, routines and delayed calls; before
// LateUpdate), by Time::deltaTime() or, in UnscaledTime mode, by
// Time::unscaledDeltaTime(). Each advance: transitions whose conditions hold
// are taken, the state's time moves by dt × speed × the state's speed
// (a negative product runs the clip backwards), exit-time transitions passed
// on the way are taken, the pose is written to the bound properties, and
// then the events passed are called, in the order passed.
//
// Every advance writes every property the current state animates, a
// holding state included: while an animator is enabled, code that sets one
// of those properties is overridden at the next frame (disable it first).
//
// Parameters, Play and triggers take effect at once on the machine's state;
// the pose follows at the next advance. State and parameter names are
// hashed with StringToHash; keep the hash of a name you use often.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animator/animated_property_registry.h"
#include "engine/animator/animation_clip.h"
#include "engine/animator/animator_controller.h"
#include "engine/animator/animator_state_info.h"
#include "engine/core/component.h"

namespace engine {

class Engine;

enum class AnimatorUpdateMode {
  Normal,        ///< scaled frame time: stops while the time scale is 0
  UnscaledTime,  ///< real frame time
};

class Animator : public Component {
  ENGINE_OBJECT(Animator)

 public:
  /// Play's default time: a named state starts from its start; hash 0 keeps the current time.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  /// FNV-1a of the name's bytes as an int; "" gives 0, which Play reads as
  /// "the current state", and no other name does.
  static constexpr int StringToHash(std::string_view name) {
    if (name.empty()) return 0;
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h == 0 ? 1 : static_cast<int>(h);
  }

  static void Reflect(TypeBuilder<Animator>& t);

  // --- Set-up ---------------------------------------------------------------
  AnimatorController* controller() const { return controller_; }
  /// Replaces the controller: parameters go back to their defaults, the
  /// properties are bound again and the default state starts.
  void SetController(AnimatorController* controller);
  float speed() const { return speed_; }
  /// Playback speed; negative runs the clip backwards (a holding state stops at its start).
  void SetSpeed(float speed) { speed_ = speed; }
  AnimatorUpdateMode updateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
  /// When false, deactivating the object sends the machine back to its
  /// default state and parameters (disabling only the component never does).
  bool keepStateOnDisable() const { return keepStateOnDisable_; }
  void SetKeepStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

  // --- Playing --------------------------------------------------------------
  /// Switches to the named state: from its start, or from `normalizedTime`.
  /// Only the one layer exists: `layer` must be -1 or 0.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
  /// The same by hash. Hash 0 replays the current state from its current time
  /// (or from `normalizedTime`): with a negative speed that runs it backwards.
  void Play(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);
  /// True when the controller has a state with this hash.
  bool HasState(int layer, int stateNameHash) const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  /// True during a cross-fade.
  bool IsInTransition(int layer = 0) const;
  /// Advances by `deltaTime` seconds now, whatever the frame does (tests, tools).
  /// The engine calls it once per frame for every enabled animator.
  void Advance(float deltaTime);
  /// Binds the clips' properties to the objects again (after children were added or renamed).
  void Rebind();

  // --- Parameters -----------------------------------------------------------
  // An unknown name or a type that does not fit logs one warning per name and
  // changes nothing; a getter then returns 0/false.
  /// A trigger stays set until a transition uses it or it is reset.
  void SetTrigger(std::string_view name) { SetParameter(StringToHash(name), name, AnimatorParameterType::Trigger, 1.0f); }
  void SetTrigger(int hash) { SetParameter(hash, {}, AnimatorParameterType::Trigger, 1.0f); }
  void ResetTrigger(std::string_view name) { SetParameter(StringToHash(name), name, AnimatorParameterType::Trigger, 0.0f); }
  void ResetTrigger(int hash) { SetParameter(hash, {}, AnimatorParameterType::Trigger, 0.0f); }
  void SetBool(std::string_view name, bool value) { SetParameter(StringToHash(name), name, AnimatorParameterType::Bool, value ? 1.0f : 0.0f); }
  void SetBool(int hash, bool value) { SetParameter(hash, {}, AnimatorParameterType::Bool, value ? 1.0f : 0.0f); }
  void SetFloat(std::string_view name, float value) { SetParameter(StringToHash(name), name, AnimatorParameterType::Float, value); }
  void SetFloat(int hash, float value) { SetParameter(hash, {}, AnimatorParameterType::Float, value); }
  void SetInteger(std::string_view name, int value) { SetParameter(StringToHash(name), name, AnimatorParameterType::Int, static_cast<float>(value)); }
  void SetInteger(int hash, int value) { SetParameter(hash, {}, AnimatorParameterType::Int, static_cast<float>(value)); }
  /// Reads a bool or a trigger.
  bool GetBool(std::string_view name) const { return GetParameter(StringToHash(name), name, AnimatorParameterType::Bool) != 0.0f; }
  bool GetBool(int hash) const { return GetParameter(hash, {}, AnimatorParameterType::Bool) != 0.0f; }
  float GetFloat(std::string_view name) const { return GetParameter(StringToHash(name), name, AnimatorParameterType::Float); }
  float GetFloat(int hash) const { return GetParameter(hash, {}, AnimatorParameterType::Float); }
  int GetInteger(std::string_view name) const { return static_cast<int>(GetParameter(StringToHash(name), name, AnimatorParameterType::Int)); }
  int GetInteger(int hash) const { return static_cast<int>(GetParameter(hash, {}, AnimatorParameterType::Int)); }

  // --- Callbacks ------------------------------------------------------------
  /// Joins the animator system; the first time, binds and starts the default state.
  void OnEnable() override;
  /// Leaves the animator system; the pose stays as last written.
  void OnDisable() override;

 private:
  struct Playback {
    int state = -1;
    double time = 0.0;   ///< seconds into the clip; unbounded for a looping state
    bool fresh = false;  ///< just entered: an event at the start time fires on the first advance
  };
  struct PendingEvent {
    const AnimationClip* clip;
    int index;
  };
  struct StepResult {
    double prevN, rawN;  ///< normalized time before, and unclamped after
  };

  // Scene bindings for events and buttons: "Play", "SetTrigger", "ResetTrigger".
  void PlayNamed(std::string name) { Play(std::string_view(name)); }
  void SetTriggerNamed(std::string name) { SetTrigger(std::string_view(name)); }
  void ResetTriggerNamed(std::string name) { ResetTrigger(std::string_view(name)); }

  bool EnsureData();
  bool EnsureReady();
  void ResetMachine();
  void CaptureValues();
  void Write(size_t binding, float value);
  void SetParameter(int hash, std::string_view paramName, AnimatorParameterType type, float value);
  float GetParameter(int hash, std::string_view paramName, AnimatorParameterType type) const;
  int CheckedParameter(int hash, std::string_view paramName, AnimatorParameterType type) const;
  int BindCurve(const AnimationClip& clip, const ClipCurve& curve,
                std::vector<std::pair<std::string_view, std::string_view>>& keys);
  bool CallEvent(GameObject& target, const ClipEvent& event);
  void EnterState(int state, double normalizedTime, float fadeDuration);
  bool ConditionsHold(const AnimatorTransition& t) const;
  void TakeTransition(const AnimatorTransition& t);
  int FindTransitionBeforeStep() const;
  int FindExitTransition(const StepResult& r, double& crossN) const;
  bool ExitTimeCrossed(const AnimatorTransition& t, const StepResult& r, double& crossN) const;
  StepResult StepPlayback(Playback& p, double dt);
  void CollectEvents(const Playback& p, double t0, double t1, bool inclusiveStart);
  void WritePose();
  void EvaluateInto(const Playback& p, std::vector<float>& values, std::vector<uint8_t>& has) const;
  void DispatchEvents();
  /// Logs the message made by `make` the first time `key` is seen on this animator.
  template <class MakeMessage>
  void WarnOnce(uint64_t key, MakeMessage&& make) const;

  const AnimatorState* StateAt(int index) const;
  double StateLength(int index) const;
  double StateRate(int index) const;

  // Editor fields.
  AnimatorController* controller_ = nullptr;
  float speed_ = 1.0f;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
  bool keepStateOnDisable_ = true;

  // Machine state.
  const AnimatorController* readyFor_ = nullptr;  ///< the controller the runtime data was built for
  Playback current_, previous_;
  bool fading_ = false;
  double fadeElapsed_ = 0.0, fadeDuration_ = 0.0;
  std::vector<AnimatorParameterValue> params_;
  uint32_t playGeneration_ = 0;  ///< bumped by every state change, to stop stale event dispatch
  bool inAdvance_ = false;
  bool resetOnEnable_ = false;

  // Bindings: one per distinct (path, property) of the controller's clips.
  std::vector<AnimatedProperty> bindings_;
  std::vector<int> curveBinding_;     ///< per curve of each clip, flat: binding index or -1
  std::vector<int> clipCurveOffset_;  ///< per clip of the controller: its first entry in curveBinding_
  std::vector<int> stateClip_;        ///< per state: index into the controller's clips, or -1
  std::vector<float> valuesCur_, valuesPrev_, captured_;
  std::vector<uint8_t> hasCur_, hasPrev_;
  std::vector<PendingEvent> pendingEvents_;
  std::vector<std::pair<Ref<Component>, const MethodInfo*>> eventTargets_;
  mutable std::vector<uint64_t> warned_;  ///< keys of the one-time warnings already written
};

/// Registers the animator's classes, properties and system with `engine`.
void InstallAnimator(Engine& engine);

}  // namespace engine
