#include "assets/script_http/web_request_helper.h"
#include "engine/reflect/describe.h"

namespace lantern {
namespace {

using Helper = KVantaWebRequestHelper;

const Kind& kHelperClass =
    Describe<Helper>("KVantaWebRequestHelper")
        .Exported()
        .Static("Get", &Helper::Get, Defaults(true))
        .Static("Head", &Helper::Head, Defaults(true))
        .Static("Delete", &Helper::Delete, Defaults(true))
        .Static("Put", &Helper::Put, Defaults(true))
        .Static("Put_Bytes", &Helper::Put, Defaults(true))
        .Static("Post", &Helper::Post, Defaults(true))
        .Static("Post_Form", &Helper::Post_Form, Defaults(true))
        .Static("Post_Dictionary", &Helper::Post_Dictionary, Defaults(true))
        .Static("Post_MultipartFormSections", &Helper::Post_MultipartFormSections, Defaults(true))
        .Static("Post_MultipartFormSections_Boundary", &Helper::Post_MultipartFormSections_Boundary,
                Defaults(true))
        .Static("GetAssetBundle", &Helper::GetAssetBundle, Defaults(true))
        .Static("GetAssetBundle_Version", &Helper::GetAssetBundle_Version, Defaults(true))
        .Static("GetAssetBundle_Hash", &Helper::GetAssetBundle_Hash, Defaults(true))
        .Static("GetAudioClip", &Helper::GetAudioClip, Defaults(true))
        .Static("GetTexture", &Helper::GetTexture, Defaults(true))
        .Static("GetTexture_NonReadable", &Helper::GetTexture_NonReadable, Defaults(true))
        .Static("Update", &Helper::Update)
        .Static("GetRequestCount", &Helper::GetRequestCount);

}  // namespace
}  // namespace lantern
