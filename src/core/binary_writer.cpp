#include "core/binary_writer.h"

#include "engine/base/error.h"

namespace lantern {

void BinaryWriter::WriteBytes(std::string_view bytes) {
  if (_closed) throw Error("the binary writer is closed");
  _bytes += bytes;
}

void BinaryWriter::WriteInt32(int32_t number) {
  std::string bytes;
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(number >> shift);
  WriteBytes(bytes);
}

void BinaryWriter::WriteString(std::string_view text) {
  std::string count;
  size_t rest = text.size();
  for (; rest >= 0x80; rest >>= 7) count += static_cast<char>(rest | 0x80);
  count += static_cast<char>(rest);
  WriteBytes(count);
  WriteBytes(text);
}

}  // namespace lantern
