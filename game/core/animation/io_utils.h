// IOUtils: file-system helpers for tools that write under the data folder.
#pragma once

#include <string_view>

class IOUtils {
 public:
  IOUtils() = delete;

  /// Creates each missing folder along `path` (parts separated by "/"), from
  /// the first part on. False, with an error line, when a folder cannot be made.
  static bool CreatePath(std::string_view path);
};
