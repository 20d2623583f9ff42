/*
 * Plays curves into reflected properties. Play resolves the tracks to bindings and shows time 0,
 * then OnFrame moves the time on until the latest key is reached. Show reads each bound property,
 * replaces the parts that have curves and writes the result back. Bindings hold copies of the
 * curves, so a change to `tracks` counts only from the next Play.
 */
#include "engine/tween/keyframe_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/engine_log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/holon.h"

namespace lantern {
namespace {

const Kind& kTrackKind = Describe<AnimationTrack>("AnimationTrack")
                             .Record()
                             .Field("path", &AnimationTrack::path)
                             .Field("component", &AnimationTrack::component)
                             .Field("property", &AnimationTrack::property)
                             .Field("curves", &AnimationTrack::curves);

const Kind& kAnimationKind = Describe<KeyframeAnimation, Component>("Animation")
                                 .Field("tracks", &KeyframeAnimation::tracks)
                                 .Field("loop", &KeyframeAnimation::loop)
                                 .Field("playOnAwake", &KeyframeAnimation::playOnAwake)
                                 .ReadOnly("isPlaying", &KeyframeAnimation::IsPlaying)
                                 .Method("Play", &KeyframeAnimation::Play);

size_t PartCount(Shape shape) {
  return shape == Shape::Bool || shape == Shape::Number || shape == Shape::Integer ? 1 : FloatCount(shape);
}

// Bind has made sure that there is at least one curve and no more curves than parts. A flag is on
// from 0.5 upwards.
Value Sample(const Value& present, std::span<const Curve> curves, float time) {
  if (present.GetShape() == Shape::Bool) return Value::Bool(curves[0].Evaluate(time) >= 0.5f);
  if (present.GetShape() == Shape::Number) return Value::Number(curves[0].Evaluate(time));
  if (present.IsNil()) return present;
  Value::Floats parts = present.GetFloats();
  for (size_t i = 0; i < curves.size(); ++i) {
    if (!curves[i].GetKeys().empty()) parts[i] = curves[i].Evaluate(time);
  }
  return Value::Vector(present.GetShape(), parts);
}

}  // namespace

void KeyframeAnimation::Play() {
  if (!IsActiveAndEnabled()) return;
  _bindings.clear();
  // Bind only raises _length, so a restart has to begin from 0.
  _length = _time = 0;
  for (const AnimationTrack& track : tracks) Bind(track);
  // Set before Show, so that an OnDisable caused by a setter is not undone.
  _playing = true;
  Show();
}

void KeyframeAnimation::OnEnable() {
  if (playOnAwake) Play();
}

void KeyframeAnimation::OnFrame() {
  if (!_playing) return;
  _time += Clock::Delta();
  if (_time >= _length) {
    // With a length of 2, a time of 2.5 wraps to 0.5 in a loop and otherwise stops at 2, where the
    // Show below still writes the final values. A length of 0 ends a looping animation too, since
    // fmod has nothing to wrap by.
    _playing = loop && _length > 0;
    _time = _playing ? std::fmod(_time, _length) : _length;
  }
  Show();
}

void KeyframeAnimation::Bind(const AnimationTrack& track) {
  const Transform* element = GetTransform()->Find(track.path);
  Component* target = element ? element->GetHolon()->GetComponent(track.component) : nullptr;
  const Property* property = target ? target->GetKind().FindProperty(track.property) : nullptr;
  const bool writable = property && property->setter && !property->isStatic;
  // Fewer curves than parts are accepted, and the parts left over keep their present values.
  if (!writable || track.curves.empty() || track.curves.size() > PartCount(property->GetType().shape)) {
    EngineLog::Error(fmt::format("the animation on {} cannot drive {}.{} of \"{}\"", GetName(),
                                 track.component, track.property, track.path));
    return;
  }
  _bindings.push_back({target, property, track.curves});
  for (const Curve& curve : track.curves) {
    if (!curve.GetKeys().empty()) _length = std::max(_length, curve.GetKeys().back().time);
  }
}

void KeyframeAnimation::Show() {
  // By index, since a setter may call back and start the animation again.
  for (size_t i = 0; i < _bindings.size(); ++i) {
    // Not to be used once Set has run: a setter that calls Play clears and refills the list that
    // this refers to.
    const Binding& binding = _bindings[i];
    const Value target = Value::Of(binding.target.Get());
    if (!target.IsNil())
      binding.property->Set(target, Sample(binding.property->Get(target), binding.curves, _time));
  }
}

}  // namespace lantern
