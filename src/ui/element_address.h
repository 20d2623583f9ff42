// How a script names one element of a view.
#pragma once

#include <string_view>

namespace lantern {

// Borrows its texts. An empty path means the place where the search starts.
struct ElementAddress {
  enum class Form {
    Name,    // what the registry has filed under `name`
    Path,    // `path` below the view's root
    Origin,  // `path` below the element registered under `name`
    // The scene's own search, below the root or below an origin: a missed path is not logged, any transform
    // is found, and a path below a missing root or origin is an error.
    Direct,
    OriginDirect,
  };

  static constexpr ElementAddress ByName(std::string_view name) { return {Form::Name, name, {}}; }
  static constexpr ElementAddress ByPath(std::string_view path) { return {Form::Path, {}, path}; }
  static constexpr ElementAddress ByOrgin(std::string_view name, std::string_view path) {
    return {Form::Origin, name, path};
  }
  static constexpr ElementAddress Direct(std::string_view path) { return {Form::Direct, {}, path}; }
  static constexpr ElementAddress OriginDirect(std::string_view name, std::string_view path) {
    return {Form::OriginDirect, name, path};
  }

  Form form;
  std::string_view name;
  std::string_view path;
};

}  // namespace lantern
