/*
 * Checks an archive's bytes and decodes its entries into plain data, before an asset is made from
 * them. ReadFile fetches the file and hands it to Read, which charges each entry's size to the
 * content budget, inflates it and lets Decode choose a form by suffix. A fault in one entry
 * becomes a Failure in its place, whereas a wrong CRC or a broken total limit throws and gives up
 * the whole bundle.
 */
#include "engine/bundle/bundle_contents.h"

#include <nlohmann/json.hpp>

#include "engine/base/compression.h"
#include "engine/base/files.h"
#include "engine/base/text_util.h"
#include "engine/bundle/zip_archive.h"
#include "engine/render/image_file.h"

namespace lantern {
namespace {

// A few bytes of an image or of JSON can stand for a great deal of memory.
constexpr size_t kMaxDecodedSize = 512 << 20;
constexpr size_t kMaxDocumentText = 16 << 20;

// For JSON that is no object, find gives end(), so an array meets the same error as an object
// without a kind.
BundleEntry::Document ParseDocument(const std::string& text) {
  auto json = std::make_shared<nlohmann::json>(nlohmann::json::parse(text));
  const auto kind = json->find("kind");
  if (kind == json->end() || !kind->is_string()) throw Error("expected an object with a \"kind\"");
  return {kind->get<std::string>(), std::move(json)};
}

// The charge holds the inflated bytes.
BundleEntry::Data Decode(std::string_view fileName, std::string_view suffix, std::string bytes,
                         ContentBudget::Charge charge) {
  try {
    if (suffix == ".png" || suffix == ".jpg") return DecodeImage(bytes, fileName);
    // Text and FontFile carry the charge on with their bytes; in the other branches it ends with
    // this call.
    if (suffix == ".txt" || suffix == ".bytes") return BundleEntry::Text{std::move(bytes), std::move(charge)};
    if (suffix == ".ttf" || suffix == ".otf" || suffix == ".ttc")
      return BundleEntry::FontFile{std::move(bytes), std::move(charge)};
    if (suffix == ".wav" || suffix == ".ogg") return DecodeAudio(std::move(bytes), fileName);
    if (suffix == ".json") return ParseDocument(bytes);
    return BundleEntry::Failure{"no kind of asset has this suffix"};
  } catch (const std::exception& error) {
    return BundleEntry::Failure{error.what()};
  }
}

// Text and fonts count as 0, since their charge covers them, and so do documents, which
// kMaxDocumentText limits.
size_t DecodedSize(const BundleEntry::Data& data) {
  if (const auto* bitmap = std::get_if<Bitmap>(&data)) return bitmap->SizeInBytes();
  if (const auto* samples = std::get_if<AudioSamples>(&data)) return samples->SizeInBytes();
  return 0;
}

}  // namespace

BundleContents BundleContents::Read(std::string_view path, std::string bytes, uint32_t crc) {
  if (crc != 0 && Crc32(bytes) != crc) throw Error("its CRC is {}, not {}", Crc32(bytes), crc);
  const ZipArchive archive(std::move(bytes));

  BundleContents contents{ToLower(FileNameOf(path))};
  size_t documentText = 0;
  size_t decodedSize = 0;
  for (const std::string& fileName : archive.GetNames()) {
    const std::string suffix = ToLower(ExtensionOf(fileName));
    // Charged before it is inflated: a few hundred kilobytes of archive may inflate to hundreds of MiB.
    const size_t size = *archive.SizeOf(fileName);
    std::optional<ContentBudget::Charge> charge = ContentBudget::TryCharge(size);
    if (!charge) {
      // The refused entry keeps its place and name, so a request for it can report the reason.
      contents.entries.push_back(
          {fileName, BundleEntry::Failure{ContentBudget::RefusalText(fileName, size)}});
      continue;
    }
    std::string entryBytes = *archive.Read(fileName);
    if (suffix == ".json") documentText += entryBytes.size();
    // Tested before Decode, so text beyond the limit is never parsed.
    if (documentText > kMaxDocumentText)
      throw Error("it holds more than {} MiB of JSON", kMaxDocumentText >> 20);

    contents.entries.push_back(
        {fileName, Decode(fileName, suffix, std::move(entryBytes), std::move(*charge))});
    // Added after decoding, so the entry that breaks the limit is already in memory when this
    // throws.
    decodedSize += DecodedSize(contents.entries.back().data);
    if (decodedSize > kMaxDecodedSize) throw Error("it decodes to more than {} MiB", kMaxDecodedSize >> 20);
  }
  return contents;
}

BundleContents BundleContents::ReadFile(const std::string& path, uint32_t crc) {
  // A file over the limit loses its directory, and so counts as damaged.
  std::optional<std::string> bytes = ReadWholeFile(path, ZipArchive::kMaxContentSize);
  if (!bytes) throw Error("the file cannot be read");
  return Read(path, std::move(*bytes), crc);
}

}  // namespace lantern
