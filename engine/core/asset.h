// Asset: the base of data assets (level database, configurations and the
// like). Assets are loaded by name from files under the asset folder and
// live for the whole process; scene objects and components hold plain
// pointers to them.
#pragma once

#include <string>

#include "engine/core/type_info.h"

namespace engine {

class Asset {
 public:
  virtual ~Asset() = default;
  virtual const TypeInfo& GetType() const = 0;
  /// Called once after the asset's fields were loaded.
  virtual void OnLoaded() {}

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

 private:
  std::string name_;
};

}  // namespace engine
