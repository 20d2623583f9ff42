// The rows that say where the art and sounds of roles and effects are.
#pragma once

#include <map>

#include "engine/math/types.h"
#include "world/tables/table_manager.h"

namespace lantern {

// The tables may hold other action numbers too.
struct RoleActionType {
  static constexpr int NONE = 0, IDLE = 1, WALK = 2, RUN = 3, ATTACK = 4, SKILL = 5, BE_ATTACK = 6, DEAD = 7,
                       PREPARE = 8, COLLECT = 9, CRASH = 101, IDLE_UNACTIVE = 103, ACTIVE = 104,
                       RIDE_IDLE = 105, RIDE_RUN = 106;
};

struct AudioType {
  static constexpr int EFFECT = 1, MUSIC = 2;
};

// Sound ids by frame.
class FrameSounds {
 public:
  // Each element is two integers, of which `framePiece` is the frame.
  void Fill(const std::vector<std::string>& elements, size_t framePiece);
  // 0 when the frame has none.
  int Find(int frame) const;

 private:
  std::unordered_map<int, int> _byFrame;
};

// One action's animation, in all directions.
struct ActionResCFG : ITxtDataTable {
  static constexpr std::string_view kTableName = "ActionResCFG";
  void FillData(const TableLine& line) override;

  float GetMaxAnimTime() const;
  int GetSoundIDByFrame(int frame) const { return soundEffects.Find(frame); }
  // Around the unit's feet, with y pointing down.
  Rect GetRect() const;

  int ActionID = 0;
  int MaxFrame = 0;
  std::vector<int> Frames;
  std::vector<std::string> Sounds;
  int Width = 0, Height = 0, OffsetX = 0, OffsetY = 0;
  FrameSounds soundEffects;
};

// A character, monster or 2D effect with its actions.
struct RoleResCFG : ITxtDataTable {
  static constexpr std::string_view kTableName = "RoleResCFG";
  void FillData(const TableLine& line) override;

  // By action number. An entry whose row is missing is left out.
  const std::map<int, Row<ActionResCFG>>& GetActions() const;
  Row<ActionResCFG> GetAction(int action) const;
  int GetActionCount() const { return static_cast<int>(GetActions().size()); }
  bool HasAction(int action) const { return GetActions().contains(action); }
  // Nothing when the role lacks the action.
  std::optional<std::string> GetActionUrl(int action, int direction) const;

  std::string Desc;
  int Type = 0;
  std::vector<std::string> Actions;

 private:
  mutable std::optional<std::map<int, Row<ActionResCFG>>> _actions;
};

// One particle effect's bundle.
struct EffectResCFG : ITxtDataTable {
  static constexpr std::string_view kTableName = "EffectResCFG";
  void FillData(const TableLine& line) override;

  float GetMaxAnimTime() const { return static_cast<float>(Time) / 1000; }
  int GetMaxFrame() const;
  std::string GetEffectUrl() const;
  int GetSoundIDByFrame(int frame) const { return soundEffects.Find(frame); }

  std::string Desc, FileName;
  int Time = 0;  // milliseconds
  std::vector<std::string> Sounds;
  FrameSounds soundEffects;
};

// One sound's bundle.
struct AudioResCFG : ITxtDataTable {
  static constexpr std::string_view kTableName = "AudioResCFG";
  void FillData(const TableLine& line) override;

  std::string GetAudioUrl() const;

  std::string Desc, FileName;
  int Type = 0;
};

}  // namespace lantern
