// A web request whose reply becomes an asset: a bundle, an audio clip or a texture.
#pragma once

#include <functional>

#include "engine/base/asset.h"
#include "engine/base/files.h"
#include "engine/http/web_request.h"

namespace lantern {

class AssetDownload final : public WebRequest {
 public:
  // Makes the asset on the main thread, from what the decoder read.
  using Maker = std::function<Ref<Asset>()>;
  // May run on another thread. Either throws for bytes that it cannot read, which fails the request.
  using Decoder = std::function<Maker(const std::string& fileName, const std::string& bytes)>;

  AssetDownload(std::string url, Decoder decode) : WebRequest(std::move(url)), _decode(std::move(decode)) {}

  // Null until the request has succeeded. Keep a Ref, because disposing lets go of it.
  Asset* GetAsset() const { return _asset.Get(); }

  void Dispose() override {
    WebRequest::Dispose();
    _asset = nullptr;
  }

 private:
  // Every reply decodes on another thread, whatever its size: a zip of 2 KiB can hold pictures of 512 MiB.
  void OnReply() override {
    const std::string_view path = std::string_view(GetUrl()).substr(0, GetUrl().find_first_of("?#"));
    DecodeInBackground(
        [this, decode = _decode, fileName = std::string(FileNameOf(path)), bytes = GetReply()] {
          return Finishing([this, make = decode(fileName, bytes)] { _asset = make(); });
        });
  }

  Decoder _decode;
  Ref<Asset> _asset;
};

}  // namespace lantern
