// A bundle's entries, inflated and decoded. This is the part of loading that any thread may do.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/base/content_budget.h"
#include "engine/render/bitmap.h"

namespace lantern {

struct BundleEntry {
  // These two are kept as they come, so their bytes stay charged to the content budget.
  struct Text {
    std::string bytes;
    ContentBudget::Charge charge;
  };
  struct FontFile {
    std::string bytes;
    ContentBudget::Charge charge;
  };
  struct Document {
    std::string kind;
    std::shared_ptr<const nlohmann::json> json;
  };
  // An entry that does not decode fails only its own asset.
  struct Failure {
    std::string message;
  };
  using Data = std::variant<Failure, Text, FontFile, Bitmap, AudioSamples, Document>;

  std::string fileName;
  Data data;
};

struct BundleContents {
  // Throws Error when the CRC differs, or the archive is damaged or too large.
  static BundleContents Read(std::string_view path, std::string bytes, uint32_t crc);
  static BundleContents ReadFile(const std::string& path, uint32_t crc);

  std::string name;
  std::vector<BundleEntry> entries;
};

}  // namespace lantern
