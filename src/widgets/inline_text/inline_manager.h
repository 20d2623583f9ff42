// Draws the pictures of every inline-sprite text below it: one mesh for each sprite sheet, with the sprites
// of several frames animated.
#pragma once

#include <map>
#include <unordered_map>
#include <vector>

#include "engine/scene/rect_transform.h"
#include "widgets/inline_text/sprite_graphic.h"

namespace lantern {

class InlineText;

class InlineManager final : public Component {
 public:
  struct SpriteGraphicInfo {
    Handle<SpriteGraphic> _SpriteGraphic;
    Mesh _Mesh;
  };
  // One text's quads on one sheet.
  struct MeshInfo {
    std::vector<std::string> _Tag;
    std::vector<Vector3> _Vertices;
    std::vector<Vector2> _UV;
    std::vector<int> _Triangles;
  };
  // Texts are known by id, since their quads stay after they are destroyed, until they are cleaned.
  using TextMeshes = std::vector<std::pair<ObjectId, MeshInfo>>;

  void OnEnable() override { Initialize(); }
  void OnFrame() override;
  void OnDestroy() override;

  // Takes the sheets of the active sprite graphics here and below that it does not know yet.
  void Initialize();
  // Replaces one text's quads on one sheet and redraws the sheet. Unknown sheets are skipped.
  void UpdateTextInfo(int _id, const InlineText& _key, const std::vector<SpriteTagInfo>& _value);
  void DrawSprites(int _id);
  // Takes this text's quads off every sheet.
  void CleanSprites(const InlineText& inlineText);
  void CleanAllSprites();
  void DrawSpriteAnimation();

  // Sheet 1 sits 4 lower.
  Vector3 GetAdjustImagePosByIdAndTag(int _id, Vector3 sourPos) const;
  Vector3 GetChatSpecialImageOffestPosByTag(int _id, const SpriteTagInfo& _value) const;

  // The named sprites of a sheet, or null for a sheet that is not known.
  const SpriteInforGroup* FindGroup(int id, std::string_view tag) const;
  bool KnowsSheet(int id) const { return _IndexSpriteInfo.contains(id); }

  Handle<RectTransform> _InlineManagerRect;
  std::map<int, std::unordered_map<std::string, SpriteInforGroup>> _IndexSpriteInfo;
  std::map<int, SpriteGraphicInfo> _IndexSpriteGraphic;
  std::map<int, TextMeshes> _TextMeshInfo;
  bool _IsStatic = false;
  float _AnimationSpeed = 5;
  bool reviseInlineManagerPreferredHeight = false;
  int PreferredWidth = 0;
  Vector3 Image_chat_voiceOffPos;
  Vector3 Image_reddotOffPos;
  Vector3 ChatTitleImagesOffPos;
  Vector3 EmojiOffPos;
  float ChatTimeOffPosY = 0;
  float YuYinSecondPosX = 0;
  float _animationTime = 0;
  int _AnimationIndex = 0;
};

}  // namespace lantern
