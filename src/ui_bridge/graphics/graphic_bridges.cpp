// The bridges of labels, images and raw images.
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/graphics/text.h"
#include "ui_bridge/bridge.h"

namespace lantern {
namespace {

// A Getter word gives scripts no way to write, even if the description has a setter, while a
// Property word gets one wherever the description does. Changing a word from one to the other can
// therefore add or remove a script function.
void GraphicProperties(BridgeClass& bridge) {
  bridge.Property("OnCullStateChanged")
      .Property("Maskable")
      .Property("Color")
      .Property("RaycastTarget")
      .Getter("Depth")
      .Getter("RectTransform")
      .Getter("Canvas")
      .Getter("CanvasRenderer")
      .Getter("DefaultMaterial")
      .Property("Material")
      .Getter("MaterialForRendering")
      .Getter("MainTexture");
}

// One word is enough for an overloaded method, since an operation takes in every argument list
// that the description has for it. The list runs for Text, Image and RawImage alike, so a word
// that only one of them describes belongs in that bridge instead.
void GraphicOperations(BridgeClass& bridge) {
  for (const char* word : {"GetModifiedMaterial",
                           "Cull",
                           "SetClipRect",
                           "RecalculateClipping",
                           "RecalculateMasking",
                           "SetAllDirty",
                           "SetLayoutDirty",
                           "SetVerticesDirty",
                           "SetMaterialDirty",
                           "OnCullingChanged",
                           "Rebuild",
                           "LayoutComplete",
                           "GraphicUpdateComplete",
                           "SetNativeSize",
                           "Raycast",
                           "PixelAdjustPoint",
                           "GetPixelAdjustedRect",
                           "CrossFadeColor",
                           "CrossFadeAlpha",
                           "RegisterDirtyLayoutCallback",
                           "UnregisterDirtyLayoutCallback",
                           "RegisterDirtyVerticesCallback",
                           "UnregisterDirtyVerticesCallback",
                           "RegisterDirtyMaterialCallback",
                           "UnregisterDirtyMaterialCallback"}) {
    // The declaration keeps a string_view to the word and the functions are made much later, so
    // the characters must outlive this loop. String literals do; a name put together at run time
    // would be gone by then.
    bridge.Operation(word);
  }
}

// Blocks runs its arguments from left to right, so the component members are noted first, then the
// properties, then the operations.
void GraphicBlock(BridgeClass& bridge) { bridge.Blocks(kComponent, &GraphicProperties, &GraphicOperations); }

// Gives the pivot as a float array, x first, for the `_XY` form: a pivot of (0.5, 1) becomes {0.5,
// 1}.
std::vector<float> GetAnchorPivotArray(TextAnchor anchor) {
  const Vector2 pivot = GetTextAnchorPivot(anchor);
  return {pivot.x, pivot.y};
}

// The pivot depends only on the anchor passed in, so its four functions are statics and take no
// view. A static is noted as one function under one full name, so the `_X`, `_Y` and `_XY` forms
// are written out by hand. For a pivot of (0.5, 1) they give 0.5, 1 and the array of both. A
// change to the plain form's arguments has to be made in the other three too.
const auto& kTextBridge =
    Bridge<Text>("Text")
        .Blocks(&GraphicBlock, kLayoutInput)
        .Getter("CachedTextGenerator")
        .Getter("CachedTextGeneratorForLayout")
        .Property("Font")
        .Property("Text")
        .Property("SupportRichText")
        .Property("ResizeTextForBestFit")
        .Property("ResizeTextMinSize")
        .Property("ResizeTextMaxSize")
        .Property("Alignment")
        .Property("AlignByGeometry")
        .Property("FontSize")
        .Property("HorizontalOverflow")
        .Property("VerticalOverflow")
        .Property("LineSpacing")
        .Property("FontStyle")
        .Getter("PixelsPerUnit")
        .Operation("FontTextureChanged")
        .Operation("GetGenerationSettings")
        .Static("Text_GetTextAnchorPivot", &GetTextAnchorPivot)
        .Static("Text_GetTextAnchorPivot_X", [](TextAnchor anchor) { return GetTextAnchorPivot(anchor).x; })
        .Static("Text_GetTextAnchorPivot_Y", [](TextAnchor anchor) { return GetTextAnchorPivot(anchor).y; })
        .Static("Text_GetTextAnchorPivot_XY", &GetAnchorPivotArray);

// If Type and FillMethod are enums, their getters give -1 when no image is found, which a script
// can tell from an enumerator of value 0. A numeric word such as FillAmount would give 0 instead,
// which may also be a real value.
const auto& kImageBridge = Bridge<Image>("Image")
                               .Blocks(&GraphicBlock, kLayoutInput)
                               .Property("Sprite")
                               .Property("OverrideSprite")
                               .Property("Type")
                               .Property("PreserveAspect")
                               .Property("FillCenter")
                               .Property("FillMethod")
                               .Property("FillAmount")
                               .Property("FillClockwise")
                               .Property("FillOrigin")
                               .Property("AlphaHitTestMinimumThreshold")
                               .Getter("HasBorder")
                               .Getter("PixelsPerUnit")
                               .Operation("OnBeforeSerialize")
                               .Operation("OnAfterDeserialize")
                               .Operation("IsRaycastLocationValid")
                               .Static("GetImageDefaultETC1GraphicMaterial", &Material::SplitAlphaUi);

// Leaves out kLayoutInput, which Text and Image take, so the layout sizes and calculations are not
// offered through this bridge.
const auto& kRawImageBridge =
    Bridge<RawImage>("RawImage").Blocks(&GraphicBlock).Property("Texture").Property("UvRect");

}  // namespace
}  // namespace lantern
