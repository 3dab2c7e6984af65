// Application: the platform facts the game asks for: where to keep its data,
// the system language, opening links, quitting, and the frame pacing settings.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

enum class SystemLanguage { English, French, German, Italian, Japanese, Korean, Portuguese, Spanish, Russian, Chinese, Unknown };

class Application {
 public:
  /// The per-user data folder: $CARPARK_DATA_DIR, else $XDG_DATA_HOME/carpark,
  /// else ~/.local/share/carpark; created on first use.
  static const std::filesystem::path& persistentDataPath();
  static void SetPersistentDataPath(std::filesystem::path path);

  /// From the environment's locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG); overridable.
  static SystemLanguage systemLanguage();
  static void SetSystemLanguage(SystemLanguage language);
  static void ResetSystemLanguage();

  /// On the desktop a link is logged and recorded, not opened.
  static void OpenURL(const std::string& url);
  static const std::vector<std::string>& OpenedUrls();
  static void ClearOpenedUrls();

  static void Quit();
  static bool IsQuitRequested();
  static void ClearQuitRequest();

  /// Frames per second the loop aims at (-1: as fast as possible).
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  /// 0 off, 1 wait for every vertical blank.
  static int vSyncCount();
  static void SetVSyncCount(int count);
};

}  // namespace engine
