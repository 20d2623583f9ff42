// A scratch folder for a fuzz target, and the checks of what every case must leave alone.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace lantern::fuzz {

// Prints what failed to hold and aborts, which libFuzzer records as a crash with the input that caused it.
[[noreturn]] void Fail(std::string_view what);
inline void Check(bool holds, std::string_view what) {
  if (!holds) Fail(what);
}

// The folder holds the data directory `data/` beside files and folders that no case may write, rename or
// delete: a package folder and canaries, one of them where "../victim.txt" from the data directory leads.
class Sandbox {
 public:
  Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;
  ~Sandbox();

  const std::string& Root() const { return _root; }
  std::string Data() const { return _root + "/data"; }
  std::string Package() const { return _root + "/package"; }

  // Takes what lies outside the data directory now as the state that every later case must keep.
  void Seal();
  // Fails when anything outside the data directory differs from what Seal saw.
  void CheckOutsideUntouched() const;

 private:
  std::map<std::string, std::string> Snapshot() const;

  std::string _root;
  std::map<std::string, std::string> _sealed;
};

}  // namespace lantern::fuzz
