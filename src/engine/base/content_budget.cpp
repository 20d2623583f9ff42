#include "engine/base/content_budget.h"

#include <atomic>
#include <utility>

#include <fmt/format.h>

namespace lantern {
namespace {

std::atomic<size_t> limit{ContentBudget::kDefaultLimit};
std::atomic<size_t> used{0};

bool Take(size_t bytes) {
  size_t now = used.load(std::memory_order_relaxed);
  do {
    if (bytes > limit.load(std::memory_order_relaxed) || now > limit.load(std::memory_order_relaxed) - bytes)
      return false;
  } while (!used.compare_exchange_weak(now, now + bytes, std::memory_order_relaxed));
  return true;
}

void Give(size_t bytes) { used.fetch_sub(bytes, std::memory_order_relaxed); }

double Mebibytes(size_t bytes) { return static_cast<double>(bytes) / (1 << 20); }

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
    if (!Take(bytes - _bytes)) return false;
  } else {
    Give(_bytes - bytes);
  }
  _bytes = bytes;
  return true;
}

void ContentBudget::Charge::Release() { Give(std::exchange(_bytes, 0)); }

std::optional<ContentBudget::Charge> ContentBudget::TryCharge(size_t bytes) {
  if (!Take(bytes)) return std::nullopt;
  return Charge(bytes);
}

void ContentBudget::SetLimit(size_t bytes) { limit.store(bytes, std::memory_order_relaxed); }
size_t ContentBudget::Limit() { return limit.load(std::memory_order_relaxed); }
size_t ContentBudget::Used() { return used.load(std::memory_order_relaxed); }

std::string ContentBudget::RefusalText(const std::string& name, size_t bytes) {
  size_t free = Limit() > Used() ? Limit() - Used() : 0;
  return fmt::format(
      "cannot load {}: it needs {:.1f} MiB of memory and {:.1f} MiB of the content budget of {:.0f} MiB are "
      "free",
      name, Mebibytes(bytes), Mebibytes(free), Mebibytes(Limit()));
}

}  // namespace lantern
