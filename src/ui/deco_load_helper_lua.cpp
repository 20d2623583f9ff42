// The decoration loader's class table, and the members of a view that decorate its elements.
#include "ui/addressed_member.h"
#include "ui/deco_load_helper.h"

namespace lantern {
namespace {

using OnCreate = KUIDecoLoadHelper::OnCreate;

const Kind& kDecoLoaderKind = Describe<KUIDecoLoadHelper>("KUIDecoLoadHelper")
                                  .Exported("Framework")
                                  .Static("ShowDeco", &KUIDecoLoadHelper::ShowDeco)
                                  .Static("Update", &KUIDecoLoadHelper::Update)
                                  .Static("Clear", &KUIDecoLoadHelper::Clear);

void ShowUIDeco(Transform& element, std::string_view resource, const std::string& category, bool keep,
                OnCreate onCreate) {
  KUIDecoLoadHelper::ShowDeco(resource, element, category, keep, std::move(onCreate));
}

void ShowItemQuality(Transform& element, std::string_view resource, OnCreate onCreate) {
  ShowUIDeco(element, resource, "ItemQuality", true, std::move(onCreate));
}

void ShowItemLvSub(Transform& element, std::string_view resource, OnCreate onCreate) {
  ShowUIDeco(element, resource, "ItemDj", true, std::move(onCreate));
}

const Kind& kDecoMembers = Extend<ViewScript>()
                               .Method("ShowUIDeco", ByName<ShowUIDeco>)
                               .Method("ShowUIDecoByPath", ByPath<ShowUIDeco>)
                               .Method("ShowUIDecoByOrgin", ByOrgin<ShowUIDeco>)
                               .Method("ShowItemQuality", ByName<ShowItemQuality>)
                               .Method("ShowItemQualityByPath", ByPath<ShowItemQuality>)
                               .Method("ShowItemQualityByOrgin", ByOrgin<ShowItemQuality>)
                               .Method("ShowItemLvSubByPath", ByPath<ShowItemLvSub>);

}  // namespace
}  // namespace lantern
