// File names and relative paths.
#pragma once

#include <string>
#include <string_view>

namespace lantern {

class UrlUtil {
 public:
  // The last segment without its extension: after the last slash, or the last backslash. It points into
  // `url`.
  static std::string_view GetFileName(std::string_view url);
  static std::string_view GetFileName2(std::string_view url);
  // The way from the folder to the file, with backslashes; `filespec` itself when they are on different
  // drives.
  static std::string GetRelativePath(std::string_view filespec, std::string_view folder);
};

}  // namespace lantern
