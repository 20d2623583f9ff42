// Drives properties of an object and its descendants along curves. docs/content.md describes its template.
#pragma once

#include "engine/scene/component.h"
#include "engine/tween/curve.h"

namespace lantern {

struct AnimationTrack {
  std::string path;  // from the animation's own object
  std::string component = "Transform";
  std::string property;
  // One for a number or a flag, and one for each part of a vector or colour. A curve without keys leaves its
  // part.
  std::vector<Curve> curves;
};

// Runs on game time and lasts until the latest key. Disabling it or hiding its object stops it.
class KeyframeAnimation final : public Component {
 public:
  // From the start, which shows at once. A track whose property cannot be found is logged and left out.
  void Play();
  bool IsPlaying() const { return _playing; }

  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override { _playing = false; }

  std::vector<AnimationTrack> tracks;
  bool loop = false;
  bool playOnAwake = false;

 private:
  struct Binding {
    Handle<Component> target;
    const Property* property;
    std::vector<Curve> curves;
  };

  void Bind(const AnimationTrack& track);
  void Show();

  std::vector<Binding> _bindings;
  float _length = 0;
  float _time = 0;
  bool _playing = false;
};

}  // namespace lantern
