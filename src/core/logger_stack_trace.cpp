#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include "core/logger.h"
#include "engine/base/text_util.h"

namespace lantern {
namespace {

constexpr int kMaxFrames = 64;

// "lantern::Logger::WriteLine(int)" gives "Logger.WriteLine;". Templates and other people's code give "".
std::string Shorten(std::string_view signature) {
  constexpr std::string_view kOwnPrefix = "lantern::";
  if (!signature.starts_with(kOwnPrefix)) return "";
  signature.remove_prefix(kOwnPrefix.size());
  const std::string_view name = signature.substr(0, signature.find_first_of("(["));
  return name.find_first_of("< ") == name.npos ? ReplaceAll(name, "::", ".") + ";" : "";
}

std::string DescribeFrame(void* address) {
  Dl_info symbol;
  if (!dladdr(address, &symbol) || !symbol.dli_sname) return "";
  const std::unique_ptr<char, void (*)(void*)> signature(
      abi::__cxa_demangle(symbol.dli_sname, nullptr, nullptr, nullptr), &std::free);
  return signature ? Shorten(signature.get()) : "";
}

}  // namespace

std::string Logger::GetShortStackTrace() {
  // Finding a symbol is slow, and a script over the call limit asks for the same chain thousands of times.
  static std::mutex mutex;
  static auto* const known = new std::unordered_map<void*, std::string>;

  void* frames[kMaxFrames];
  const int count = backtrace(frames, kMaxFrames);
  const std::lock_guard lock(mutex);
  std::string chain;
  for (int i = 1; i < count; ++i) {
    const auto [entry, isNew] = known->try_emplace(frames[i]);
    if (isNew) entry->second = DescribeFrame(frames[i]);
    chain += entry->second;
  }
  return chain;
}

}  // namespace lantern
