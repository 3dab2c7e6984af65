// PlayerPrefs: the stored key-value settings. Integers, floats and strings
// under string keys, kept in one file ("prefs.json") in the data folder.
// Writes go to memory at once and to disk on Save, on focus loss and at quit.
// The file is replaced atomically (temporary file, then rename), so a crash
// mid-write keeps the last good file. A corrupt file logs one error, is moved
// aside (never overwritten) and the store starts empty.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  /// Writes to disk if anything changed; false (logged) when the write failed.
  static bool Save();

  /// Forgets memory and reads the file of the current data folder again (a "restart").
  static void Reload();
  static std::filesystem::path FilePath();
};

}  // namespace engine
