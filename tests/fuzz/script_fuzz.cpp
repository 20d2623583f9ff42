// What scripts decode from the outside, through the modules that the client gives them: pb.decode against a
// loaded descriptor and pb.load itself, struct.unpack, cjson, and LPeg grammars that the bytes build. The
// script script_fuzz.lua does the work in the client's own long-lived state.

#include <cstdint>
#include <string>

#include "engine/base/files.h"
#include "support/case_cost.h"
#include "support/fuzz_app.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace lantern;
  static fuzz::FuzzApp& app = fuzz::FuzzApp::Get(ReadWholeFile(FUZZ_FOLDER "/script_fuzz.lua").value(),
                                                 {{"fuzz.pb", ReadWholeFile(FUZZ_DESCRIPTOR).value()}});
  const fuzz::CaseCost cost(size);
  app.Call("FuzzCase", {reinterpret_cast<const char*>(data), size});
  app.Finish(1);
  return 0;
}
