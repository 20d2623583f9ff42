/*
 * Emits and draws particles that store only their origin, velocity and age; Draw computes the
 * position from these, so a step merely ages them. Start resets the system's time and random
 * state. Each OnLateFrame then removes the dead and has Emit spawn the particles due in the time
 * just passed, already as old as they should be, so that the frame rate does not shift their
 * moments. Spawn and Draw note in _boundHit which limit they met, and the next OnLateFrame reports
 * it.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/base/clock.h"
#include "engine/base/content_limits.h"
#include "engine/reflect/describe.h"

namespace lantern {
namespace {

constexpr int kMostParticles = 100000;
constexpr float kShortestRound = 0.001f;

// Bounds that no real effect comes near, so that no template can stall a frame: the size of a particle in its
// system's units, and, over all systems together in one frame, the particles drawn and the screens they cover
// (each counting for the part of the screen that it covers).
constexpr float kLargestSize = 4096;
constexpr int kMostDrawnParticles = 100000;
constexpr float kMostScreensCovered = 16;

// Shared by all systems: those drawn first in a frame use it up, and later ones may get nothing.
struct FrameBudget {
  int frame = -1;
  int particles = 0;
  float screens = 0;
};
FrameBudget frameBudget;

const Kind& kBurstKind = Describe<ParticleBurst>("ParticleBurst")
                             .Record()
                             .Field("time", &ParticleBurst::time)
                             .Field("count", &ParticleBurst::count);

const Kind& kParticleSystemKind = Describe<ParticleSystem, Renderer>("ParticleSystem")
                                      .Field("duration", &ParticleSystem::duration)
                                      .Field("loop", &ParticleSystem::loop)
                                      .Field("playOnAwake", &ParticleSystem::playOnAwake)
                                      .Field("seed", &ParticleSystem::seed)
                                      .Field("maxParticles", &ParticleSystem::maxParticles)
                                      .Field("rate", &ParticleSystem::rate)
                                      .Field("bursts", &ParticleSystem::bursts)
                                      .Field("shape", &ParticleSystem::shape)
                                      .Field("angle", &ParticleSystem::angle)
                                      .Field("radius", &ParticleSystem::radius)
                                      .Field("lifetime", &ParticleSystem::lifetime)
                                      .Field("speed", &ParticleSystem::speed)
                                      .Field("gravity", &ParticleSystem::gravity)
                                      .Field("size", &ParticleSystem::size)
                                      .Field("sizeOverLife", &ParticleSystem::sizeOverLife)
                                      .Field("color", &ParticleSystem::color)
                                      .Field("colorOverLife", &ParticleSystem::colorOverLife)
                                      .Field("sprite", &ParticleSystem::sprite)
                                      .Field("additive", &ParticleSystem::additive)
                                      .ReadOnly("isStopped", &ParticleSystem::IsStopped)
                                      .ReadOnly("particleCount", &ParticleSystem::GetParticleCount)
                                      .Method("Play", &ParticleSystem::Play);

// Visits the systems on an object and below it that can run.
template <class Visit>
void ForEachSystem(Holon& root, Visit visit) {
  root.Walk([&](Holon& holon) {
    for (Component* component : holon.Components()) {
      auto* system = component->As<ParticleSystem>();
      if (system && system->IsActiveAndEnabled()) visit(*system);
    }
    return true;
  });
}

}  // namespace

void ParticleSystem::Play() {
  ForEachSystem(*GetHolon(), [](ParticleSystem& system) { system.Start(); });
}

bool ParticleSystem::IsStopped() const {
  bool stopped = true;
  ForEachSystem(*GetHolon(), [&](const ParticleSystem& system) {
    // This system counts even if it loops, looping ones below it do not. Systems that are disabled
    // are not visited, so a disabled one without others below reads as stopped.
    if (&system == this || !system.loop) stopped = stopped && !system._emitting && system._particles.empty();
  });
  return stopped;
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  if (playOnAwake) Start();
}

void ParticleSystem::OnDisable() {
  Renderer::OnDisable();
  _emitting = false;
  _particles.clear();
}

void ParticleSystem::Start() {
  // A system that is still emitting keeps its time and its random sequence. Particles left from an
  // earlier start live on beside the new ones.
  if (std::exchange(_emitting, true)) return;
  _boundTold = false;
  _time = 0;
  _roundEnd = GetRoundLength();
  // A fixed seed repeats the same sequence at each start; 0 varies it by system and by frame.
  _random = static_cast<uint32_t>(seed != 0 ? seed : GetInstanceId() + Clock::Frame() * 7919u);
}

void ParticleSystem::OnLateFrame() {
  if (!_boundHit.empty()) {
    if (!std::exchange(_boundTold, true))
      ContentLimits::Report(
          fmt::format("The particles of {} are cut short: {}", GetHolon()->GetName(), _boundHit));
    _boundHit.clear();
  }
  const float step = Clock::Delta();
  // Ageing comes before emission, because Spawn is given an age that already reaches to the end of
  // this step.
  for (Particle& particle : _particles) particle.age += step;
  // Written as a negation so that a NaN age or lifetime also removes the particle.
  std::erase_if(_particles, [](const Particle& particle) { return !(particle.age < particle.lifetime); });
  if (!_emitting) return;

  const double from = std::exchange(_time, _time + step);
  // The end of the round that now runs: with rounds of 2 s and a time of 5, floor(2.5) + 1 = 3
  // gives 6. Without loop it stays at the end of the first round, and emission is cut there.
  if (loop) _roundEnd = (std::floor(_time / GetRoundLength()) + 1) * GetRoundLength();
  Emit(from, std::min(_time, _roundEnd));
  _emitting = HasMoreToEmit();
}

void ParticleSystem::Emit(double from, double to) {
  const double round = GetRoundLength();
  for (const ParticleBurst& burst : bursts) {
    // The interval is a whole round, so a burst comes once in each; one timed at or past the
    // round's end is left out.
    if (burst.time < round) EmitSeries(burst.time, round, burst.count, from, to);
  }
  if (rate > 0) EmitSeries(0, 1.0 / rate, 1, from, to);
}

// Emits `count` particles at each of the times first, first + interval, ... that lie in [from, to). The work
// is bounded by the most particles, however long the frame was.
void ParticleSystem::EmitSeries(double first, double interval, int count, double from, double to) {
  if (count < 1) return;
  // Anything emitted earlier than the longest lifetime ago would be dead by now, so a long frame
  // skips it.
  from = std::max(from, _time - std::max(lifetime.x, lifetime.y));
  const double begin = std::ceil((from - first) / interval);
  // With first 0, interval 0.25, from 0.3 and to 1, begin is ceil(1.2) = 2 and the moments are 4 -
  // 2 = 2: 0.5 and 0.75. The one at 1 falls to the next step, so none is lost or doubled.
  const double moments = std::ceil((to - first) / interval) - begin;
  const int room = Clamp(maxParticles, 0, kMostParticles) - GetParticleCount();
  // Saturate keeps a huge product within int. The total can be negative, for instance once
  // maxParticles is lowered below the present count; then nothing spawns.
  const int total = std::min(Saturate(moments * count), room);
  // i / count is an integer division on purpose: with a count of 3, i from 0 to 2 shares the first
  // moment and 3 to 5 the second.
  for (int i = 0; i < total; ++i) Spawn(static_cast<float>(_time - first - (begin + i / count) * interval));
}

void ParticleSystem::Spawn(float age) {
  const float around = Random({0, 2 * kPi});
  const Vector2 spoke(std::cos(around), std::sin(around));
  // The root spreads particles evenly over the disc.
  const float out = std::sqrt(Random({0, 1}));
  Vector3 origin(spoke * out * radius, 0);
  Vector3 direction(spoke, 0);
  if (shape != ParticleShape::Circle) {
    // The lean grows with the distance from the middle: with an angle of 25, the centre goes
    // straight up y, half way out leans 12.5 degrees, and the rim 25.
    const float lean = out * angle * kDegreesToRadians;
    origin = {origin.x, 0, origin.y};
    direction = {spoke.x * std::sin(lean), std::cos(lean), spoke.y * std::sin(lean)};
  }
  float width = Random(size);
  // The negated test also catches NaN, which becomes 0, while infinity becomes the largest size.
  if (!(width <= kLargestSize)) {
    width = std::isnan(width) ? 0 : kLargestSize;
    _boundHit = fmt::format("a particle is at most {} wide", kLargestSize);
  }
  // Braces evaluate from left to right, so speed is drawn before lifetime. Reordering any call to
  // Random changes how every seeded effect looks.
  const Particle particle{origin, direction * Random(speed), age, Random(lifetime), width};
  if (age < particle.lifetime) _particles.push_back(particle);
}

bool ParticleSystem::HasMoreToEmit() const {
  if (loop) return true;
  const double left = _roundEnd - _time;
  // For a single round this compares with the time run so far. A burst exactly at that time is
  // still to come, as Emit leaves out the end of its span.
  const auto isToCome = [&](const ParticleBurst& burst) { return burst.time >= GetRoundLength() - left; };
  return left > 0 && (rate > 0 || std::ranges::any_of(bursts, isToCome));
}

double ParticleSystem::GetRoundLength() const {
  // Zero, negative and NaN durations all give the shortest round, so that divisions by the length
  // stay finite.
  return duration > kShortestRound ? duration : kShortestRound;
}

// A counter through an integer hash: four bytes of state, and the same sequence on every platform.
float ParticleSystem::Random(Vector2 range) {
  // Unsigned arithmetic wraps by definition, which this relies on.
  uint32_t bits = _random += 0x9E3779B9;
  bits = (bits ^ bits >> 16) * 0x85EBCA6B;
  bits = (bits ^ bits >> 13) * 0xC2B2AE35;
  // The upper 24 bits fit a float exactly, so the factor runs from 0 to just below 1. Equal ends
  // still use up a draw.
  return LerpUnclamped(range.x, range.y, static_cast<float>(bits >> 8) / (1 << 24));
}

void ParticleSystem::Draw(Batcher& batcher) {
  DrawState state = GetDrawState();
  // A material set on the renderer wins over the additive flag.
  if (!state.material && additive) state.material = Material::Additive();
  Rect uv{0, 0, 1, 1};
  float aspect = 1;
  if (sprite) {
    state.texture = sprite->GetTexture();
    uv = sprite->GetOuterUv();
    // Height for each unit of width: a 64 by 32 sprite gives 0.5, so a particle 16 wide is 8 high.
    aspect = sprite->GetRect().height / sprite->GetRect().width;
  }
  if (WasUnloaded(sprite) || (sprite && !state.texture)) return;

  const Matrix4x4& toWorld = GetTransform()->GetLocalToWorld();
  // Only the x axis is measured, so under uneven scaling the size and the gravity follow x.
  const float scale = glm::length(Vector3(toWorld[0]));
  if (frameBudget.frame != Clock::Frame()) frameBudget = {.frame = Clock::Frame()};
  Matrix4x4 facing;
  for (const Particle& particle : _particles) {
    // Checked before each particle, so the last one drawn may carry the coverage past its limit.
    if (frameBudget.particles >= kMostDrawnParticles || frameBudget.screens >= kMostScreensCovered) {
      _boundHit = fmt::format("at most {} particles a frame, covering at most {} screens",
                              kMostDrawnParticles, kMostScreensCovered);
      break;
    }
    // Only the translation is set; the rest stays the identity, which keeps the particle facing
    // the screen however the object turns.
    facing[3] = toWorld * Vector4(particle.origin + particle.velocity * particle.age, 1);
    // Applied after the transform, so the fall is along world y even for a turned object. Gravity
    // 100 at scale 1 and age 2 gives 100 * 2 * 2 / 2 = 200 down.
    facing[3].y -= gravity * scale * particle.age * particle.age / 2;
    const float life = particle.age / particle.lifetime;
    // A curve without keys leaves the size as it was drawn at the start.
    const float width =
        particle.size * scale * (sizeOverLife.GetKeys().empty() ? 1 : sizeOverLife.Evaluate(life));
    const Vector2 half = Vector2(width, width * aspect) / 2.0f;
    const Rect rect = Rect::FromCorners(-half, half);
    ++frameBudget.particles;
    frameBudget.screens += batcher.CoverageOf(rect, facing);
    batcher.DrawRect(state, rect, uv, facing, color * colorOverLife.Evaluate(life));
  }
}

}  // namespace lantern
