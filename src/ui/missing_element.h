// Lookups for the members of a view that report a miss themselves, or fail on one.
#pragma once

#include "core/logger.h"
#include "ui/view_script.h"

namespace lantern {

// A miss is an error for the calling script.
inline Transform& RequireElement(const ViewScript& view, const ElementAddress& address) {
  return Require(view.FindElement(address));
}

// Passes `found` on, and logs the parts of the message when it is null.
template <class T>
T* LogIfMissing(T* found, const auto&... message) {
  if (!found) Logger::Error(message...);
  return found;
}

// A miss is logged as the prefix, followed by the path.
inline Transform* FindOrLogPath(const ViewScript& view, const ElementAddress& address,
                                std::string_view prefix = "tsf == null, path:") {
  return LogIfMissing(view.FindElement(address), prefix, address.path);
}

}  // namespace lantern
