// The content of a bundle's .txt or .bytes entry.
#pragma once

#include "engine/base/asset.h"
#include "engine/base/content_budget.h"

namespace lantern {

class TextAsset final : public Asset {
 public:
  // The charge, if any, holds the bytes.
  explicit TextAsset(std::string bytes, ContentBudget::Charge charge = {})
      : _bytes(std::move(bytes)), _charge(std::move(charge)) {}

  const std::string& GetBytes() const { return _bytes; }
  // As UTF-8, without a byte-order mark.
  std::string GetText() const;

 private:
  std::string _bytes;
  ContentBudget::Charge _charge;
};

}  // namespace lantern
