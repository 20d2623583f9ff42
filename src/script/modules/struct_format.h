// Reads the format strings of the `struct` module.
#pragma once

#include <optional>
#include <string_view>

namespace lantern {

struct StructField {
  enum class Type { Padding, Signed, Unsigned, Float, Double, Characters, ZeroEnded };

  Type type;
  size_t size;  // 0 where the data decides it
  size_t alignment;
  bool bigEndian;

  // The first aligned place at or after `offset`.
  size_t Align(size_t offset) const { return (offset + alignment - 1) / alignment * alignment; }
};

class StructFormat {
 public:
  explicit StructFormat(std::string_view format) : _rest(format) {}

  // Nothing at the format's end. Throws for a malformed option.
  std::optional<StructField> Next();

 private:
  StructField ReadField(char option);
  StructField Number(StructField::Type type, size_t size) const;
  size_t ReadCount(size_t fallback, size_t min, size_t max);

  std::string_view _rest;
  size_t _maxAlignment = 1;
  bool _bigEndian = false;
};

}  // namespace lantern
