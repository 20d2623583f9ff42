// A graphic that draws a string.
#pragma once

#include "engine/text/text_generator.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/layout/layout_input.h"

namespace lantern {

class Text : public Graphic, public LayoutInput {
 public:
  const std::string& GetText() const { return _text; }
  virtual void SetText(std::string_view text);
  // Starts as the default font. Without one, nothing is drawn.
  Font* GetFont() const { return _font.Get(); }
  void SetFont(Font* font);

  int GetFontSize() const { return _fontSize; }
  void SetFontSize(int size) { ChangeLayout(_fontSize, size); }
  FontStyle GetFontStyle() const { return _fontStyle; }
  void SetFontStyle(FontStyle style) { ChangeLayout(_fontStyle, style); }
  float GetLineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float factor) { ChangeLayout(_lineSpacing, factor); }
  bool GetSupportRichText() const { return _supportRichText; }
  void SetSupportRichText(bool support) { ChangeLayout(_supportRichText, support); }

  TextAnchor GetAlignment() const { return _alignment; }
  void SetAlignment(TextAnchor anchor) { ChangeLayout(_alignment, anchor); }
  // Aligns the glyphs' own extents, not the font's line boxes.
  bool GetAlignByGeometry() const { return _alignByGeometry; }
  void SetAlignByGeometry(bool byGeometry) { ChangeMesh(_alignByGeometry, byGeometry); }
  HorizontalOverflow GetHorizontalOverflow() const { return _horizontalOverflow; }
  void SetHorizontalOverflow(HorizontalOverflow overflow) { ChangeLayout(_horizontalOverflow, overflow); }
  VerticalOverflow GetVerticalOverflow() const { return _verticalOverflow; }
  void SetVerticalOverflow(VerticalOverflow overflow) { ChangeLayout(_verticalOverflow, overflow); }

  bool GetResizeTextForBestFit() const { return _bestFit; }
  void SetResizeTextForBestFit(bool bestFit) { ChangeLayout(_bestFit, bestFit); }
  int GetResizeTextMinSize() const { return _minSize; }
  void SetResizeTextMinSize(int size) { ChangeLayout(_minSize, size); }
  int GetResizeTextMaxSize() const { return _maxSize; }
  void SetResizeTextMaxSize(int size) { ChangeLayout(_maxSize, size); }

  // The generator's pixels in one unit of the label.
  float GetPixelsPerUnit() const;
  TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
  // The one that the label draws with, and the one that it measures with. Both are made on first use.
  const std::shared_ptr<TextGenerator>& GetCachedTextGenerator();
  const std::shared_ptr<TextGenerator>& GetCachedTextGeneratorForLayout();
  void FontTextureChanged();

  Texture* GetMainTexture() const override;

  // The preferred sizes are worked out at each call; the height for the present width.
  float GetMinWidth() override { return 0; }
  float GetMinHeight() override { return 0; }
  float GetPreferredWidth() override { return MeasureWidth(_text); }
  float GetPreferredHeight() override { return MeasureHeight(_text); }
  // The same for any string under this label's settings.
  float MeasureWidth(std::string_view text);
  float MeasureHeight(std::string_view text);

  // For the canvas update: has every label rebuilt if the glyph atlas has grown or started afresh.
  static void FollowAtlas();

 protected:
  void OnPopulateMesh(MeshBuilder& builder) override { PopulateText(builder, _text); }
  // Lays the string out in the rectangle and adds a quad for each character, in units and snapped to pixels.
  void PopulateText(MeshBuilder& builder, std::string_view text);

 private:
  Font* GetDrawnFont() const;

  template <class T>
  void ChangeLayout(T& field, T value) {
    if (std::exchange(field, value) == value) return;
    SetVerticesDirty();
    SetLayoutDirty();
  }

  std::string _text;
  Ref<Font> _font = Font::GetDefault();
  std::shared_ptr<TextGenerator> _generator;
  std::shared_ptr<TextGenerator> _layoutGenerator;
  int _fontSize = 14;
  int _minSize = 10;
  int _maxSize = 40;
  float _lineSpacing = 1;
  FontStyle _fontStyle = FontStyle::Normal;
  TextAnchor _alignment = TextAnchor::UpperLeft;
  HorizontalOverflow _horizontalOverflow = HorizontalOverflow::Wrap;
  VerticalOverflow _verticalOverflow = VerticalOverflow::Truncate;
  bool _supportRichText = true;
  bool _alignByGeometry = false;
  bool _bestFit = false;
};

}  // namespace lantern
