// Application facts on the desktop.
#include "engine/core/application.h"

#include <cstdlib>
#include <optional>

#include "engine/core/log.h"

namespace engine {
namespace {

// Keeps the desktop's application settings and requests in one process-wide record that the static
// Application methods read and write. The data folder and the language come from environment
// variables unless the caller has set them. Quit and OpenURL just leave a flag and a list entry
// behind, which stay until cleared.
struct State {
  std::filesystem::path dataPath;
  std::optional<SystemLanguage> language;
  std::vector<std::string> urls;
  bool quit = false;
  int targetFrameRate = -1;
  int vSync = 0;
};

State& S() {
  static State s;
  return s;
}

std::filesystem::path DefaultDataPath() {
  // A variable that is set but empty counts as unset and falls through to the next choice.
  if (const char* env = std::getenv("CARPARK_DATA_DIR"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "carpark";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "carpark";
  return std::filesystem::temp_directory_path() / "carpark";
}

SystemLanguage FromLocale(std::string s) {
  if (s.size() < 2) return SystemLanguage::English;
  // Two letters decide, so region and encoding don't matter: "pt_BR.UTF-8" gives Portuguese.
  std::string code = s.substr(0, 2);
  if (code == "en") return SystemLanguage::English;
  if (code == "fr") return SystemLanguage::French;
  if (code == "de") return SystemLanguage::German;
  if (code == "it") return SystemLanguage::Italian;
  if (code == "ja") return SystemLanguage::Japanese;
  if (code == "ko") return SystemLanguage::Korean;
  if (code == "pt") return SystemLanguage::Portuguese;
  if (code == "es") return SystemLanguage::Spanish;
  if (code == "ru") return SystemLanguage::Russian;
  if (code == "zh") return SystemLanguage::Chinese;
  if (s == "C" || s == "POSIX") return SystemLanguage::English;
  return SystemLanguage::Unknown;
}

}  // namespace

const std::filesystem::path& Application::persistentDataPath() {
  State& s = S();
  if (s.dataPath.empty()) s.dataPath = DefaultDataPath();
  // With an error code a failed creation doesn't throw; the path is returned either way. Creation
  // is tried on each call, so a folder removed meanwhile comes back.
  std::error_code ec;
  std::filesystem::create_directories(s.dataPath, ec);
  return s.dataPath;
}

void Application::SetPersistentDataPath(std::filesystem::path path) { S().dataPath = std::move(path); }

SystemLanguage Application::systemLanguage() {
  if (S().language) return *S().language;
  // The first non-empty variable decides, even when its language turns out Unknown; the later ones
  // are then not consulted.
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(var); v && *v) return FromLocale(v);
  return SystemLanguage::English;
}

void Application::SetSystemLanguage(SystemLanguage language) { S().language = language; }
void Application::ResetSystemLanguage() { S().language.reset(); }

void Application::OpenURL(const std::string& url) {
  Log::Info("OpenURL: " + url);
  S().urls.push_back(url);
}

const std::vector<std::string>& Application::OpenedUrls() { return S().urls; }
void Application::ClearOpenedUrls() { S().urls.clear(); }

void Application::Quit() { S().quit = true; }
bool Application::IsQuitRequested() { return S().quit; }
void Application::ClearQuitRequest() { S().quit = false; }

int Application::targetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
int Application::vSyncCount() { return S().vSync; }
// Negative counts become 0, which Engine::Tick needs before it applies the target frame rate.
void Application::SetVSyncCount(int count) { S().vSync = count < 0 ? 0 : count; }

}  // namespace engine
