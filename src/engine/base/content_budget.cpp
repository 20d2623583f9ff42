/*
 * Keeps one process-wide count of held bytes, which Take raises and Give lowers. A Charge is made
 * only after Take succeeded and remembers its amount, so that the same amount goes back once, by
 * Release, a smaller Resize or the destructor. The counters are atomic and guard no other data, so
 * relaxed ordering is enough.
 */
#include "engine/base/content_budget.h"

#include <atomic>
#include <utility>

#include <fmt/format.h>

#include "engine/base/error.h"

namespace lantern {
namespace {

std::atomic<size_t> limit{ContentBudget::kDefaultLimit};
std::atomic<size_t> used{0};

bool Take(size_t bytes) {
  size_t now = used.load(std::memory_order_relaxed);
  do {
    // Subtracting from the limit avoids the overflow that now + bytes could have; the first test
    // keeps that subtraction from wrapping. When another thread changes the count first, the
    // exchange reloads now and the test runs again.
    if (bytes > limit.load(std::memory_order_relaxed) || now > limit.load(std::memory_order_relaxed) - bytes)
      return false;
  } while (!used.compare_exchange_weak(now, now + bytes, std::memory_order_relaxed));
  return true;
}

void Give(size_t bytes) { used.fetch_sub(bytes, std::memory_order_relaxed); }

std::string SizeText(size_t bytes) {
  constexpr size_t kMebibyte = 1 << 20;
  // Rounds up, so that 1 byte reads as 1 KiB and not as 0.
  if (bytes < kMebibyte) return fmt::format("{} KiB", (bytes + 1023) / 1024);
  return fmt::format("{:.1f} MiB", static_cast<double>(bytes) / kMebibyte);
}

}  // namespace

ContentBudget::Charge::Charge(Charge&& other) noexcept : _bytes(std::exchange(other._bytes, 0)) {}

ContentBudget::Charge& ContentBudget::Charge::operator=(Charge&& other) noexcept {
  if (this != &other) {
    Release();
    _bytes = std::exchange(other._bytes, 0);
  }
  return *this;
}

ContentBudget::Charge::~Charge() { Release(); }

bool ContentBudget::Charge::Resize(size_t bytes) {
  if (bytes > _bytes) {
    // Only the difference is taken: growing from 10 to 15 bytes needs 5 free.
    if (!Take(bytes - _bytes)) return false;
  } else {
    Give(_bytes - bytes);
  }
  _bytes = bytes;
  return true;
}

// Zeroing the amount makes a second Release, or the destructor after it, give back nothing.
void ContentBudget::Charge::Release() { Give(std::exchange(_bytes, 0)); }

std::optional<ContentBudget::Charge> ContentBudget::TryCharge(size_t bytes) {
  if (!Take(bytes)) return std::nullopt;
  return Charge(bytes);
}

ContentBudget::Charge ContentBudget::Require(std::string_view name, size_t bytes) {
  if (!Take(bytes)) throw Error("{}", RefusalText(name, bytes));
  return Charge(bytes);
}

void ContentBudget::SetLimit(size_t bytes) { limit.store(bytes, std::memory_order_relaxed); }
size_t ContentBudget::Limit() { return limit.load(std::memory_order_relaxed); }
size_t ContentBudget::Used() { return used.load(std::memory_order_relaxed); }

std::string ContentBudget::RefusalText(std::string_view name, size_t bytes) {
  // SetLimit may put the limit below what is already held, and the plain difference would then
  // wrap.
  size_t free = Limit() > Used() ? Limit() - Used() : 0;
  return fmt::format("cannot load {}: it needs {} of memory and {} of the content budget of {} are free",
                     name, SizeText(bytes), SizeText(free), SizeText(Limit()));
}

}  // namespace lantern
