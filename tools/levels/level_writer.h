// LevelWriter: the level data files the game loads, written in the layout of
// the hand-written ones (one record per line): "levels/level_N.json" per
// level, the level database that lists them with the car and obstacle type
// records, and the tutorial database.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/levels/generated_level.h"

namespace levels {

class LevelWriter {
 public:
  LevelWriter() = delete;

  /// "levels/level_12"
  static std::string LevelName(int index);
  static std::string LevelJson(const GeneratedLevel& level);
  /// The database of levels 0 … count − 1 and every catalogue type.
  static std::string DatabaseJson(int count);
  static std::string TutorialDatabaseJson(const std::vector<GeneratedLevel>& levels);

  /// Writes each level's file under `assetRoot` and, when `withIndexes`, the
  /// level and tutorial databases (which list `databaseLevels` levels and the
  /// tutorials of `levels`). False, with `error` set, when a file cannot be written.
  static bool Write(const std::filesystem::path& assetRoot, const std::vector<GeneratedLevel>& levels,
                    bool withIndexes, int databaseLevels, std::string& error);
};

}  // namespace levels
