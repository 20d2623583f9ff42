/*
 * Loads a particle template from a bundle, instantiates it and reports when its system has
 * stopped. Create enters each effect in a weak list, Load asks for the bundle, and LoadCallback
 * builds the instance and applies the settings stored until then. The setters write their member
 * first and touch the instance only if there is one, so they work before and after loading. Update
 * walks the list once per step and NextFrame calls the completion callback.
 */
#include "world/effect/k_particles.h"

#include "assets/asset_loader.h"
#include "core/logger.h"
#include "core/services.h"
#include "engine/bundle/asset_bundle.h"
#include "engine/math/rotation.h"
#include "engine/particles/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/tween/keyframe_animation.h"

namespace lantern {
namespace {

// The tilt that makes a flat effect lie on the ground of the 2D world.
constexpr Vector3 kGroundTilt{-32, 0, 0};

// Weak entries leave ownership with the callers; Update erases those that have expired.
std::vector<std::weak_ptr<KParticles>>& AllParticles() {
  static std::vector<std::weak_ptr<KParticles>> particles;
  return particles;
}

}  // namespace

std::shared_ptr<KParticles> KParticles::Create() {
  auto particles = std::make_shared<KParticles>(PassKey());
  AllParticles().push_back(particles);
  return particles;
}

KParticles::KParticles(PassKey) : _rotation(RotationFromEuler(kGroundTilt)) {}

void KParticles::Update() {
  // By index from the end: a callback may make effects, which are appended, or drop others.
  auto& all = AllParticles();
  // The test comes before the decrement, so index 0 is visited and an empty list ends at once.
  // Erasing at i moves only entries already visited.
  for (size_t i = all.size(); i-- > 0;) {
    if (i >= all.size()) continue;
    // This strong reference keeps the effect alive through its own callback, even if the callback
    // drops the last other one.
    const std::shared_ptr<KParticles> particles = all[i].lock();
    if (!particles) {
      all.erase(all.begin() + static_cast<ptrdiff_t>(i));
      continue;
    }
    if (particles->IsActive() && particles->IsPlaying()) particles->NextFrame();
  }
}

void KParticles::Load(const std::string& path, std::string name) {
  // Set before the request, because an answer arriving inside LoadAsset would clear the flag first
  // and leave it stuck at true.
  _loadingFlag = true;
  _assetName = std::move(name);
  Require(Services::loader)
      .LoadAsset(KAssetType::Bundle, path, {this, &KParticles::LoadCallback}, kLoadPriority, false, false);
}

void KParticles::LoadCallback(const std::string& path, const std::shared_ptr<KAsset>& asset) {
  // Cleared ahead of the failure checks, so a failed load no longer counts as active or as having
  // an instance.
  _loadingFlag = false;
  if (!asset || _disposed) return;
  _asset = asset;
  AssetBundle* bundle = asset->GetAssetBundle();
  Holon* original = bundle ? bundle->Load<Holon>(_assetName) : nullptr;
  if (!original) return Logger::Error("Load particles asset ", _assetName, " from ", path, " failed!");

  Holon* holon = Instantiate(*original, _parent.Get(), false);
  _holon = holon;
  // The cached list belongs to an earlier instance; ApplyToRenderers below then searches the new
  // one.
  _renderers.reset();
  Transform* transform = holon->GetTransform();
  transform->SetLocalPosition(_position);
  transform->SetLocalRotation(_rotation);
  ApplyToRenderers();
  // Must precede Play, which returns early without a system.
  _particle = holon->GetComponent<ParticleSystem>();
  if (_playing) Play(_loop);
}

void KParticles::Play(bool loop) {
  _loop = loop;
  _playing = true;
  Holon* holon = _holon.Get();
  if (!holon) return;
  holon->SetActive(true);
  ParticleSystem* system = _particle.Get();
  if (!system) return;
  system->loop = loop;
  system->Play();
  // The keyframe animation is looked up and started only on the first play that reaches a system;
  // later plays restart the particles alone.
  if (std::exchange(_playedOnce, true)) return;
  if (auto* animation = holon->GetComponentInChildren<KeyframeAnimation>(true)) {
    _animation = animation;
    animation->Play();
  }
}

void KParticles::NextFrame() {
  const ParticleSystem* system = _particle.Get();
  if (!_holon || !system || !_playing || !system->IsStopped()) return;
  // Cleared before the callback, so a completion is reported once and a Play made inside the
  // callback stays in force. The callback is copied first, so replacing it from within does not
  // destroy the one running.
  _playing = false;
  if (const KParticlePlayingCompleteCallback callback = _callback) callback(this);
}

void KParticles::SetParent(Transform* parent) {
  _parent = parent;
  if (Holon* holon = _holon.Get()) holon->GetTransform()->SetParent(parent, false);
}

void KParticles::SetPosition(Vector2 position) {
  // Flips y for the scene: (100, 40) is stored as (100, -40, 0).
  _position = {position.x, -position.y, 0};
  if (Holon* holon = _holon.Get()) holon->GetTransform()->SetLocalPosition(_position);
}

void KParticles::Rotate(Quaternion rotation) {
  _rotation = rotation;
  if (Holon* holon = _holon.Get()) holon->GetTransform()->SetLocalRotation(rotation);
}

// Rotate(90) gives Euler angles (-32, 0, 90). The quaternion overload replaces the tilt as well.
void KParticles::Rotate(float degrees) { Rotate(RotationFromEuler({kGroundTilt.x, 0, degrees})); }

void KParticles::SetDepth(int depth) {
  _depth = depth;
  ApplyToRenderers();
}

void KParticles::SetSortingLayerName(std::string name) {
  _sortingLayerName = std::move(name);
  ApplyToRenderers();
}

const std::vector<Handle<Renderer>>& KParticles::GetRenderers() {
  static const std::vector<Handle<Renderer>> none;
  Holon* holon = _holon.Get();
  if (!holon) return none;
  // An empty optional means not searched yet, while an empty vector means none found, so an
  // instance without renderers is searched only once. Renderers added after the search are not
  // picked up.
  if (!_renderers) {
    _renderers.emplace();
    for (Renderer* renderer : holon->GetComponentsInChildren<Renderer>(true))
      _renderers->emplace_back(renderer);
  }
  return *_renderers;
}

void KParticles::ApplyToRenderers() {
  if (!_holon) return;
  for (const Handle<Renderer>& handle : GetRenderers()) {
    if (Renderer* renderer = handle.Get()) {
      renderer->SetSortingOrder(_depth);
      renderer->SetSortingLayerName(_sortingLayerName);
    }
  }
}

bool KParticles::IsActive() const {
  if (_loadingFlag) return true;
  const Holon* holon = _holon.Get();
  return holon && holon->IsActive() && holon->IsActiveInTree();
}

void KParticles::SetActive(bool active) {
  _playing = false;
  if (Holon* holon = _holon.Get()) holon->SetActive(active);
}

void KParticles::Dispose() {
  // The handle is emptied as it is read, so a second call finds nothing to destroy.
  if (Holon* holon = std::exchange(_holon, nullptr).Get()) Destroy(holon);
  _disposed = true;
  _asset.reset();
  _parent = nullptr;
  _animation = nullptr;
  _particle = nullptr;
  _renderers.reset();
}

}  // namespace lantern
