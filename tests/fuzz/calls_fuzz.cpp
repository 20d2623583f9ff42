// Sequences of calls to every script function, with junk arguments, host objects, re-entrant callbacks and
// routines, into the one long-lived state of the real client; calls_fuzz.lua makes them. After every case the
// state must still run ordinary code, and nothing outside the data directory may have changed.

#include <cstdint>
#include <string>

#include "engine/base/files.h"
#include "support/case_cost.h"
#include "support/fuzz_app.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace lantern;
  static fuzz::FuzzApp& app = fuzz::FuzzApp::Get(ReadWholeFile(FUZZ_FOLDER "/calls_fuzz.lua").value());
  const fuzz::CaseCost cost(size);
  app.Call("FuzzCase", {reinterpret_cast<const char*>(data), size});
  app.Finish(2);
  return 0;
}
