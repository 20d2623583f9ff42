// A number that rolls up from its value to its value plus an increase, with a "+N" label that slides out.
#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

namespace lantern {

class Text;
class Transform;

// Runs once each time its object becomes active, and then destroys that object.
class AtkGlide final : public Component {
 public:
  void OnCreate() override;
  void OnEnable() override;

  Handle<Text> Text1;  // the rolling number
  Handle<Text> Text2;  // the "+N" label
  int curval = 0;
  int addval = 0;
  float speed = 0;     // every duration is divided by it
  int OffsetCur = 17;  // pixels per character of the final number
  int OffsetAdd = 21;  // pixels per character of the increase
  int OffsetStart = 115;

 private:
  void SlideLabel(float x);

  Handle<Transform> _text2trf;
  bool _running = false;
};

}  // namespace lantern
