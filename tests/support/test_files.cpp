/*
 * Reads fixtures from the tests folder and ties a temporary folder's life to an object.
 */
#include "support/test_files.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/base/error.h"
#include "engine/base/files.h"

namespace lantern {

std::string ReadTestFile(const std::string& path) { return ReadWholeFile(TESTS_FOLDER "/" + path).value(); }

ScratchFolder::ScratchFolder() : _path(testing::TempDir() + "lantern-XXXXXX") {
  // mkdtemp replaces the X's in place, so _path then names the folder made.
  if (!mkdtemp(_path.data())) throw Error("cannot make {}", _path);
}

ScratchFolder::~ScratchFolder() { RemoveFolder(_path); }

}  // namespace lantern
