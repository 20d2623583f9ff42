#include "assets/asset_loader.h"
#include "assets/bundle_loader.h"
#include "engine/reflect/describe.h"

namespace lantern {
namespace {

struct AssetTypes {
  static constexpr KAssetType kBundle = KAssetType::Bundle;
  static constexpr KAssetType kAudio = KAssetType::Audio;
  static constexpr KAssetType kBytes = KAssetType::Bytes;
  static constexpr KAssetType kText = KAssetType::Text;
};

const Kind& kAssetTypeClass = Describe<AssetTypes>("KAssetType")
                                  .Exported("Framework")
                                  .Constant("Bundle", &AssetTypes::kBundle)
                                  .Constant("Audio", &AssetTypes::kAudio)
                                  .Constant("Bytes", &AssetTypes::kBytes)
                                  .Constant("Text", &AssetTypes::kText);

const Kind& kAssetObjectClass = Describe<KAssetObject>("KAssetObject");

const Kind& kAssetClass = Describe<KAsset>("KAsset")
                              .ReadOnly("assetBundle", &KAsset::GetAssetBundle)
                              .ReadOnly("bytes", &KAsset::GetBytes)
                              .ReadOnly("text", &KAsset::GetText)
                              .Derived("obj", &KAsset::GetObj, &KAsset::SetObj)
                              .Derived("depends", &KAsset::GetDepends, &KAsset::SetDepends);

const Kind& kVersionInfoClass = Describe<KVersionInfo>("KVersionInfo")
                                    .ReadOnly("version", &KVersionInfo::version)
                                    .ReadOnly("size", &KVersionInfo::size)
                                    .ReadOnly("crc", &KVersionInfo::crc);

const Kind& kAssetInfoClass = Describe<KAssetInfo>("KAssetInfo")
                                  .ReadOnly("type", &KAssetInfo::type)
                                  .ReadOnly("path", &KAssetInfo::path)
                                  .ReadOnly("ver", &KAssetInfo::ver)
                                  .ReadOnly("bundle", &KAssetInfo::bundle)
                                  .ReadOnly("bytes", &KAssetInfo::bytes)
                                  .ReadOnly("text", &KAssetInfo::text)
                                  .ReadOnly("obj", &KAssetInfo::obj)
                                  .ReadOnly("depends", &KAssetInfo::depends)
                                  .ReadOnly("preload", &KAssetInfo::preload)
                                  .ReadOnly("error", &KAssetInfo::error)
                                  .ReadOnly("completed", &KAssetInfo::completed)
                                  .ReadOnly("destroyed", &KAssetInfo::destroyed)
                                  .ReadOnly("startLoadingTime", &KAssetInfo::startLoadingTime)
                                  .ReadOnly("alive", &KAssetInfo::IsAlive)
                                  .Method("GetAsset", &KAssetInfo::GetAsset)
                                  .Method("InvokeCallback", &KAssetInfo::InvokeCallback)
                                  .Method("RemoveCallback", &KAssetInfo::RemoveCallback)
                                  .Method("Destory", &KAssetInfo::Destory);

const Kind& kAssetLoaderClass =
    Describe<KAssetLoader>("KAssetLoader")
        .Exported("Framework")
        .StaticField("smoothLoading", &KAssetLoader::smoothLoading)
        .StaticField("LOAD_LOCAL_MAX_COUNT_PER_FRAME", &KAssetLoader::LOAD_LOCAL_MAX_COUNT_PER_FRAME)
        .ReadOnly("totalCachedAssets", &KAssetLoader::GetTotalCachedAssets)
        .ReadOnly("requestBytes", &KAssetLoader::GetRequestBytes)
        .Derived("loadedBytes", &KAssetLoader::GetLoadedBytes, &KAssetLoader::SetLoadedBytes)
        .ReadOnly("loadingFile", &KAssetLoader::GetLoadingFile)
        .Method("LoadAsset", &KAssetLoader::LoadAsset, Defaults(KAssetLoader::kDefaultPriority, false, false))
        .Method("LoadVersionInfo", &KAssetLoader::LoadVersionInfo)
        .Method("GetMainVersion", &KAssetLoader::GetMainVersion)
        .Method("GetAppVersion", &KAssetLoader::GetAppVersion)
        .Method("IsFileUpdated", &KAssetLoader::IsFileUpdated)
        .Method("GetAssetInfo", &KAssetLoader::GetAssetInfo)
        .Method("Update", &KAssetLoader::Update);

const Kind& kBundleLoaderClass =
    Describe<KAssetBundleLoader>("KAssetBundleLoader")
        .Variable("loadingCallback", &KAssetBundleLoader::loadingCallback)
        .Variable("destoryCallback", &KAssetBundleLoader::destoryCallback)
        .Method("Load", &KAssetBundleLoader::Load, Defaults(KAssetLoader::kDefaultPriority));

}  // namespace
}  // namespace lantern
