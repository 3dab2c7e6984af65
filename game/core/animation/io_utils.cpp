// IOUtils: folder creation without exceptions.
#include "game/core/animation/io_utils.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/log.h"

// Grows current one part at a time and makes each missing level, since create_directory makes only
// one. "/data//x" goes through "/", "/data" and "/data/x". An empty path creates nothing and
// returns true. Folders made before a failure stay.
bool IOUtils::CreatePath(std::string_view path) {
  std::string current;
  size_t begin = 0;
  while (begin <= path.size()) {
    size_t end = path.find('/', begin);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(begin, end - begin);
    // A leading "/" (absolute path) and doubled separators give empty parts.
    if (part.empty()) {
      if (begin == 0) current = "/";
    } else {
      if (!current.empty() && current.back() != '/') current += '/';
      current += part;
      std::error_code error;
      if (!std::filesystem::is_directory(current, error)) {
        // Overwrites whatever error the check above left for a missing folder.
        std::filesystem::create_directory(current, error);
        if (error) {
          engine::Log::Error("[IOUtils] Could not create the folder \"" + current + "\": " + error.message());
          return false;
        }
      }
    }
    begin = end + 1;
  }
  return true;
}
