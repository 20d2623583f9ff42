/*
 * Gathers the pictures of many inline texts into one mesh for each sprite sheet. Initialize has to
 * run first: it indexes the graphics and sprite groups by sheet ID, and updates for an ID that it
 * did not enter are ignored. UpdateTextInfo turns the tags of one text into quads stored under
 * that text's id, and DrawSprites joins the quads of all texts on a sheet and hands the result to
 * its graphic. The animation rewrites just the stored UVs before it redraws the same way.
 */
#include "widgets/inline_text/inline_manager.h"

#include "engine/base/clock.h"
#include "engine/math/scalar.h"
#include "engine/reflect/describe.h"
#include "engine/scene/holon.h"
#include "widgets/inline_text/inline_text.h"

namespace lantern {
namespace {

using Manager = InlineManager;

const Kind& kManagerKind =
    Describe<Manager, Component>("InlineManager")
        .Opaque()
        .Field("_IsStatic", &Manager::_IsStatic)
        .Field("_AnimationSpeed", &Manager::_AnimationSpeed)
        .Field("reviseInlineManagerPreferredHeight", &Manager::reviseInlineManagerPreferredHeight)
        .Field("PreferredWidth", &Manager::PreferredWidth)
        .Field("Image_chat_voiceOffPos", &Manager::Image_chat_voiceOffPos)
        .Field("Image_reddotOffPos", &Manager::Image_reddotOffPos)
        .Field("ChatTitleImagesOffPos", &Manager::ChatTitleImagesOffPos)
        .Field("EmojiOffPos", &Manager::EmojiOffPos)
        .Field("ChatTimeOffPosY", &Manager::ChatTimeOffPosY)
        .Field("YuYinSecondPosX", &Manager::YuYinSecondPosX);

constexpr int kEmojiSheet = 1;
constexpr int kChatSheet = 2;

Manager::MeshInfo* FindText(Manager::TextMeshes& texts, ObjectId id) {
  for (auto& [key, info] : texts) {
    if (key == id) return &info;
  }
  return nullptr;
}

}  // namespace

void InlineManager::Initialize() {
  _InlineManagerRect = GetRectTransform();
  for (SpriteGraphic* graphic : GetHolon()->GetComponentsInChildren<SpriteGraphic>()) {
    const SpriteAsset* asset = graphic->m_spriteAsset.Get();
    if (!asset) continue;
    const int id = asset->ID;
    // When two graphics share a sheet ID, the first one found keeps it.
    if (_IndexSpriteGraphic.contains(id) || _IndexSpriteInfo.contains(id)) continue;
    _IndexSpriteGraphic[id] = {graphic, {}};
    auto& names = _IndexSpriteInfo[id];
    for (const SpriteInforGroup& group : asset->listSpriteGroup) {
      // Empty groups are left out because UpdateTextInfo takes the front sprite of a group without
      // checking. For a repeated tag the first group stays.
      if (!group.listSpriteInfor.empty()) names.try_emplace(group.tag, group);
    }
    // Creates the sheet's empty list of texts, without which UpdateTextInfo and DrawSprites return
    // early.
    _TextMeshInfo[id].clear();
  }
}

const SpriteInforGroup* InlineManager::FindGroup(int id, std::string_view tag) const {
  const auto sheet = _IndexSpriteInfo.find(id);
  if (sheet == _IndexSpriteInfo.end()) return nullptr;
  const auto group = sheet->second.find(std::string(tag));
  return group == sheet->second.end() ? nullptr : &group->second;
}

Vector3 InlineManager::GetAdjustImagePosByIdAndTag(int _id, Vector3 sourPos) const {
  // This shift of 4 down comes on top of EmojiOffPos, since UpdateTextInfo adds both to each
  // corner.
  return _id == kEmojiSheet ? sourPos - Vector3(0, 4, 0) : sourPos;
}

Vector3 InlineManager::GetChatSpecialImageOffestPosByTag(int _id, const SpriteTagInfo& _value) const {
  if (_id == kEmojiSheet) return EmojiOffPos;
  // Tags matter on the chat sheet alone; sheets other than these two get no offset.
  if (_id != kChatSheet) return {};
  if (_value._Tag == "image_chat_voice") return Image_chat_voiceOffPos;
  if (_value._Tag == "sign_chat_reddot") return Image_reddotOffPos;
  return ChatTitleImagesOffPos;
}

void InlineManager::UpdateTextInfo(int _id, const InlineText& _key,
                                   const std::vector<SpriteTagInfo>& _value) {
  const auto sheet = _IndexSpriteGraphic.find(_id);
  const auto texts = _TextMeshInfo.find(_id);
  if (sheet == _IndexSpriteGraphic.end() || texts == _TextMeshInfo.end()) return;
  const SpriteGraphic* graphic = sheet->second._SpriteGraphic.Get();

  Vector3 relative;
  if (graphic) {
    // The tag corners are relative to the text but the mesh belongs to the graphic, so the
    // distance between the two is added, scaled to the text's units. A distance of 200 at 2 pixels
    // per unit moves the corners by 100.
    const Vector3 offset = _key.GetTransform()->GetPosition() - graphic->GetTransform()->GetPosition();
    relative = offset * (1 / _key.GetPixelsPerUnit());
  }
  const Vector3 adjusted = GetAdjustImagePosByIdAndTag(_id, relative);

  // No tags are a valid input: the text is then stored without quads, which is how CleanSprites
  // takes its pictures away.
  const size_t count = _value.size();
  MeshInfo info;
  info._Tag.resize(count);
  info._Vertices.resize(count * 4);
  info._UV.resize(count * 4);
  info._Triangles.resize(count * 6);
  for (size_t j = 0; j < count; ++j) {
    const SpriteTagInfo& tag = _value[j];
    const size_t q = j * 4;
    info._Tag[j] = tag._Tag;
    for (size_t i = 0; i < 4; ++i) info._UV[q + i] = tag._UV[i];
    const Vector3 offset = GetChatSpecialImageOffestPosByTag(_id, tag);
    std::array<Vector3, 4> corner;
    // Corners run top left, top right, bottom right, bottom left, the order that the triangles in
    // DrawSprites rely on.
    for (size_t i = 0; i < 4; ++i) corner[i] = tag._Pos[i] + adjusted + offset;
    if (tag._IsExpandHeight) {
      // Truncated twice, as integers: a picture of size 24 is raised by 6 at the top.
      const int64_t height = Saturate(tag._Size.y);
      // Sizes 11 and 12 give 0 and leave the top where it is, while a smaller size lowers it: 10
      // gives 4 - 5 = -1.
      const Vector3 raise(0, static_cast<float>((height - 1) / 2 - 5), 0);
      corner[0] += raise;
      corner[1] += raise;
    } else if (tag._IsNativeSize) {
      const SpriteInforGroup* group = FindGroup(_id, tag._Tag);
      if (!group) continue;  // its vertices stay at zero
      const Rect& native = group->listSpriteInfor.front().rect;
      // Stretches the quad to the sprite's own size with the bottom left corner fixed. A 20 × 20
      // quad for a sprite 32 wide and 24 high grows by 4 upwards and 12 to the right.
      const Vector3 up(0, native.height - std::abs(tag._Pos[1].y - tag._Pos[2].y), 0);
      const Vector3 right(native.width - std::abs(tag._Pos[0].x - tag._Pos[1].x), 0, 0);
      corner[0] += up;
      corner[1] += up + right;
      corner[2] += right;
    }
    for (size_t i = 0; i < 4; ++i) info._Vertices[q + i] = corner[i];
  }

  // An existing text is replaced in place, so it keeps its position in the drawing order; a new
  // one is drawn after the others.
  if (MeshInfo* existing = FindText(texts->second, _key.GetId())) {
    *existing = std::move(info);
  } else {
    texts->second.emplace_back(_key.GetId(), std::move(info));
  }
  DrawSprites(_id);
}

void InlineManager::DrawSprites(int _id) {
  const auto sheet = _IndexSpriteGraphic.find(_id);
  const auto texts = _TextMeshInfo.find(_id);
  if (sheet == _IndexSpriteGraphic.end() || texts == _TextMeshInfo.end()) return;
  Mesh& mesh = sheet->second._Mesh;
  // The mesh is rebuilt from every text on the sheet, so a change to one text costs a pass over
  // them all.
  mesh.Clear();
  for (const auto& [id, info] : texts->second) {
    for (size_t i = 0; i < info._Vertices.size(); ++i) {
      UiVertex vertex;
      vertex.position = info._Vertices[i];
      if (i < info._UV.size()) vertex.uv0 = info._UV[i];
      mesh.vertices.push_back(vertex);
    }
  }
  // Two triangles for each quad: top left, top right, bottom right, and top left, bottom right, bottom left.
  const int quads = static_cast<int>(mesh.vertices.size() / 4);
  mesh.triangles.reserve(static_cast<size_t>(quads) * 6);
  for (int q = 0; q < quads; ++q) {
    const int v = q * 4;
    // Indexes count through the joined vertices, not within one text: quad 2 starts at vertex 8
    // and gives 8, 9, 10 and 8, 10, 11. This works because each text adds four vertices for each
    // tag.
    mesh.triangles.insert(mesh.triangles.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
  }
  if (SpriteGraphic* graphic = sheet->second._SpriteGraphic.Get()) graphic->SetMesh(mesh);
}

void InlineManager::CleanSprites(const InlineText& inlineText) {
  std::vector<int> ids;
  for (const auto& [id, sheet] : _IndexSpriteGraphic) ids.push_back(id);
  // An empty update on each sheet overwrites the text's quads and redraws; the text keeps an empty
  // entry in the list.
  for (int id : ids) UpdateTextInfo(id, inlineText, {});
}

void InlineManager::CleanAllSprites() {
  for (auto& [id, texts] : _TextMeshInfo) {
    texts.clear();
    // Redrawing the emptied list gives the graphic an empty mesh, without which the old pictures
    // would stay visible.
    DrawSprites(id);
  }
}

void InlineManager::OnFrame() {
  if (!_IsStatic) DrawSpriteAnimation();
}

// At most one step a frame: the time left over is dropped.
void InlineManager::DrawSpriteAnimation() {
  // The speed is in steps per second: at 5, a step is due after 0.2 seconds.
  _animationTime += Clock::Delta() * _AnimationSpeed;
  // Written as a negation so that a time that is not a number also returns here.
  if (!(_animationTime >= 1)) return;
  ++_AnimationIndex;
  for (auto& [id, sheet] : _IndexSpriteGraphic) {
    const SpriteGraphic* graphic = sheet._SpriteGraphic.Get();
    const SpriteAsset* asset = graphic ? graphic->m_spriteAsset.Get() : nullptr;
    auto& texts = _TextMeshInfo[id];
    // _IsStatic on the asset stops one sheet, while the manager's own flag stops them all in
    // OnFrame.
    if ((asset && asset->_IsStatic) || texts.empty()) continue;
    for (auto& [textId, info] : texts) {
      for (size_t j = 0; j < info._Tag.size(); ++j) {
        const SpriteInforGroup* group = FindGroup(id, info._Tag[j]);
        if (!group || group->listSpriteInfor.size() <= 1) continue;
        const auto frames = static_cast<int>(group->listSpriteInfor.size());
        // One counter serves all groups, each wrapping it to its own length: at 7, a group of 3
        // frames shows frame 1 and a group of 4 shows frame 3.
        const std::array<Vector2, 4> uv = QuadUv(group->listSpriteInfor[_AnimationIndex % frames]);
        for (size_t i = 0; i < 4 && j * 4 + i < info._UV.size(); ++i) info._UV[j * 4 + i] = uv[i];
      }
    }
    DrawSprites(id);
  }
  _animationTime = 0;
}

void InlineManager::OnDestroy() {
  // With the maps empty, an update that a text still sends finds no sheet and returns.
  _IndexSpriteInfo.clear();
  _TextMeshInfo.clear();
  _IndexSpriteGraphic.clear();
}

}  // namespace lantern
