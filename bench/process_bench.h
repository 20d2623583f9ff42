// This program started again in a child role, to measure a process of its own.
#pragma once

#include <optional>

namespace lantern {

// The child's exit code when the arguments name a child role.
std::optional<int> RunChildRole(int argc, char** argv);

}  // namespace lantern
