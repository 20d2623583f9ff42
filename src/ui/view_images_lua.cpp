// The members of a view that fill its images and raw images.
#include "assets/asset.h"
#include "core/services.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/raw_image.h"
#include "script/lua_tasklet.h"
#include "ui/addressed_member.h"
#include "ui/missing_element.h"
#include "ui/raw_image_loads.h"
#include "ui/view_manager.h"

namespace lantern {
namespace {

using Address = const ElementAddress&;

// The image must sit on the element's own object. An element that exists without one goes to
// Require and is not treated like a missing element.
Image& ImageOf(const Transform& element) { return Require(element.GetHolon()->GetComponent<Image>()); }

Sprite* GetSprite(Transform& element) { return ImageOf(element).GetSprite(); }
// Any fill above zero counts: 0.25 gives true, and 0 gives false.
bool IsCoolingDown(Transform& element) { return ImageOf(element).GetFillAmount() > 0; }

// A path that is not found gives the empty value of the reader's return type: null for GetSprite,
// false for IsCoolingDown. The reader runs only on an element that was found, and that element
// still needs an image.
template <auto kRead>
auto ReadBelow(ViewScript&, Holon& root, std::string_view path) {
  Transform* element = root.GetTransform()->Find(path);
  return element ? kRead(*element) : decltype(kRead(*element))();
}

void SetNativeSprite(Transform* element, std::string_view path, Sprite* sprite) {
  if (!LogIfMissing(element, "tsf == null, path:", path)) return;
  Image& image = ImageOf(*element);
  image.SetSprite(sprite);
  // The native size comes from the sprite, so it is applied after the new sprite is set.
  image.SetNativeSize();
}

// Searches below the given object, while SetHolonImageAt searches the view by address. Both leave
// the null check and its log to SetNativeSprite, and pass the path just for that log.
void SetHolonImage(ViewScript&, Holon& root, std::string_view path, Sprite* sprite) {
  SetNativeSprite(root.GetTransform()->Find(path), path, sprite);
}

void SetHolonImageAt(ViewScript& view, Address address, Sprite* sprite) {
  SetNativeSprite(view.FindElement(address), address.path, sprite);
}

void SetActive(Image& image, bool active) { image.GetHolon()->SetActive(active); }
// Decides by the state in the whole tree, not by the image's own flag. An image whose flag is set
// but whose parent is inactive does not count as visible, so it is set active again and not
// switched off.
void ShowUnlessVisible(Image& image) { SetActive(image, !image.GetHolon()->IsActiveInTree()); }
bool IsActive(Image& image) { return image.GetHolon()->IsActive(); }
// An image without a sprite goes to Require, so it does not answer with an empty name.
std::optional<std::string> GetSpriteName(Image& image) { return Require(image.GetSprite()).GetName(); }

// Only places a request with the atlases. The sprite may arrive after this returns, so a script
// must not expect to read it back from the image at once.
void SetAtlasSprite(Image& image, std::string_view atlas, std::string_view sprite, bool nativeSize) {
  Require(Services::viewManager).GetAtlases().SetImageSprite(&image, atlas, sprite, nativeSize);
}

// Both lookups run before the test, and the button keeps its present target unless both succeed.
void SetTintTarget(ViewScript& view, std::string_view buttonName, std::string_view imageName) {
  Button* button = view.Find<Button>(ElementAddress::ByName(buttonName));
  Image* image = view.Find<Image>(ElementAddress::ByName(imageName));
  if (button && image) button->SetTargetGraphic(image);
}

// SetImageSActive has two overloads: with a flag it sets the state, and without one it runs
// ShowUnlessVisible. The OriginDirect readers receive an element that has been found, so the empty
// values of ReadBelow do not apply to them.
const Kind& kImageMembers = Extend<ViewScript>()
                                .Method("GetHolonImage", &ReadBelow<GetSprite>)
                                .Method("GetHolonImageOrgin", OriginDirect<GetSprite>)
                                .Method("GetHolonImageCD", &ReadBelow<IsCoolingDown>)
                                .Method("GetHolonImageCDOrgin", OriginDirect<IsCoolingDown>)
                                .Method("SetHolonImage", &SetHolonImage)
                                .Method("SetHolonImageOrgin", OriginDirect<SetHolonImageAt>)
                                .Method("SetImageSActive", ByName<SetActive>)
                                .Method("SetImageSActive", ByName<ShowUnlessVisible>)
                                .Method("GetImageSActive", ByName<IsActive>)
                                .Method("GetImageSourceName", ByName<GetSpriteName>)
                                .Method("SetImageSprite", ByName<SetAtlasSprite>)
                                .Method("SetImageSpriteByPath", ByPath<SetAtlasSprite>)
                                .Method("SetImageSpriteByOrgin", ByOrgin<SetAtlasSprite>)
                                .Method("SetButtonColorTintTargetImage", &SetTintTarget);

// An element without a raw image is passed over without a log.
void LoadTextureAt(ViewScript& view, Transform& element, std::string_view texturePath, int width,
                   int height) {
  // The path and origin forms find a Transform first, so the raw image has to be fetched from its
  // object here. The ByName form needs no such step, because LoadTexutreToRawImage takes the raw
  // image itself.
  RawImage* rawImage = element.GetHolon()->GetComponent<RawImage>();
  if (rawImage) LoadTexutreToRawImage(view, *rawImage, texturePath, width, height);
}

// The view is passed weakly, so a routine that is still held does not keep the view alive. The
// path, the asset and the waiting list are taken by value and moved in, because the routine can
// outlast this call; its share of the asset lasts as long as it holds the pointer.
std::shared_ptr<HostRoutine> MakeFillRoutine(ViewScript& view, std::string loadPath,
                                             std::shared_ptr<KAsset> asset, RawImageWaitList waiting) {
  return std::make_shared<HostRoutine>(LoadTextrueToRawImageAsync(view.weak_from_this(), std::move(loadPath),
                                                                  std::move(asset), std::move(waiting)));
}

// Gives scripts access to a wait entry as a record: the raw image, and the width and height that
// go with it.
const Kind& kWaitRecordKind = Describe<WaitLoadRawImageData>("WaitLoadRawImageData")
                                  .Record()
                                  .Field("rawImage", &WaitLoadRawImageData::rawImage)
                                  .Field("width", &WaitLoadRawImageData::width)
                                  .Field("height", &WaitLoadRawImageData::height);

// LoadTexutreToRawImage is registered for a name and for a raw image the script already holds;
// both run the same function. LoadTextrueToRawImageAsync returns a routine object to the script,
// not a finished load.
const Kind& kRawImageMembers = Extend<ViewScript>()
                                   .Method("LoadTexutreToRawImage", ByName<LoadTexutreToRawImage>)
                                   .Method("LoadTexutreToRawImage", &LoadTexutreToRawImage)
                                   .Method("LoadTextureToRawImageByPath", ByPath<LoadTextureAt>)
                                   .Method("LoadTextureToRawImageByOrgin", ByOrgin<LoadTextureAt>)
                                   .Method("LoadTextureCallback", &LoadTextureCallback)
                                   .Method("LoadTextrueToRawImageAsync", &MakeFillRoutine);

}  // namespace
}  // namespace lantern
