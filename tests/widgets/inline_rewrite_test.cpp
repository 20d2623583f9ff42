/*
 * Covers the path of a chat line through InlineText: tags in the input become rich text,
 * placeholders for pictures and records of links, and running frames then turns these into click
 * boxes and picture meshes held by the InlineManager. Rewriting shows at once in the output text,
 * whereas boxes, corners and meshes are read after RunFrames. Positions are vertex indices, four
 * to each character of the output, markup included.
 */
#include <gtest/gtest.h>

#include "support/engine_test.h"
#include "support/ui_scene.h"
#include "widgets/inline_text/inline_text.h"

namespace lantern {
namespace {

// Builds a picture group whose frames each take the next tenth of the sheet's width, so every
// frame has UVs of its own and an animation step can be seen by comparing them.
SpriteInforGroup Group(std::string tag, float width = 1, float size = 24, int frames = 1) {
  std::vector<SpriteInfor> list;
  for (int i = 0; i < frames; ++i) {
    const float left = 0.1f * static_cast<float>(i);
    list.push_back(
        {.rect = {0, 0, 10, 12}, .uv = {{left, 1}, {left + 0.1f, 1}, {left + 0.1f, 0}, {left, 0}}});
  }
  return {std::move(tag), std::move(list), width, size};
}

class InlineRewriteTest : public EngineTest {
 protected:
  // The font size of 24 equals the default size of a group, so a group of width 1 gives a quad of
  // width 1.
  InlineRewriteTest() {
    canvas = AddCanvas();
    AddSheet(1, {Group("smile"), Group("half", 1.5f), Group("small", 1, 20), Group("anim", 1, 24, 3)});
    AddSheet(2, {Group("image_chat_voice", 2), Group("sign_chat_reddot"), Group("title")});
    manager = canvas->GetHolon()->AddComponent<InlineManager>();
    text = AddElement<InlineText>(canvas, {0, 0, 400, 100}, "Line");
    text->SetFontSize(24);
    text->ActiveText();
  }

  void AddSheet(int id, std::vector<SpriteInforGroup> groups) {
    Ref<SpriteAsset> asset = MakeAsset<SpriteAsset>();
    asset->ID = id;
    asset->listSpriteGroup = std::move(groups);
    AddElement<SpriteGraphic>(canvas, {0, 0, 10, 10}, "Sheet")->m_spriteAsset = asset;
  }

  const std::string& Rewrite(std::string_view input) {
    text->SetText(input);
    return text->GetOutputTextValue();
  }

  // Returns the vertex index at which each picture stands, in the order the text recorded them.
  std::vector<int> Placeholders() const {
    std::vector<int> indices;
    for (const auto& [index, tag] : text->GetSpriteInfo()) indices.push_back(index);
    return indices;
  }

  Canvas* canvas = nullptr;
  InlineManager* manager = nullptr;
  InlineText* text = nullptr;
};

constexpr std::string_view kQuad = "<quad size=24 width=1 />";

TEST_F(InlineRewriteTest, TagsBecomeRichTextAndPlaceholders) {
  // A quad takes the font size, and its width is the group's width times its size over the font
  // size: "small" gives 1 * 20 / 24 = 0.8333333. An unknown name, a missing number or one too
  // large for an int leaves the tag as it was typed. In the last case the picture tag inside the
  // link stays literal, and the next one stands after 17 + 8 + 8 + 1 = 34 characters, at index
  // 136.
  const struct {
    std::string_view input;
    std::string output;
    std::vector<int> placeholders;
  } cases[] = {
      {"你好[#smile]!", "你好" + std::string(kQuad) + "!", {8}},
      {"[#half][#small]", "<quad size=24 width=1.5 /><quad size=24 width=0.8333333 />", {0, 26 * 4}},
      {"[#nope] [#-5] [#]", "[#nope] [#-5] [#]", {}},
      {"<200#5#title><p>x", std::string(kQuad) + " x", {0}},
      {"<200#5#nope><p>x <7#1#smile><p>", "<200#5#nope><p>x <7#1#smile><p>", {}},
      {"[-99999999999#Go06FF00FF][1] [-#Go06FF00FF][1]",
       "[-99999999999#Go06FF00FF][1] [-#Go06FF00FF][1]",
       {}},
      {"[-1#[#smile]00000000][] [#smile]",
       "<color=#00000000>[#smile]</color> " + std::string(kQuad),
       {34 * 4}},
  };
  for (const auto& [input, output, placeholders] : cases) {
    EXPECT_EQ(Rewrite(input), output) << input;
    EXPECT_EQ(Placeholders(), placeholders) << input;
  }
}

TEST_F(InlineRewriteTest, LinksAndVoiceMessagesAreRecorded) {
  EXPECT_EQ(Rewrite("你[-3#Go06FF00FF][1][-4#On06FF00FFFF][x|y]"),
            "你<color=#06FF00FF>Go</color><color=#FF00FFFF>On06</color>");
  const auto& links = text->GetHrefInfos();
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].id, 3);
  EXPECT_FALSE(links[0].isAddLine);
  // One letter and the 17 characters of the opening colour tag come first. "Go" then takes
  // vertices 72 to 79, and the recorded end, 78, lies within its last letter.
  EXPECT_EQ(links[0].startIndex, 18 * 4);
  EXPECT_EQ(links[0].endIndex, 20 * 4 - 2);
  EXPECT_EQ(links[0].content, "1");
  EXPECT_EQ(links[0].color, (Color{6 / 255.0f, 1, 0, 1}));
  EXPECT_TRUE(links[1].isAddLine);
  EXPECT_EQ(links[1].name, "On06");  // the text is as short as it can be
  EXPECT_EQ(links[1].content, "x|y");

  const std::string voice = "<quad size=24 width=2 />";
  const int end = static_cast<int>(voice.size()) * 4;
  EXPECT_EQ(Rewrite("<200#201#image_chat_voice><12|x|0|B>ab"), voice + "ab");
  ASSERT_EQ(text->GetHrefInfos().size(), 1u);
  EXPECT_TRUE(text->GetHrefInfos()[0].isVoice);
  EXPECT_EQ(text->GetHrefInfos()[0].id, 201);
  EXPECT_EQ(text->GetHrefInfos()[0].endIndex, end);
  // The third payload field is 0 here, which adds a second placeholder right after the voice quad.
  // It has no quad of its own in the output, so "ab" follows directly.
  EXPECT_EQ(Placeholders(), (std::vector<int>{0, end}));
  EXPECT_TRUE(text->GetSpriteInfo()[1].second._IsNativeSize);

  EXPECT_EQ(Rewrite("<200#201#image_chat_voice><7|x|1|B>ab"), voice + "ab");
  EXPECT_EQ(Placeholders(), (std::vector<int>{0}));
  // A payload without a third field gets the second placeholder as well; only the 1 above left it
  // out.
  Rewrite("<200#201#image_chat_voice><7>");
  EXPECT_EQ(Placeholders(), (std::vector<int>{0, end}));
}

TEST_F(InlineRewriteTest, BoxesFollowTheLinesOfALink) {
  // At 120 units wide the second link's 19 characters of size 24 have to wrap, and each line needs
  // a box of its own.
  text->GetRectTransform()->SetSizeDelta({120, 300});
  Rewrite("[-4#a06FF00FF][1] [-4#aaaa bbbb cccc dddd06FF00FF][2]");
  RunFrames();
  const auto& links = text->GetHrefInfos();
  ASSERT_EQ(links.size(), 2u);
  ASSERT_EQ(links[0].boxes.size(), 1u);
  EXPECT_FLOAT_EQ(links[0].boxes[0].height, 24);
  EXPECT_GE(links[1].boxes.size(), 2u);

  Rewrite("[#smile]");
  RunFrames();
  const std::array<Vector3, 4>& corners = text->GetSpriteInfo()[0].second._Pos;
  EXPECT_NEAR(corners[1].x - corners[0].x, 24, 0.5f);
  // The mesh table is keyed by the sheet's ID; "smile" is on sheet 1, and one picture makes four
  // vertices.
  EXPECT_EQ(manager->_TextMeshInfo[1].size(), 1u);
  EXPECT_EQ(manager->_TextMeshInfo[1][0].second._Vertices.size(), 4u);
}

TEST_F(InlineRewriteTest, ThePreferredHeightMayResizeTheManager) {
  Rewrite("[#smile]");
  const Vector2 before = canvas->GetRectTransform()->GetSizeDelta();
  // Reading the height has a side effect once the flag is set: it resizes the rectangle of the
  // manager's object, which here is the canvas.
  const float height = text->GetPreferredHeight();
  EXPECT_EQ(canvas->GetRectTransform()->GetSizeDelta(), before);
  manager->reviseInlineManagerPreferredHeight = true;
  manager->PreferredWidth = 300;
  EXPECT_EQ(text->GetPreferredHeight(), height);
  EXPECT_EQ(canvas->GetRectTransform()->GetSizeDelta(), Vector2(300, height));
}

TEST_F(InlineRewriteTest, PicturesStayUntilCleanedAndSurviveTheirText) {
  Rewrite("[#anim]");
  RunFrames();
  Rewrite("plain");
  RunFrames();
  // A text without pictures does not clear what the line drew before; that takes CleanSprites,
  // which empties the entry's vertices but keeps the entry.
  EXPECT_EQ(manager->_TextMeshInfo[1][0].second._Vertices.size(), 4u);
  const std::vector<Vector2> before = manager->_TextMeshInfo[1][0].second._UV;
  // Enough frames for the animation to step, and the three-frame cycle must not be back at its
  // first picture when they end.
  RunFrames(13);
  EXPECT_NE(manager->_TextMeshInfo[1][0].second._UV, before);
  text->CleanSprites();
  EXPECT_TRUE(manager->_TextMeshInfo[1][0].second._Vertices.empty());

  Rewrite("[#smile]");
  RunFrames();
  DestroyNow(text->GetHolon());
  RunFrames();
  // Destroying the text leaves its entry in the manager, and CleanAllSprites is what removes it.
  EXPECT_EQ(manager->_TextMeshInfo[1].size(), 1u);
  manager->CleanAllSprites();
  EXPECT_TRUE(manager->_TextMeshInfo[1].empty());
}

}  // namespace
}  // namespace lantern
