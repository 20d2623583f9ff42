/*
 * Draws a large health value as stacked bars and animates its changes. InitBlood splits the health
 * into a bar number and a remainder and places everything at once; ChangeBlood only sets targets
 * and a speed, and OnFrame moves the fills toward them. When the top bar runs empty or full,
 * SubBlood or AddBlood changes the bar number and shifts fill, target and remainder by one bar, so
 * the three keep describing the same health. InitBlood has to come first, as it supplies the bar
 * size and colours.
 */
#include "world/floating/boss_bloodstrip.h"

#include <algorithm>
#include <cmath>

#include "core/logger.h"
#include "core/services.h"
#include "engine/reflect/describe.h"
#include "engine/scene/holon.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "ui/view_manager.h"

namespace lantern {
namespace {

const Kind& kBossBloodstripKind = Describe<BossBloodstrip, Component>("BossBloodstrip")
                                      .Field("Obj", &BossBloodstrip::Obj)
                                      .Field("currentBar", &BossBloodstrip::currentBar)
                                      .Field("middleBar", &BossBloodstrip::middleBar)
                                      .Field("nextBar", &BossBloodstrip::nextBar)
                                      .Field("countText", &BossBloodstrip::countText)
                                      .Field("bloodText", &BossBloodstrip::bloodText)
                                      .Field("count", &BossBloodstrip::count)
                                      .Field("nowBlood", &BossBloodstrip::nowBlood)
                                      .Field("oneBarBlood", &BossBloodstrip::oneBarBlood)
                                      .Field("colorIndex", &BossBloodstrip::colorIndex)
                                      .Field("colors", &BossBloodstrip::colors)
                                      .Field("m_atlaName", &BossBloodstrip::m_atlaName)
                                      .Field("slowSpeed", &BossBloodstrip::slowSpeed)
                                      .Field("quickSpeed", &BossBloodstrip::quickSpeed)
                                      .Field("speed", &BossBloodstrip::speed)
                                      .Field("middleBarSpeed", &BossBloodstrip::middleBarSpeed)
                                      .Field("nowTargetValue", &BossBloodstrip::nowTargetValue)
                                      .Field("middleTargetValue", &BossBloodstrip::middleTargetValue)
                                      .Field("isBloodMove", &BossBloodstrip::isBloodMove)
                                      .Field("HPCur", &BossBloodstrip::HPCur)
                                      .Field("HPMax", &BossBloodstrip::HPMax)
                                      .Field("minFile", &BossBloodstrip::minFile)
                                      .Field("maxFile", &BossBloodstrip::maxFile)
                                      .Field("SizeNum", &BossBloodstrip::SizeNum);

// The drop below which the trailing bar counts as run out, and the gap at which the marker stops following
// it.
constexpr float kMiddleBarEmpty = 0.0001f;
constexpr float kMiddleBarArrived = 0.01f;
constexpr float kTopBarArrived = 0.000001f;

// The % operator keeps the sign of its left side, so a plain -1 % 3 would be -1; this gives 2, a
// valid colour index.
int Modulo(int value, int divisor) { return (value % divisor + divisor) % divisor; }

float Fill(const Handle<Image>& bar) { return bar ? bar->GetFillAmount() : 0; }

void SetFill(const Handle<Image>& bar, float fill) {
  if (bar) bar->SetFillAmount(fill);
}

void SetShown(const Handle<Image>& bar, bool shown) {
  if (bar) bar->GetHolon()->SetActive(shown);
}

void SetText(const Handle<Text>& text, std::string_view value) {
  if (text) text->SetText(value);
}

}  // namespace

void BossBloodstrip::InitBlood(int64_t nHPCur, int64_t nHPMax, int64_t BarBlood,
                               std::vector<std::string> imageArray, std::string atlasName, int /*size*/,
                               float minShowFile, float maxShowFile) {
  if (imageArray.empty() || BarBlood <= 0) {
    return Logger::Error("InitBlood Error, colors: ", imageArray.size(), ", BarBlood: ", BarBlood);
  }
  // Stops a glide still under way, which would otherwise pull the new fill toward the old target.
  isBloodMove = false;
  minFile = minShowFile;
  maxFile = maxShowFile;
  colors = std::move(imageArray);
  m_atlaName = std::move(atlasName);
  HPCur = nHPCur;
  HPMax = nHPMax;
  oneBarBlood = static_cast<float>(BarBlood);

  const auto health = static_cast<float>(nHPCur);
  // Bars so small that their number would not fit are clamped rather than wrapped.
  count = static_cast<int>(std::clamp(health / oneBarBlood, -1e9f, 1e9f));
  // With 25000 health and bars of 10000, count is 2 and the remainder 5000: a half-filled top bar
  // over two full ones, shown as x3.
  nowBlood = std::fmod(health, oneBarBlood);
  // A full bar shows full rather than as an empty one above it; no health shows bar 0 empty.
  if (nowBlood == 0 && nHPCur != 0) {
    // 30000 would give count 3 and remainder 0; it becomes count 2 with a full bar of 10000, still
    // x3.
    --count;
    nowBlood = oneBarBlood;
  }

  colorIndex = Modulo(count, static_cast<int>(colors.size()));
  SetBarSprite(currentBar, colors[colorIndex]);
  SetFill(currentBar, nowBlood / oneBarBlood);
  // Bar 0 has nothing beneath it, so the next bar is hidden then.
  if (count != 0) SetBarSprite(nextBar, ColorOfBar(count - 1));
  SetShown(nextBar, count != 0);
  SetMiddleBarShown(false);
  SetMarkerShown(false);
  ShowCount(nHPCur != 0 ? count + 1 : 0);
  RefreshBloodText();
}

void BossBloodstrip::ChangeBlood(int64_t nlast, int64_t nHPCur, int64_t nHPMax) {
  const int64_t change = nHPCur - nlast;
  // Stays relative to the top bar and may leave its range: 5000 left in a bar of 10000, minus
  // 8000, gives -3000 and a target of -0.3. The crossing in SubBlood brings it back.
  nowBlood += static_cast<float>(change);
  nowTargetValue = nowBlood / oneBarBlood;
  isBloodMove = true;
  if (change < 0 && static_cast<float>(-change) <= oneBarBlood) {
    speed = quickSpeed;
    SetMiddleBarShown(true);
    PlaceMiddleBar(1);
    // Takes the top bar's fill before the next frame lowers it, so the trailing bar starts from
    // the old health.
    SetFill(middleBar, Fill(currentBar));
    middleTargetValue = nowTargetValue;
  } else {
    speed = slowSpeed;
    SetMiddleBarShown(false);
  }
  HPCur = nHPCur;
  HPMax = nHPMax;
}

void BossBloodstrip::OnFrame() {
  // This order matters: an idle top bar hides the marker, and the trailing bar may then show it
  // again. Reversed, the marker would vanish while the trailing bar still runs.
  MoveNowBar();
  MoveMiddleBar();
}

void BossBloodstrip::MoveNowBar() {
  if (!isBloodMove) return SetMarkerShown(false);
  const float before = Fill(currentBar);
  // Covers a fixed share of the remaining gap per frame: at 0.1, from 0.8 toward 0.3, the fill
  // goes to 0.75, then 0.705. A speed of 1 arrives in one frame.
  SetFill(currentBar, before + (nowTargetValue - before) * speed);
  // Read back because the image clamps. With a target of -0.3 the fill stops at 0, the gap stays
  // open, and movement continues after the crossing.
  const float fill = Fill(currentBar);
  if (std::abs(fill - nowTargetValue) <= kTopBarArrived) isBloodMove = false;
  // In a slow glide the marker rides the top bar; after a quick loss MoveMiddleBar places it.
  if (speed == slowSpeed) PlaceMarker(fill);
  SetShown(nextBar, count != 0);
  // Equality goes to SubBlood, which also handles a fill that lands exactly on 0.
  if (nowTargetValue <= fill) {
    SubBlood();
  } else {
    AddBlood();
  }
}

void BossBloodstrip::MoveMiddleBar() {
  if (speed != quickSpeed) return;
  const float before = Fill(middleBar);
  SetFill(middleBar, before + (middleTargetValue - before) * middleBarSpeed);
  const float fill = Fill(middleBar);
  if (std::abs(middleTargetValue - fill) < kMiddleBarArrived) {
    SetMarkerShown(false);
  } else {
    PlaceMarker(fill);
  }
  // The trailing bar has used up the old bar. It goes back under the top bar, full and hidden,
  // with its target raised by one bar to match the shift SubBlood makes.
  if (std::abs(fill) < kMiddleBarEmpty) {
    PlaceMiddleBar(1);
    SetFill(middleBar, 1);
    middleTargetValue += 1;
    SetMiddleBarShown(false);
  }
}

void BossBloodstrip::SubBlood() {
  if (Fill(currentBar) == 0) {
    // The top bar is about to be refilled as the bar below and would cover the trailing bar, so
    // that one is lifted above both.
    PlaceMiddleBar(2);
    if (count < 1) {
      RefreshBloodText();
      ShowCount(0);
      return;
    }
    // The old count equals the new count plus one, which is the number to show: going from 2 to 1
    // shows x2.
    const int shown = count--;
    if (HPCur != 0) {
      ShowCount(shown);
    } else {
      ShowCount(0);
      RefreshBloodText();
      SetMiddleBarShown(false);
    }
    // Fill, target and remainder move up one bar together: a target of -0.3 becomes 0.7, and -3000
    // becomes 7000.
    SetFill(currentBar, 1);
    nowTargetValue += 1;
    nowBlood += oneBarBlood;
    if (!colors.empty()) colorIndex = Modulo(colorIndex - 1, static_cast<int>(colors.size()));
    SetBarSprite(currentBar, ColorOfBar(count));
    SetBarSprite(nextBar, ColorOfBar(count - 1));
  }
  RefreshBloodText();
  if (HPCur == 0) {
    ShowCount(0);
    SetMiddleBarShown(false);
  }
}

void BossBloodstrip::AddBlood() {
  // The mirror of SubBlood: a target of 1.3 fills the bar to the clamp at 1, then becomes 0.3 in a
  // new, empty top bar.
  if (Fill(currentBar) == 1) {
    ++count;
    ShowCount(HPCur != 0 ? count + 1 : 0);
    RefreshBloodText();
    SetFill(currentBar, 0);
    nowTargetValue -= 1;
    nowBlood -= oneBarBlood;
    if (!colors.empty()) {
      // The old top colour must go to the next bar before the index advances.
      SetBarSprite(nextBar, colors[colorIndex]);
      colorIndex = Modulo(colorIndex + 1, static_cast<int>(colors.size()));
      SetBarSprite(currentBar, colors[colorIndex]);
    }
  }
  RefreshBloodText();
}

const std::string& BossBloodstrip::ColorOfBar(int bar) const {
  static const std::string kNone;
  return colors.empty() ? kNone : colors[Modulo(bar, static_cast<int>(colors.size()))];
}

void BossBloodstrip::SetBarSprite(const Handle<Image>& bar, const std::string& sprite) const {
  if (bar && Services::viewManager) {
    Services::viewManager->GetAtlases().SetImageSprite(bar.Get(), m_atlaName, sprite, true);
  }
}

void BossBloodstrip::ShowCount(int64_t shown) { SetText(countText, "x" + std::to_string(shown)); }

void BossBloodstrip::RefreshBloodText() {
  SetText(bloodText, std::to_string(HPCur) + "/" + std::to_string(HPMax));
}

void BossBloodstrip::PlaceMarker(float fill) {
  const bool shown = minFile < fill && fill < maxFile;
  SetMarkerShown(shown);
  // A strip may be made without a marker; the rest of it works the same.
  if (Holon* marker = Obj.Get(); shown && marker)
    marker->GetTransform()->SetLocalPosition({fill * static_cast<float>(SizeNum), 0, 0});
}

void BossBloodstrip::SetMarkerShown(bool shown) {
  if (Obj) Obj->SetActive(shown);
}

void BossBloodstrip::SetMiddleBarShown(bool shown) { SetShown(middleBar, shown); }

// 1 puts the trailing bar between the next and top bars, 2 above both. This relies on the three
// being neighbouring siblings.
void BossBloodstrip::PlaceMiddleBar(int aboveNext) {
  if (middleBar && nextBar) {
    middleBar->GetTransform()->SetSiblingIndex(nextBar->GetTransform()->GetSiblingIndex() + aboveNext);
  }
}

}  // namespace lantern
