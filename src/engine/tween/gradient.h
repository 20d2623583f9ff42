// A colour gradient with separate keys for colour and for alpha.
#pragma once

#include <vector>

#include "engine/math/types.h"

namespace lantern {

struct GradientColorKey {
  float time = 0;
  Color color = Color::White();  // its alpha does not count
};

struct GradientAlphaKey {
  float time = 0;
  float alpha = 1;
};

// A record, so a component may have one as a field. Without keys it is opaque white.
class Gradient {
 public:
  // In order of time, which runs from 0 to 1.
  const std::vector<GradientColorKey>& GetColorKeys() const { return _colorKeys; }
  void SetColorKeys(std::vector<GradientColorKey> keys);
  const std::vector<GradientAlphaKey>& GetAlphaKeys() const { return _alphaKeys; }
  void SetAlphaKeys(std::vector<GradientAlphaKey> keys);

  // Linear between keys, and held beyond the outer ones.
  Color Evaluate(float time) const;

 private:
  std::vector<GradientColorKey> _colorKeys;
  std::vector<GradientAlphaKey> _alphaKeys;
};

}  // namespace lantern
