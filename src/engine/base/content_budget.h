// The memory that loaded content may hold at once, for the whole client: decoded images, sound buffers, glyph
// caches, laid-out text and the inflated entries of bundles all draw on this one budget, so that no set of
// small files can exhaust a phone's memory. A load that would pass it is refused by its caller, with an error
// that names the file, and the client goes on.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lantern {

// Any thread: decodes draw on it from workers.
class ContentBudget {
 public:
  static constexpr size_t kDefaultLimit = size_t{512} << 20;

  // Bytes held against the budget while it lives; moving hands them on, destroying gives them back.
  class Charge {
   public:
    Charge() = default;
    Charge(Charge&& other) noexcept;
    Charge& operator=(Charge&& other) noexcept;
    Charge(const Charge&) = delete;
    Charge& operator=(const Charge&) = delete;
    ~Charge();

    size_t Bytes() const { return _bytes; }
    // Grows or shrinks what is held; false, holding what it held, when growing would pass the limit.
    bool Resize(size_t bytes);
    void Release();

   private:
    friend class ContentBudget;
    explicit Charge(size_t bytes) : _bytes(bytes) {}
    size_t _bytes = 0;
  };

  // The bytes, or nothing when they would take the budget past its limit.
  static std::optional<Charge> TryCharge(size_t bytes);
  // The same, or an Error of RefusalText.
  static Charge Require(std::string_view name, size_t bytes);

  static void SetLimit(size_t bytes);
  static size_t Limit();
  static size_t Used();

  // "cannot load NAME: it needs 12.0 MiB of memory and 3.5 MiB of the content budget of 512.0 MiB are free".
  static std::string RefusalText(std::string_view name, size_t bytes);
};

}  // namespace lantern
