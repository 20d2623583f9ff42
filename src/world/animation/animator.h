// Plays a list of frames from one split-alpha sprite sheet on a sprite renderer. Every body part, 2D effect
// and world preview is one; all of them advance together, one frame per framework step.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "assets/asset.h"
#include "engine/base/handle.h"
#include "engine/math/types.h"
#include "world/animation/sprite_renderer_contract.h"

namespace lantern {

class Holon;
class KHolonSpriteRenderer;
class KSpriteRenderer;
class SpriteRenderer;
class KTextureSprite;

class KAnimator final : public std::enable_shared_from_this<KAnimator> {
  struct PassKey {};

 public:
  using PlayingComplete = Callback<void(KAnimator* ani)>;
  using NextFrame = Callback<void(KAnimator* ani, int frameIndex)>;
  using LoadComCallBack = Callback<void()>;
  using Frames = std::shared_ptr<std::vector<int>>;

  static constexpr int kLoadPriority = 7;

  // Draws on the given renderer, or on a new world sprite named `name`. Starts inactive. Whoever creates it
  // owns it; the step only looks at it.
  static std::shared_ptr<KAnimator> Create(std::string name, std::shared_ptr<IKSpriteRenderer> renderer);
  KAnimator(PassKey, std::shared_ptr<IKSpriteRenderer> renderer);
  ~KAnimator();
  KAnimator(const KAnimator&) = delete;
  KAnimator& operator=(const KAnimator&) = delete;

  // The step over every animator that is alive and playing. An error in one is logged, and the rest go on.
  static void Update();
  // Dead entries that the step has not yet removed included.
  static int TotalAnimators();

  // Shows the first frame at once when the bundle is loaded already. The renderer keeps its old sprite until
  // the new sheet arrives; a failed or superseded load changes nothing and calls nothing. Completion actions
  // add up over loads until Reset.
  void Load(const std::string& path, Frames frames, KLoadingCallback callBack,
            LoadComCallBack loadComCallBack);
  void Play(bool loop, bool replay);
  void Stop() { SetPlayingFlag(false); }
  // A negative index, or one past the end, picks the last frame. Does not move the index on.
  void GoToAndStop(int frameIndex);

  bool IsPlaying() const;
  // The sheet of the latest Load has arrived.
  bool HasSheet() const { return _sprite != nullptr; }
  // Plays on without restarting or activating anything.
  void SetPlaying(bool playing) { SetPlayingFlag(playing); }
  bool IsLooping() const { return _loop; }
  void SetLoop(bool loop) { _loop = loop; }
  // The position in the frame list of the next frame to show; not checked.
  int GetFrameIndex() const { return _frameIndex; }
  void SetFrameIndex(int frameIndex) { _frameIndex = frameIndex; }
  const Frames& GetFrames() const { return _frames; }
  // The bundle of the latest Load; answers for other paths are ignored.
  const std::string& GetPath() const { return _path; }
  void SetPath(std::string path) { _path = std::move(path); }

  // The requested visibility. The renderer follows it once a bundle is loaded; false also stops playing.
  bool IsActive() const { return _active; }
  void SetActive(bool active);
  // The renderer's object is active in the scene.
  bool IsAlive() const;
  void SetRenderActive(bool visible);
  void SetMaterial(Material* material);
  // Keeps the local placement, and takes the parent's object layer.
  void SetParent(Transform* parent);
  // World pixels, y down.
  void SetPosition(Vector2 position);
  int GetDepth() const;
  void SetDepth(int depth);
  std::string GetSortingLayerName() const;
  void SetSortingLayerName(std::string_view name);
  void SetAlpha(float alpha);
  void SetSkew(float skew);
  bool IsReverse() const { return _reverse; }
  // Mirrors left to right by the local scale, which it overwrites.
  void SetReverse(bool reverse);
  void Rotate(float degrees);
  // The shown sprite around its pivot, in pixels; empty without one.
  Rect GetRect() const;
  // Whether the world point, dropped into the sprite's plane, lies on the shown sprite.
  bool Intersect(Vector3 worldPosition) const;
  void ClearCurrentFrame();
  void ApplyColorFilter(const ToolColorFilter* colorFilter);

  PlayingComplete GetCallback() const { return _callback ? *_callback : nullptr; }
  void SetCallback(PlayingComplete callback) { _callback = Share(std::move(callback)); }
  NextFrame GetNextFrameCallback() const { return _nextFrameCallback ? *_nextFrameCallback : nullptr; }
  void SetNextFrameCallback(NextFrame callback) { _nextFrameCallback = Share(std::move(callback)); }
  const LoadComCallBack& GetLoadComCallBack() const { return _loadComCallBack; }
  void SetLoadComCallBack(LoadComCallBack callback) { _loadComCallBack = std::move(callback); }

  // Null after Dispose.
  const std::shared_ptr<IKSpriteRenderer>& GetRenderer() const { return _renderer; }
  // The engine's renderer behind a world sprite; null for an image in the UI, or once it is gone.
  SpriteRenderer* GetWorldRenderer() const;

  // Inactive, without sheet, bundle or completion actions; keeps the renderer, frames and path for a new
  // Load.
  void Reset();
  // Reset, and destroys the renderer. Repeating it does nothing.
  void Dispose();

 private:
  friend struct AnimatorRegistry;

  // Playing is kept in the registry's entry, where the step reads it without visiting the animator.
  void SetPlayingFlag(bool playing);
  void ShowNextFrame();
  Transform* GetRendererTransform() const;
  void OnLoaded(const std::string& path, const std::shared_ptr<KAsset>& asset);
  int FrameCount() const { return _frames ? static_cast<int>(_frames->size()) : 0; }
  void Show(int position);

  // What the step reads comes first, so that it lies in few cache lines.
  std::shared_ptr<IKSpriteRenderer> _renderer;
  std::shared_ptr<KTextureSprite> _sprite;
  Frames _frames;
  // Shared, so that a step holds the callback through a call that replaces it without copying it.
  template <class T>
  static std::shared_ptr<const T> Share(T callback) {
    return callback ? std::make_shared<const T>(std::move(callback)) : nullptr;
  }
  std::shared_ptr<const PlayingComplete> _callback;
  std::shared_ptr<const NextFrame> _nextFrameCallback;
  // The same renderer when it is one of the object-backed kinds, and when it is a world sprite, with the
  // object and the engine's renderer that it keeps from its start: the step reaches them without a virtual
  // call or a visit to the renderer, and can ask for their memory ahead.
  const KHolonSpriteRenderer* _holonRenderer = nullptr;
  const KSpriteRenderer* _worldSprite = nullptr;
  Handle<Holon> _rendererHolon;
  Handle<SpriteRenderer> _engineRenderer;
  int _frameIndex = 0;
  bool _loop = false;
  bool _reverse = false;
  bool _active = false;

  std::string _path;
  std::vector<KLoadingCallback> _loadCompleteCallBack;
  LoadComCallBack _loadComCallBack;
  std::shared_ptr<KAsset> _asset;
  size_t _registryIndex = 0;
};

}  // namespace lantern
