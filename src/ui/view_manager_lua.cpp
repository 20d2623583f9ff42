/*
 * Registers the view manager's kind, through which scripts create views and reach layers,
 * templates and sprites. Methods that belong to the template cache or the atlases are wrapped by
 * Forwarder, so a script calls them on the manager and never handles those parts itself. The
 * shared empty texture and sprite are offered both as static fields and as instance properties
 * over the same variables, so a change through one shows in the other.
 */
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/image.h"
#include "ui/view_manager.h"
#include "ui/view_script.h"

namespace lantern {
namespace {

// Offers a method of one of the manager's parts as the manager's own.
template <auto kPart, auto kMethod>
struct Forwarder {
  // Args are the target's own parameter types, so reference parameters stay references and values
  // are taken by copy and then moved on.
  template <class Result, class... Args>
  static Result Call(ViewManager& manager, Args... args) {
    // First kPart is called on the manager to get the part, then kMethod on that part.
    // PreLoadView, for example, becomes manager.GetTemplates().PreLoadView(...).
    return ((manager.*kPart)().*kMethod)(std::forward<Args>(args)...);
  }
  // The argument serves only to deduce the signature; the method called is kMethod from the
  // template.
  template <class Part, class Result, class... Args>
  static constexpr auto For(Result (Part::*)(Args...)) {
    return &Call<Result, Args...>;
  }
  // A const method has a different pointer type, so it needs its own overload to be deduced.
  template <class Part, class Result, class... Args>
  static constexpr auto For(Result (Part::*)(Args...) const) {
    return &Call<Result, Args...>;
  }
};

// The result is a plain function pointer taking the manager first, which Method accepts like a
// free function.
template <auto kMethod>
constexpr auto OfTemplates = Forwarder<&ViewManager::GetTemplates, kMethod>::For(kMethod);
template <auto kMethod>
constexpr auto OfAtlases = Forwarder<&ViewManager::GetAtlases, kMethod>::For(kMethod);

// The manager argument is ignored: the value is one static shared by all instances, and the
// parameter is there to give the getter an instance form.
template <auto& kShared>
auto GetShared(ViewManager&) {
  return kShared;
}

// The decay strips the reference from the declared type, so the new asset comes in by value and
// can be moved into the static.
template <auto& kShared>
void SetShared(ViewManager&, std::decay_t<decltype(kShared)> asset) {
  kShared = std::move(asset);
}

// 0 for a character that the font has not rendered yet.
template <int Glyph::*kMeasure>
int MeasureCharacter(Font& font, char16_t character, int size, FontStyle style) {
  // The member pointer picks the measure at compile time, so width and height share one lookup.
  return font.FindGlyph(character, size, style).*kMeasure;
}

const Kind& kViewManagerKind =
    Describe<ViewManager>("ViewManager")
        .Exported()
        .Method("GetName", &ViewManager::GetName)
        .ReadOnly("GetUIRootHolon", &ViewManager::GetUIRootHolon)
        .Method("SetUIRootActive", &ViewManager::SetUIRootActive)
        .Method("GetViewLayerRoot", &ViewManager::GetViewLayerRoot)
        .Method("SetCanvasActive", &ViewManager::SetCanvasActive)
        .Method("SetAllCanvasActive", &ViewManager::SetAllCanvasActive)
        .Method("CreateView", [](ViewManager&, std::string name,
                                 ViewLayerType type) { return ViewScript::Create(std::move(name), type); })
        .Method("OnViewDestory", [](ViewManager&, std::string_view) {})
        .Method("PreLoadView", OfTemplates<&ViewTemplateCache::PreLoadView>)
        .Method("SetReservedViewNameSet", OfTemplates<&ViewTemplateCache::SetReservedViewNameSet>)
        .Method("RemoveReservedView", OfTemplates<&ViewTemplateCache::RemoveReservedView>)
        .Method("AddReservedView", OfTemplates<&ViewTemplateCache::AddReservedView>)
        .Method("PrintViewLoadInfo", OfTemplates<&ViewTemplateCache::PrintViewLoadInfo>)
        .Method("SetImageSprite", OfAtlases<&SpriteAtlases::SetImageSprite>)
        .Method("TryGetSprite", OfAtlases<&SpriteAtlases::TryGetSprite>)
        .Method("LoadSpriteToImage", OfAtlases<&SpriteAtlases::LoadSpriteToImage>)
        .Method("SetSpriteByAtlasName", OfAtlases<&SpriteAtlases::SetSpriteByAtlasName>)
        .Derived(
            "_spriteCallback", [](ViewManager& manager) { return manager.GetAtlases().spriteCallback; },
            [](ViewManager& manager, SpriteActionCallback callback) {
              // The callback lives in the atlases, so setting it replaces the one before it for
              // every user of this manager.
              manager.GetAtlases().spriteCallback = callback;
            })
        .StaticField("EmptyTexture", &SpriteAtlases::EmptyTexture)
        .StaticField("EmptySprite", &SpriteAtlases::EmptySprite)
        // On the instance too, because scripts may replace the class table.
        .Derived("EmptyTexture", &GetShared<SpriteAtlases::EmptyTexture>,
                 &SetShared<SpriteAtlases::EmptyTexture>)
        .Derived("EmptySprite", &GetShared<SpriteAtlases::EmptySprite>,
                 &SetShared<SpriteAtlases::EmptySprite>)
        .Static("GetCharacterWidth", &MeasureCharacter<&Glyph::width>)
        .Static("GetCharacterHeight", &MeasureCharacter<&Glyph::height>);

}  // namespace
}  // namespace lantern
