// A particle effect from a bundle, placed in the 2D world: the kind of effect that is not a frame animation.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "assets/asset.h"
#include "engine/base/callback.h"
#include "engine/math/types.h"
#include "engine/scene/holon.h"

namespace lantern {

class KeyframeAnimation;
class ParticleSystem;
class Renderer;

// Settings made before the instance arrives are kept and applied to it then, the play request included. Hold
// it in a shared_ptr; the step reaches every one that is alive through a weak list.
class KParticles : public std::enable_shared_from_this<KParticles> {
  struct PassKey {};

 public:
  using KParticlePlayingCompleteCallback = Callback<void(KParticles* particle)>;

  static constexpr int kLoadPriority = 5;

  static std::shared_ptr<KParticles> Create();
  explicit KParticles(PassKey);
  KParticles(const KParticles&) = delete;

  // The framework step: reports the effects whose systems have stopped.
  static void Update();

  // `name` is the template's name inside the bundle.
  void Load(const std::string& path, std::string name);
  void LoadCallback(const std::string& path, const std::shared_ptr<KAsset>& asset);
  void Play(bool loop);
  // The completion test of one effect.
  void NextFrame();

  void SetCallback(KParticlePlayingCompleteCallback callback) { _callback = std::move(callback); }
  Transform* GetParent() const { return _parent.Get(); }
  // Keeps the instance's local placement.
  void SetParent(Transform* parent);
  // Logical pixels, y down.
  void SetPosition(Vector2 position);
  void Rotate(Quaternion rotation);
  // Around the screen's axis, under the effect's usual tilt.
  void Rotate(float degrees);
  int GetDepth() const { return _depth; }
  void SetDepth(int depth);
  const std::string& GetSortingLayerName() const { return _sortingLayerName; }
  void SetSortingLayerName(std::string name);
  // Every renderer under the instance, inactive ones included; empty before it exists.
  const std::vector<Handle<Renderer>>& GetRenderers();
  // While loading; then while the instance is active in the scene.
  bool IsActive() const;
  // Also drops the play request, so that the effect never completes.
  void SetActive(bool active);
  bool IsPlaying() const { return _playing; }
  Holon* GetHolon() const { return _holon.Get(); }
  // Loading, or loaded and not destroyed since.
  bool HasInstance() const { return _loadingFlag || _holon; }

  // Destroys the instance; a load that answers later is ignored. Repeating it does nothing.
  void Dispose();

 private:
  void ApplyToRenderers();

  Handle<Holon> _holon;
  Handle<ParticleSystem> _particle;
  std::string _assetName;
  bool _playing = false;
  bool _loadingFlag = false;
  bool _loop = false;
  bool _playedOnce = false;
  Handle<Transform> _parent;
  Vector3 _position{0, 0, 0};
  Quaternion _rotation;
  std::shared_ptr<KAsset> _asset;
  KParticlePlayingCompleteCallback _callback;
  int _depth = 0;
  std::string _sortingLayerName = "Default";
  Handle<KeyframeAnimation> _animation;
  bool _disposed = false;
  std::optional<std::vector<Handle<Renderer>>> _renderers;
};

}  // namespace lantern
