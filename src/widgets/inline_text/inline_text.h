// A text label that shows pictures, clickable links, underlines and voice-message lengths from tags in its
// text. The pictures are drawn by the inline-sprite manager above it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/events/handlers.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "widgets/inline_text/inline_manager.h"

namespace lantern {

class InlineText final : public Text, public PointerClickHandler {
 public:
  // A link or a voice message. Indices count four vertices for each character of the output text.
  struct HrefInfo {
    int id = 0;
    int startIndex = 0;
    int endIndex = 0;  // exclusive
    std::string name;
    Color color{0, 1, 0, 1};
    std::string content;
    bool isAddLine = true;
    bool isVoice = false;
    std::vector<Rect> boxes;  // in the text's own space, one for each line
  };
  using HrefClickEvent = Event<std::string, int, std::string>;

  // Rich text and alignment by geometry on; takes the nearest manager on this object or above when it has
  // none.
  void ActiveText();
  // Also rewrites the output text at once.
  void SetVerticesDirty() override;
  // The text with its tags made into rich text and placeholder quads, in one pass over it.
  std::string GetOutputText();
  void CleanSprites();
  // Hides and destroys the children whose names hold the flag. An empty flag does nothing.
  void ClearUnderLineChilds(std::string_view flag);

  float GetPreferredWidth() override;
  // May resize the manager, when the manager asks for that.
  float GetPreferredHeight() override;

  void OnPointerClick(PointerEventData* event) override;
  void OnStart() override { ActiveText(); }
  void OnFrame() override;
  void OnDestroy() override;

  const std::string& GetOutputTextValue() const { return _OutputText; }
  const std::vector<HrefInfo>& GetHrefInfos() const { return _ListHrefInfos; }
  const std::vector<std::pair<int, SpriteTagInfo>>& GetSpriteInfo() const { return _SpriteInfo; }
  InlineManager* GetManager() const { return _InlineManager.Get(); }

  Handle<InlineManager> _InlineManager;
  bool VoiceDurationOutLine = true;
  Color ChatTimeEffectColor{0, 0, 0, 1};
  Vector2 ChatTimeEffectDistance{1, -1};
  std::shared_ptr<HrefClickEvent> OnHrefClick = std::make_shared<HrefClickEvent>();
  bool CanCreateUnderLines = false;

 protected:
  void OnPopulateMesh(MeshBuilder& builder) override;

 private:
  // The rewrite's steps, on UTF-16 units: a character of the output is one unit.
  void AppendQuadTag(std::u16string& output, const SpriteInforGroup& group) const;
  void AddPlaceholder(int vertexIndex, int sheet, const SpriteInforGroup& group, bool expandHeight,
                      bool nativeSize);
  void DrawChatVoiceRedImage(int startIndex);

  // The link boxes and voice digits, once the positions of the output's vertices are known.
  void MeasureLinks(MeshBuilder& builder, const std::vector<Vector3>& positions);
  void DrawChatTimeUnit(MeshBuilder& builder, const HrefInfo& link, float width);
  void LoopDrawChatTimeNum(MeshBuilder& builder, const HrefInfo& link, float temOffset);
  void DrawSingleChatTimeNum(MeshBuilder& builder, const HrefInfo& link, std::u16string_view digit,
                             Vector3 offset);
  // Corners clockwise from the top left of a glyph of that size at the first box's corner; the texture
  // coordinates come from the text laid out alone.
  bool FillGlyphQuad(const HrefInfo& link, std::u16string_view glyph, float width, float height,
                     bool unbounded, Vector3 offset);
  void ApplyShadowZeroAlloc(MeshBuilder& builder);
  void CreateUnderLines();

  std::string _OutputText;
  std::vector<std::pair<int, SpriteTagInfo>> _SpriteInfo;  // by the vertex index of their quad, as added
  std::vector<std::pair<int, std::vector<SpriteTagInfo>>> _DrawSpriteInfo;  // by sheet, in that order
  std::vector<HrefInfo> _ListHrefInfos;
  UiQuad m_TempVerts;
  GlyphPins _voiceGlyphs;  // of the quads that `FillGlyphQuad` drew
  std::vector<Handle<Image>> _lines;
  std::u16string _GetOutputTextBuilder;
};

}  // namespace lantern
