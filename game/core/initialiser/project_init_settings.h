// ProjectInitSettings: the start-up settings asset: the ordered list of
// start-up modules and whether they already ran in this process. Assets live
// for the whole process, so the flag survives scene loads and tells a later
// start-up object that it has nothing to do.
#pragma once

#include <vector>

#include "engine/core/asset.h"
#include "engine/core/ref.h"

class InitModule;
class Initialiser;

class ProjectInitSettings : public engine::Asset {
  ENGINE_OBJECT(ProjectInitSettings)

 public:
  static void Reflect(engine::TypeBuilder<ProjectInitSettings>& t);

  /// Runs CreateComponent of every module in list order, once per process:
  /// a second call logs "[Initialiser]: Project is already initialized!" and
  /// runs nothing. The flag is set only after every module ran.
  void Init(Initialiser* initialiser);
  /// Clears the flag (a tool's reset; the game never calls it).
  void Destroy();

  bool IsInititalized() const { return isInitialized; }
  /// The component that ran the list (empty before, or once it removed itself).
  Initialiser* GetInitialiser() const;

  /// The modules, in the order they run.
  std::vector<InitModule*> initModules;

 private:
  engine::Ref<Initialiser> initialiser;
  bool isInitialized = false;
};
