// The bytes of one socket message, as scripts hold them.
#pragma once

#include <string>
#include <string_view>

namespace lantern {

class ByteBuffer {
 public:
  explicit ByteBuffer(std::string_view bytes = {}) : _bytes(bytes) {}

  const std::string& Get() const { return _bytes; }
  // Keeps the capacity, so a buffer that is used again does not allocate.
  void Set(std::string_view bytes) { _bytes.assign(bytes); }

 private:
  std::string _bytes;
};

}  // namespace lantern
