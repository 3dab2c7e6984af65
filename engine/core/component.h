// Component: behaviour attached to a GameObject. The engine calls the
// callbacks below; game code overrides the ones it needs and never calls
// them itself. The one table of when each runs within a frame is in
// engine.h; the rules per callback are here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct PointerEventData;

class Component : public Object {
  ENGINE_OBJECT(Component)

 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  /// Enabling calls OnEnable (and Start before the next frame's updates, once)
  /// when the object is active; disabling calls OnDisable. Routines keep running.
  void SetEnabled(bool value);
  /// Enabled, on an object active in the hierarchy, and past its OnEnable.
  bool isActiveAndEnabled() const { return enabledState_; }

  // --- Lookups on the same object and its hierarchy -------------------------
  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

  // --- Routines -------------------------------------------------------------
  /// Starts a routine owned by this component; it runs to its first wait now.
  /// Refused (empty handle, one warning) on an object inactive in the hierarchy.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  // --- Delayed calls by method name (registered with TypeBuilder::Method) ---
  /// Calls `method` after `delay` seconds of scaled time; 0 means the next frame.
  void Invoke(std::string_view method, float delay);
  /// Calls `method` after `delay`, then every `repeatRate` seconds.
  void InvokeRepeating(std::string_view method, float delay, float repeatRate);
  void CancelInvoke(std::string_view method);
  void CancelInvoke();
  bool IsInvoking(std::string_view method) const;
  bool IsInvoking() const;

  // --- Callbacks (called by the engine) --------------------------------------
  /// Once, when the object is first active in the hierarchy (at scene load,
  /// inside AddComponent/Instantiate, or at the first activation). Runs even
  /// when the component is disabled. Within one load or activation, every
  /// component's Awake runs in execution order, each followed by its OnEnable.
  virtual void Awake() {}
  /// Each time the component becomes enabled on an active object (after Awake).
  virtual void OnEnable() {}
  /// Each time it stops being enabled and active: disabled, object deactivated, destroyed.
  virtual void OnDisable() {}
  /// Once, at the start of the first frame in which it is enabled and active,
  /// before its first Update, FixedUpdate or LateUpdate.
  virtual void Start() {}
  /// Every frame while enabled and active.
  virtual void Update() {}
  /// Every frame after animators, while enabled and active.
  virtual void LateUpdate() {}
  /// Every fixed step (0.02 s of scaled time), before collision detection.
  virtual void FixedUpdate() {}
  /// Once, when the component or its object is destroyed (only if Awake ran).
  virtual void OnDestroy() {}
  /// When the application gains (true) or loses (false) focus.
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  /// When the application is paused (true) or resumed (false).
  virtual void OnApplicationPause(bool /*paused*/) {}
  /// A non-trigger collider of this object started touching another (physics).
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  /// A trigger started overlapping a collider, delivered to both objects (physics).
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  /// The pointer was pressed / released over this object's collider (input).
  virtual void OnMouseDown() {}
  virtual void OnMouseUp() {}
  /// Pointer events on a user-interface element or a collider under the pointer (input).
  virtual void OnPointerDown(const PointerEventData& /*event*/) {}
  virtual void OnPointerUp(const PointerEventData& /*event*/) {}
  virtual void OnPointerClick(const PointerEventData& /*event*/) {}
  virtual void OnDrag(const PointerEventData& /*event*/) {}

 private:
  friend class GameObject;
  friend class World;
  friend class RoutineScheduler;

  GameObject* gameObject_ = nullptr;
  uint64_t seq_ = 0;             ///< creation order; scene order for scene files
  int routineCount_ = 0;         ///< live routines owned, to skip stopping none
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledState_ = false;    ///< OnEnable called, OnDisable not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool listed_ = false;          ///< in the engine's frame callback lists
};

}  // namespace engine

#include "engine/core/game_object.h"

namespace engine {

template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <class T>
void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  gameObject_->GetComponentsInChildren<T>(out, includeInactive);
}

}  // namespace engine
