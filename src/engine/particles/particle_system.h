// Emits, moves and draws particles. docs/content.md describes its template.
#pragma once

#include <cstdint>
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/tween/curve.h"
#include "engine/tween/gradient.h"

namespace lantern {

struct ParticleBurst {
  float time = 0;
  int count = 0;
};

enum class ParticleShape {
  Cone,    // around the y axis
  Circle,  // outwards in the xy plane
};

// Seconds of game time and units of the object's own space. Each particle draws a number from each [least,
// most].
struct ParticleSettings {
  float duration = 1;
  bool loop = false;
  bool playOnAwake = true;
  int seed = 0;
  int maxParticles = 1000;
  float rate = 10;
  std::vector<ParticleBurst> bursts;

  ParticleShape shape = ParticleShape::Cone;
  float angle = 25;
  float radius = 0;
  Vector2 lifetime{1, 1};
  Vector2 speed{100, 100};
  float gravity = 0;

  Vector2 size{16, 16};
  Curve sizeOverLife;
  Color color = Color::White();
  Gradient colorOverLife;
  Ref<Sprite> sprite;
  bool additive = false;
};

// Particles move with the object and turn with it in 3D, but always face the screen. Disabling the system or
// hiding its object removes them.
class ParticleSystem final : public Renderer, public ParticleSettings {
 public:
  // Starts this system and those below it, unless they are emitting already.
  void Play();
  // Nothing more will be emitted and the last particle has died, here and in the systems below that do not
  // loop.
  bool IsStopped() const;
  int GetParticleCount() const { return static_cast<int>(_particles.size()); }

  void OnEnable() override;
  void OnDisable() override;
  void OnLateFrame() override;

 private:
  struct Particle {
    Vector3 origin;
    Vector3 velocity;
    float age;
    float lifetime;
    float size;
  };

  void Start();
  void Emit(double from, double to);
  void EmitSeries(double first, double interval, int count, double from, double to);
  void Spawn(float age);
  bool HasMoreToEmit() const;
  double GetRoundLength() const;
  float Random(Vector2 range);
  void Draw(Batcher& batcher) override;

  std::vector<Particle> _particles;
  // The bound that cut this system short in the last frame; told once a start, in the next step.
  std::string _boundHit;
  bool _boundTold = false;
  bool _emitting = false;
  double _time = 0;
  double _roundEnd = 0;
  uint32_t _random = 0;
};

}  // namespace lantern
