/*
 * Fills the rows of actions, roles, effects and sounds from table lines, and works out durations,
 * rectangles and bundle paths from their columns. A role names its actions by ID; they are looked
 * up through the running table manager at the first request and then kept in the role. Frame
 * sounds are parsed while a row is filled, so they must come after its Sounds column is read.
 */
#include "world/tables/resource_rows.h"

#include "assets/file_helper.h"
#include "core/globals.h"
#include "engine/math/scalar.h"

namespace lantern {

// With framePiece 0, "3|1001" puts sound 1001 at frame 3. The index must be 0 or 1, since the
// other piece is found as 1 minus it. A later element for the same frame replaces the earlier one.
void FrameSounds::Fill(const std::vector<std::string>& elements, size_t framePiece) {
  for (const std::string& element : elements) {
    const std::vector<int> pieces = ReadSubFields(element, 2);
    if (!pieces.empty()) _byFrame[pieces[framePiece]] = pieces[1 - framePiece];
  }
}

int FrameSounds::Find(int frame) const {
  const auto sound = _byFrame.find(frame);
  return sound == _byFrame.end() ? 0 : sound->second;
}

void ActionResCFG::FillData(const TableLine& line) {
  line.Read("ActionID", ActionID);
  line.Read("MaxFrame", MaxFrame);
  line.Read("Frames", Frames);
  line.Read("Sounds", Sounds);
  line.Read("Width", Width);
  line.Read("Height", Height);
  line.Read("OffsetX", OffsetX);
  line.Read("OffsetY", OffsetY);
  soundEffects.Fill(Sounds, 0);
}

// Lasts one interval more than MaxFrame, so 7 gives eight intervals.
float ActionResCFG::GetMaxAnimTime() const {
  return (static_cast<float>(MaxFrame) + 1) * KGlobals::ANIMATOR_INTERVAL;
}

// Width 100, Height 120, OffsetX 10 and OffsetY 5 give x -60 and y -125. The 64-bit arithmetic
// keeps extreme cells from overflowing.
Rect ActionResCFG::GetRect() const {
  const int64_t x = -int64_t{Width} / 2 - OffsetX;
  const int64_t y = -(int64_t{Height} + OffsetY);
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(Width),
          static_cast<float>(Height)};
}

void RoleResCFG::FillData(const TableLine& line) {
  line.Read("Desc", Desc);
  line.Read("Type", Type);
  line.Read("Actions", Actions);
}

const std::map<int, Row<ActionResCFG>>& RoleResCFG::GetActions() const {
  if (_actions) return *_actions;
  _actions.emplace();
  for (const std::string& element : Actions) {
    const std::vector<int> pieces = ReadSubFields(element, 2);
    // A null row is never stored, so when HasAction is true, GetAction is not null.
    if (auto row = pieces.empty() ? nullptr : FindRow<ActionResCFG>(pieces[1]))
      (*_actions)[pieces[0]] = std::move(row);
  }
  return *_actions;
}

Row<ActionResCFG> RoleResCFG::GetAction(int action) const {
  const auto found = GetActions().find(action);
  return found == GetActions().end() ? nullptr : found->second;
}

// Type 2, ID 1001, action 4 and direction 3 give ACTION_DIR followed by 2/1001/1001_4_3.ab.
std::optional<std::string> RoleResCFG::GetActionUrl(int action, int direction) const {
  if (!HasAction(action)) return std::nullopt;
  return fmt::format("{0}{1}/{2}/{2}_{3}_{4}.ab", KFileHelper::ACTION_DIR, Type, ID, action, direction);
}

void EffectResCFG::FillData(const TableLine& line) {
  line.Read("Desc", Desc);
  line.Read("FileName", FileName);
  line.Read("Time", Time);
  line.Read("Sounds", Sounds);
  // Sound first, unlike the other tables.
  soundEffects.Fill(Sounds, 1);
}

int EffectResCFG::GetMaxFrame() const { return Saturate(GetMaxAnimTime() / KGlobals::ANIMATOR_INTERVAL); }

std::string EffectResCFG::GetEffectUrl() const {
  return fmt::format("{}{}.ab", KFileHelper::EFFECT_DIR, FileName);
}

void AudioResCFG::FillData(const TableLine& line) {
  line.Read("Desc", Desc);
  line.Read("Type", Type);
  line.Read("FileName", FileName);
}

std::string AudioResCFG::GetAudioUrl() const {
  return fmt::format("{}{}.ab", KFileHelper::AUDIO_DIR, FileName);
}

}  // namespace lantern
