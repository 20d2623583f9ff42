// Builds little-endian binary data, such as the body of a log upload.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lantern {

// Writing after Close throws.
class BinaryWriter {
 public:
  void WriteBytes(std::string_view bytes);
  void WriteInt32(int32_t number);
  // The byte count, seven bits a byte with the low ones first, and then the bytes.
  void WriteString(std::string_view text);

  void Close() { _closed = true; }
  bool IsClosed() const { return _closed; }
  const std::string& GetBytes() const { return _bytes; }

 private:
  std::string _bytes;
  bool _closed = false;
};

}  // namespace lantern
