// IInitialized: a data asset that needs setting up once at start implements
// it; the "Scriptable Object Initialization" start-up module calls Init on
// each asset of its list.
#pragma once

class IInitialized {
 public:
  virtual ~IInitialized() = default;
  /// Sets the asset up; called once per process by the start-up module.
  virtual void Init() = 0;
};
