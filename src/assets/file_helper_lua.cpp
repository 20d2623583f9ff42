#include "assets/file_helper.h"
#include "assets/file_writer.h"
#include "core/binary_writer.h"
#include "engine/reflect/describe.h"

namespace lantern {
namespace {

using Writer = std::shared_ptr<KFileWriter>;

const Kind& kFileHelperClass =
    Describe<KFileHelper>("KFileHelper")
        .Exported("Framework")
        .Constant("TABFILE_DIR", &KFileHelper::TABFILE_DIR)
        .Constant("MAP_DIR", &KFileHelper::MAP_DIR)
        .Constant("APP_FILE", &KFileHelper::APP_FILE)
        .Constant("VERSIONS_FILE", &KFileHelper::VERSIONS_FILE)
        .Constant("RES_DIR", &KFileHelper::RES_DIR)
        .Constant("UI_DIR", &KFileHelper::UI_DIR)
        .Constant("AUDIO_DIR", &KFileHelper::AUDIO_DIR)
        .Constant("EFFECT_DIR", &KFileHelper::EFFECT_DIR)
        .Constant("ACTION_DIR", &KFileHelper::ACTION_DIR)
        .Constant("MAP_AB_DIR", &KFileHelper::MAP_AB_DIR)
        .Constant("TEXTURE_AB_DIR", &KFileHelper::TEXTURE_AB_DIR)
        .StaticProperty("persistentDataPath", &KFileHelper::GetPersistentDataPath)
        .StaticProperty("streamingAssetsPath", &KFileHelper::GetStreamingAssetsPath)
        .StaticProperty("streamingAssetsUri", &KFileHelper::GetStreamingAssetsUri)
        .StaticProperty("osDir", &KFileHelper::GetOsDir)
        .StaticProperty("FileMapped", &KFileHelper::IsFileMapped)
        .StaticProperty("MAIN_VERSION_URL", &KFileHelper::GetMainVersionRequest)
        .Static("Initialize", &KFileHelper::Initialize)
        .Static("NormalPath", &KFileHelper::NormalPath)
        .Static("GetExtension", &KFileHelper::GetExtension)
        .Static("SetResHost", &KFileHelper::SetResHost)
        .Static("SetMainVersionUrl", &KFileHelper::SetMainVersionUrl)
        .Static("GetDownloadUrl", &KFileHelper::GetDownloadUrl)
        .Static("GetUrlByPath", &KFileHelper::GetUrlByPath)
        .Static("ExistStreamingAssetFile", &KFileHelper::ExistStreamingAssetFile)
        .Static("ReadStreamingAssetFile", &KFileHelper::ReadStreamingAssetFile)
        .Static("ReadTextStreamingAssetFile", &KFileHelper::ReadTextStreamingAssetFile)
        .Static("CopyStreamingAssetFile", &KFileHelper::CopyStreamingAssetFile)
        .Static("ExistsFile", &KFileHelper::ExistsFile)
        .Static("DirectWriteFile", &KFileHelper::DirectWriteFile)
        .Static("DeleteDir", &KFileHelper::DeleteDir)
        .Static("WriteFile", Overload<Writer(std::string, int)>(&KFileHelper::WriteFile))
        .Static("WriteFile",
                Overload<Writer(std::string, std::optional<std::string>)>(&KFileHelper::WriteFile))
        .Static("ReadFile", &KFileHelper::ReadFile)
        .Static("ReadTextFile", &KFileHelper::ReadTextFile)
        .Static("DeleteFile", &KFileHelper::DeleteFile)
        .Static("CheckFileCRC", &KFileHelper::CheckFileCRC)
        .Static("WaitWritingFiles", &KFileHelper::WaitWritingFiles)
        .Static("PackFiles", &KFileHelper::PackFiles);

const Kind& kFileWriterClass = Describe<KFileWriter>("KFileWriter")
                                   .ReadOnly("path", &KFileWriter::GetPath)
                                   .Derived("bytes", &KFileWriter::GetBytes, &KFileWriter::SetBytes)
                                   .ReadOnly("writed", &KFileWriter::IsWrited)
                                   .ReadOnly("error", &KFileWriter::HasError);

// What a script hands to PackFiles.
const Kind& kBinaryWriterClass = Describe<BinaryWriter>("BinaryWriter")
                                     .Exported()
                                     .Constructor<>()
                                     .ReadOnly("bytes", &BinaryWriter::GetBytes)
                                     .ReadOnly("closed", &BinaryWriter::IsClosed);

}  // namespace
}  // namespace lantern
