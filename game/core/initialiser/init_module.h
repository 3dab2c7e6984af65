// InitModule: the base of the start-up modules listed in ProjectInitSettings.
// Each kind is a data asset (listed inline or by name in the settings file)
// that sets up one service on the start-up object when the Initialiser runs
// the list. Adding a kind is one class: derive from InitModule, set the
// display name in the constructor, declare the data fields in Reflect (after
// t.Base<InitModule>()), implement CreateComponent and register the class
// with ENGINE_REGISTER_TYPE so that data files can name it.
//
// CreateComponent must log its failures and return: the remaining modules
// of the list still run after it.
#pragma once

#include <string>

#include "engine/core/asset.h"

class Initialiser;

class InitModule : public engine::Asset {
  ENGINE_OBJECT(InitModule)

 public:
  static void Reflect(engine::TypeBuilder<InitModule>& t);

  /// Display name of the kind; "Default Module" unless the kind sets its own.
  std::string moduleName = "Default Module";

  /// Sets up this module's service with the start-up object; called once, by ProjectInitSettings::Init.
  virtual void CreateComponent(Initialiser* initialiser) = 0;
};
