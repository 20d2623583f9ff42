/*
 * Wraps screen, camera, clipboard and pointer services for scripts, and adds colour parsing and a
 * simple stopwatch. Most functions stand alone and pass their arguments to the engine, several
 * logging the change as well. RecordTime is the exception: it keeps the last mark in two variables
 * of the file, which no lock protects.
 */
#include "core/tool_utils.h"

#include "core/logger.h"
#include "engine/base/clock.h"
#include "engine/base/number_text.h"
#include "engine/base/text_util.h"
#include "engine/host/application.h"
#include "engine/host/host.h"
#include "engine/host/input.h"
#include "engine/host/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layer.h"
#include "engine/text/unicode.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/graphic_raycaster.h"

namespace lantern {
namespace {

// 0 means that no mark has been set yet.
float lastPrintTime = 0;
std::string lastTag;

float ReadChannel(std::u16string_view digits, size_t channel) {
  // Channel 1 of "FF8000" starts at index 2 and reads "80", which is 128 / 255, or about 0.5.
  const std::string pair = ToUtf8(digits.substr(channel * 2, 2));
  return static_cast<float>(ParseHex(Trim(pair)).value_or(0)) / 255;
}

}  // namespace

Color ToolUtils::GetHexColorToColor(std::string_view hexColor) {
  // In UTF-16 the pairs can be cut by index without splitting a multi-byte UTF-8 sequence.
  const std::u16string digits = ToUtf16(hexColor);
  if (digits.size() < 6) {
    EngineLog::Error(
        fmt::format("hexColor {} Parameter is not standardized By  GetHexColorToColor ", hexColor));
    return Color::White();
  }
  return {ReadChannel(digits, 0), ReadChannel(digits, 1), ReadChannel(digits, 2),
          digits.size() >= 8 ? ReadChannel(digits, 3) : 1};
}

Vector2 ToolUtils::GetfloatToVector2(const std::vector<float>& pos) {
  if (pos.size() >= 2) return {pos[0], pos[1]};
  EngineLog::Error("pos  Parameter is not standardized By  GetfloatToVector2 ");
  return {};
}

Vector2 ToolUtils::ScreenLeftBottomToMiddle(float x, float y) {
  // On a screen of 1920 by 1080, the corner (0, 0) becomes (-960, -540).
  return Vector2(x, y) - Vector2(Screen::GetWidth() / 2, Screen::GetHeight() / 2);
}

void ToolUtils::RecordTime(std::string_view tag) {
  const auto now = static_cast<float>(Host::RealTimeNow());
  if (lastPrintTime == 0) {
    Logger::Warn("First RecordTime:", tag, now);
  } else {
    Logger::Warn("RecordTime ", lastTag, " -> ", tag, " use ", now - lastPrintTime, ", now:", now);
  }
  lastTag = tag;
  // The clock is read again so that the time spent on logging does not count towards the next
  // stretch.
  lastPrintTime = static_cast<float>(Host::RealTimeNow());
}

void ToolUtils::SetResolution(int width, int height, bool fullScreen) {
  EngineLog::Warning(
      fmt::format("Set Resolution, width:{}, height:{}, fullScreen:{}", width, height, BoolText(fullScreen)));
  Screen::SetResolution(width, height, fullScreen);
}

void ToolUtils::SetMainCameraOrthographicSize(float size) {
  Camera* camera = Camera::Main();
  if (!camera) return EngineLog::Error("Camera.main is null");
  camera->SetOrthographicSize(size);
}

void ToolUtils::SetTargetFrames(int target) {
  if (Screen::GetVSyncCount() != 0) {
    Screen::SetVSyncCount(0);
    EngineLog::Message("Set QualitySettings.vSyncCount = 0");
  }
  Clock::SetTargetFrameRate(target);
}

void ToolUtils::SetQualityLevel(int level) {
  const int before = Screen::GetQualityLevel();
  Screen::SetQualityLevel(level);
  EngineLog::Warning(
      fmt::format("ChangeQualityLevel before:{}, after:{}", before, Screen::GetQualityLevel()));
}

std::string ToolUtils::GetSortingLayers() {
  std::string text = "SortingLayers:{\n";
  for (const SortingLayer& layer : SortingLayer::All()) {
    text += fmt::format("    {}({})={},\n", layer.name, layer.id, layer.value);
  }
  return text + "}";
}

bool ToolUtils::IsPointerOverUIObject() { return RaycastTopmost(Input::GetMousePosition()) != nullptr; }

bool ToolUtils::IsPointerOverUIObject(Canvas& canvas, Vector2 screenPosition) {
  std::vector<RaycastResult> hits;
  // Require turns a missing ray-caster into an exception before the ray is cast.
  Require(canvas.GetHolon()->GetComponent<GraphicRaycaster>()).Raycast(screenPosition, hits);
  return !hits.empty();
}

void ToolUtils::OpenUrl(std::string_view url) {
  EngineLog::Message(fmt::format("OpenUrl:{}", url));
  Application::OpenUrl(url);
}

void ToolUtils::TextEditorCopy(const std::string& copy) { Application::SetClipboardText(copy); }

// In UTF-8 the no-break space takes two bytes, so the result can be longer in bytes than the
// input.
std::string ToolUtils::SetTextReplaceSpace(std::string_view msg) { return ReplaceAll(msg, " ", "\u00A0"); }

std::string ToolUtils::GetPrefillFontText() {
  std::string text;
  // The range holds 6592 characters of three bytes each in UTF-8, so the text is 19776 bytes long.
  for (char32_t character = 0x3400; character <= 0x4DBF; ++character) AppendUtf8(text, character);
  return text;
}

}  // namespace lantern
