// PlayerPrefs storage; see player_prefs.h.
#include "engine/core/player_prefs.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

// Keeps typed settings in an in-memory map that is filled from a JSON file on first access and
// written back by Save. The getters go through Find and the setters through Put, and both load the
// file first. The dirty flag is set only when a stored value really changes, so a Save with
// nothing new leaves the disk alone. The store has no lock, so calls must not overlap across
// threads.
struct Store {
  std::map<std::string, Value, std::less<>> values;
  bool loaded = false;
  bool dirty = false;
};

Store& S() {
  static Store s;
  return s;
}

// Tries ".corrupt", then ".corrupt1", ".corrupt2" and so on until a name is free, so files kept
// earlier survive. If the existence check itself fails it yields false, which ends the search and
// leaves the rename to report the error.
void MoveAside(const std::filesystem::path& path) {
  std::filesystem::path aside = path;
  aside += ".corrupt";
  std::error_code ec;
  for (int n = 1; std::filesystem::exists(aside, ec); ++n) {
    aside = path;
    aside += ".corrupt" + std::to_string(n);
  }
  std::filesystem::rename(path, aside, ec);
  if (ec) Log::Error("PlayerPrefs: could not move the unreadable file aside: " + ec.message());
  else Log::Info("PlayerPrefs: the unreadable file was kept as " + aside.string());
}

// Each entry must be an object with exactly one member, named after its type, as in "volume":
// {"float": 0.5}. One bad entry rejects the whole document and can leave out partly filled, so the
// caller passes a scratch map.
bool Parse(const nlohmann::json& doc, std::map<std::string, Value, std::less<>>& out) {
  if (!doc.is_object() || !doc.contains("entries") || !doc["entries"].is_object()) return false;
  for (auto it = doc["entries"].begin(); it != doc["entries"].end(); ++it) {
    const auto& e = it.value();
    if (!e.is_object() || e.size() != 1) return false;
    // An int entry needs a JSON integer, while a float entry takes any number, so {"float": 1}
    // loads as 1.0.
    if (e.contains("int") && e["int"].is_number_integer()) out[it.key()] = e["int"].get<int>();
    else if (e.contains("float") && e["float"].is_number()) out[it.key()] = e["float"].get<float>();
    else if (e.contains("string") && e["string"].is_string()) out[it.key()] = e["string"].get<std::string>();
    else return false;
  }
  return true;
}

void EnsureLoaded() {
  Store& s = S();
  if (s.loaded) return;
  // Set before the file is read, so a missing or corrupt file is not tried again on every access.
  s.loaded = true;
  s.values.clear();
  s.dirty = false;
  std::filesystem::path path = PlayerPrefs::FilePath();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  std::ifstream in(path, std::ios::binary);
  // The last argument turns parse exceptions off; a syntax error gives a discarded value instead,
  // tested below.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  std::map<std::string, Value, std::less<>> values;
  if (doc.is_discarded() || !Parse(doc, values)) {
    Log::Error("PlayerPrefs: " + path.string() + " is corrupt; starting with empty settings");
    // Closed before the move, because Windows normally refuses to rename a file that is open.
    in.close();
    MoveAside(path);
    return;
  }
  s.values = std::move(values);
}

// Gives a pointer into the map, valid until the entry is changed or erased. A value stored under
// another type reads as null, so GetInt on a float entry returns the default rather than
// converting.
template <class T>
const T* Find(std::string_view key) {
  EnsureLoaded();
  auto it = S().values.find(key);
  if (it == S().values.end()) return nullptr;
  return std::get_if<T>(&it->second);
}

// Writing the value already held leaves the store unchanged. A new type replaces the old one:
// storing 1.0f over the int 1 makes the entry a float and marks the store dirty.
template <class T>
void Put(std::string_view key, T value) {
  EnsureLoaded();
  auto it = S().values.find(key);
  if (it != S().values.end()) {
    if (const T* old = std::get_if<T>(&it->second); old && *old == value) return;
    it->second = std::move(value);
  } else {
    S().values.emplace(std::string(key), std::move(value));
  }
  S().dirty = true;
}

}  // namespace

std::filesystem::path PlayerPrefs::FilePath() { return Application::persistentDataPath() / "prefs.json"; }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  const int* v = Find<int>(key);
  return v ? *v : defaultValue;
}
void PlayerPrefs::SetInt(std::string_view key, int value) { Put(key, value); }

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  const float* v = Find<float>(key);
  return v ? *v : defaultValue;
}
void PlayerPrefs::SetFloat(std::string_view key, float value) { Put(key, value); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const std::string* v = Find<std::string>(key);
  return v ? *v : std::string(defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool PlayerPrefs::HasKey(std::string_view key) {
  EnsureLoaded();
  return S().values.find(key) != S().values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  EnsureLoaded();
  auto it = S().values.find(key);
  if (it == S().values.end()) return;
  S().values.erase(it);
  S().dirty = true;
}

void PlayerPrefs::DeleteAll() {
  EnsureLoaded();
  if (S().values.empty()) return;
  S().values.clear();
  S().dirty = true;
}

bool PlayerPrefs::Save() {
  Store& s = S();
  // An unloaded store has no changes to keep, and writing its empty map would wipe the file.
  if (!s.loaded || !s.dirty) return true;
  nlohmann::json entries = nlohmann::json::object();
  for (const auto& [key, value] : s.values) {
    if (const int* i = std::get_if<int>(&value)) entries[key] = {{"int", *i}};
    else if (const float* f = std::get_if<float>(&value)) entries[key] = {{"float", *f}};
    else entries[key] = {{"string", std::get<std::string>(value)}};
  }
  nlohmann::json doc = {{"version", 1}, {"entries", entries}};
  std::filesystem::path path = FilePath();
  std::filesystem::path tmp = path;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << doc.dump(1);
    // Pushes buffered data out now, so that a full disk shows in the stream state checked next.
    out.flush();
    if (!out) {
      Log::Error("PlayerPrefs: could not write " + tmp.string());
      return false;
    }
  }
  std::error_code ec;
  // On failure dirty stays set, so a later Save tries again.
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    Log::Error("PlayerPrefs: could not replace " + path.string() + ": " + ec.message());
    return false;
  }
  s.dirty = false;
  return true;
}

// Drops unsaved changes too. The file is read on the next access, not here.
void PlayerPrefs::Reload() {
  S().loaded = false;
  S().dirty = false;
  S().values.clear();
}

}  // namespace engine
