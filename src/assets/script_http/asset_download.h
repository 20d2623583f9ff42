// A web request whose reply becomes an asset: a bundle, an audio clip or a texture.
#pragma once

#include <functional>

#include "engine/base/asset.h"
#include "engine/base/files.h"
#include "engine/http/web_request.h"

namespace lantern {

class AssetDownload final : public WebRequest {
 public:
  // Throws for bytes that it cannot read, which fails the request.
  using Decoder = std::function<Ref<Asset>(const std::string& fileName, const std::string& bytes)>;

  AssetDownload(std::string url, Decoder decode) : WebRequest(std::move(url)), _decode(std::move(decode)) {}

  // Null until the request has succeeded. Keep a Ref, because disposing lets go of it.
  Asset* GetAsset() const { return _asset.Get(); }

  void Dispose() override {
    WebRequest::Dispose();
    _asset = nullptr;
  }

 private:
  void OnReply() override {
    const std::string_view path = std::string_view(GetUrl()).substr(0, GetUrl().find_first_of("?#"));
    _asset = _decode(std::string(FileNameOf(path)), GetReply());
  }

  Decoder _decode;
  Ref<Asset> _asset;
};

}  // namespace lantern
