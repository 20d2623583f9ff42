// The content of a bundle's .txt or .bytes entry.
#pragma once

#include "engine/base/asset.h"

namespace lantern {

class TextAsset final : public Asset {
 public:
  explicit TextAsset(std::string bytes) : _bytes(std::move(bytes)) {}

  const std::string& GetBytes() const { return _bytes; }
  // As UTF-8, without a byte-order mark.
  std::string GetText() const;

 private:
  std::string _bytes;
};

}  // namespace lantern
