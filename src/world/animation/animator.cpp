#include "world/animation/animator.h"

#include "assets/asset_loader.h"
#include "assets/texture_sprite.h"
#include "core/logger.h"
#include "core/services.h"
#include "engine/base/block_pools.h"
#include "engine/base/prefetch.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/holon.h"
#include "engine/scene/transform.h"
#include "world/animation/k_sprite_renderer.h"

namespace lantern {
namespace {

// The file name without its folder and extension names the sheet inside an action or effect bundle.
std::string SheetName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  return name;
}

// Through the 2D part of the placement alone: tiles and icons have a z scale of 0, which has no 4×4 inverse.
std::optional<Vector2> ToLocal2D(const Matrix4x4& toWorld, Vector2 world) {
  const float a = toWorld[0].x, b = toWorld[0].y, c = toWorld[1].x, d = toWorld[1].y;
  const float determinant = a * d - b * c;
  if (determinant == 0) return std::nullopt;
  const Vector2 offset = world - Vector2(toWorld[3].x, toWorld[3].y);
  return Vector2((d * offset.x - c * offset.y) / determinant, (a * offset.y - b * offset.x) / determinant);
}

}  // namespace

// Every animator, by a plain pointer that its destructor clears, with what the step reads first beside it, so
// that the step walks one array and visits only the animators that play.
struct AnimatorRegistry {
  struct Entry {
    KAnimator* animator;
    bool playing;
  };

  // Never destroyed: an animator held by a static may outlive any other static.
  static std::vector<Entry>& Entries() {
    static auto* entries = new std::vector<Entry>();
    return *entries;
  }

  static void Add(KAnimator& animator) {
    std::vector<Entry>& entries = Entries();
    animator._registryIndex = entries.size();
    entries.push_back({&animator, false});
  }

  // The step follows each entry through the animator and the table of objects to the engine's renderer, and
  // from that to its draw record: a chain of loads that would each wait for the one before. Each link is
  // asked for some entries before the step needs it, once the link before it has come.
  static void PrefetchAhead(const std::vector<Entry>& entries, size_t at) {
    constexpr size_t kStride = 8;
    // The step goes from the end, so the entries ahead have lower indices.
    const auto ahead = [&](size_t links) -> const KAnimator* {
      return at >= links * kStride ? entries[at - links * kStride].animator : nullptr;
    };
    if (const KAnimator* animator = ahead(6)) PrefetchRange(animator, &animator->_active + 1);
    if (const KAnimator* animator = ahead(5)) ObjectTable::Prefetch(animator->_engineRenderer.GetId());
    if (const KAnimator* animator = ahead(3)) {
      if (const SpriteRenderer* renderer = animator->_engineRenderer.Get()) {
        renderer->PrefetchSpriteChange();
      } else if (const Holon* holon = animator->_rendererHolon.Get()) {
        holon->PrefetchActivity();
      }
    }
    if (const KAnimator* animator = ahead(1)) {
      if (const SpriteRenderer* renderer = animator->_engineRenderer.Get()) renderer->PrefetchRecordSprite();
    }
  }

  static void RemoveAt(size_t at) {
    std::vector<Entry>& entries = Entries();
    entries[at] = entries.back();
    entries.pop_back();
    if (at < entries.size() && entries[at].animator) entries[at].animator->_registryIndex = at;
  }
};

std::shared_ptr<KAnimator> KAnimator::Create(std::string name, std::shared_ptr<IKSpriteRenderer> renderer) {
  if (!renderer) renderer = MakePooled<KSpriteRenderer>(std::move(name));
  auto animator = MakePooled<KAnimator>(PassKey(), std::move(renderer));
  AnimatorRegistry::Add(*animator);
  animator->SetActive(false);
  return animator;
}

KAnimator::KAnimator(PassKey, std::shared_ptr<IKSpriteRenderer> renderer)
    : _renderer(std::move(renderer)),
      _holonRenderer(dynamic_cast<const KHolonSpriteRenderer*>(_renderer.get())),
      _worldSprite(dynamic_cast<const KSpriteRenderer*>(_renderer.get())),
      _rendererHolon(_holonRenderer ? _holonRenderer->GetHolon() : nullptr),
      _engineRenderer(_worldSprite ? _worldSprite->GetRenderer() : nullptr) {}

// The entry stays, empty, until the next step takes it out.
KAnimator::~KAnimator() { AnimatorRegistry::Entries()[_registryIndex].animator = nullptr; }

bool KAnimator::IsPlaying() const { return AnimatorRegistry::Entries()[_registryIndex].playing; }

void KAnimator::SetPlayingFlag(bool playing) {
  AnimatorRegistry::Entries()[_registryIndex].playing = playing;
}

void KAnimator::Update() {
  const std::vector<AnimatorRegistry::Entry>& entries = AnimatorRegistry::Entries();
  // From the end, so that removing an entry moves only entries already visited. A script may create
  // animators meanwhile, or run the step itself and shorten the list.
  for (size_t at = entries.size(); at-- > 0;) {
    if (at >= entries.size()) {
      at = entries.size();
      continue;
    }
    AnimatorRegistry::PrefetchAhead(entries, at);
    const AnimatorRegistry::Entry entry = entries[at];
    if (!entry.animator) {
      AnimatorRegistry::RemoveAt(at);
      continue;
    }
    if (!entry.playing || !entry.animator->IsAlive()) continue;
    try {
      entry.animator->ShowNextFrame();
    } catch (const std::exception& error) {
      Logger::Excepation("animator next frame", error);
    }
  }
}

int KAnimator::TotalAnimators() { return static_cast<int>(AnimatorRegistry::Entries().size()); }

void KAnimator::ShowNextFrame() {
  if (!_sprite) return;
  // A callback may let go of the last hold on this animator; the step itself holds none.
  std::shared_ptr<KAnimator> hold;
  if (_frameIndex < 0) _frameIndex = 0;
  if (_frameIndex < FrameCount()) {
    const int shown = _frameIndex;
    Show(shown);
    if (const auto call = _nextFrameCallback) {
      hold = shared_from_this();
      (*call)(this, shown);
    }
    ++_frameIndex;
  }
  // The callback may have loaded another list.
  if (_frameIndex >= FrameCount()) {
    if (_loop) {
      _frameIndex = 0;
    } else {
      if (const auto call = _callback) {
        if (!hold) hold = shared_from_this();
        (*call)(this);
      }
      SetPlayingFlag(false);
    }
  }
}

void KAnimator::Show(int position) {
  if (!_sprite || !_renderer || position < 0 || position >= FrameCount()) return;
  Sprite* sprite = _sprite->GetSprite((*_frames)[position]);
  if (!sprite) return;
  if (_worldSprite) {
    if (SpriteRenderer* renderer = _engineRenderer.Get()) renderer->SetSprite(sprite);
  } else {
    _renderer->SetSprite(sprite);
  }
}

void KAnimator::Load(const std::string& path, Frames frames, KLoadingCallback callBack,
                     LoadComCallBack loadComCallBack) {
  _sprite = nullptr;
  _frames = std::move(frames);
  _frameIndex = 0;
  _path = path;
  if (callBack) _loadCompleteCallBack.push_back(std::move(callBack));
  _loadComCallBack = std::move(loadComCallBack);

  const std::shared_ptr<KAssetLoader> loader = Services::loader;
  if (!loader) return Logger::Error("KAnimator.Load ", path, " without an asset loader");
  const KLoadingCallback onLoaded = [weak = weak_from_this()](const std::string& loadedPath,
                                                              const std::shared_ptr<KAsset>& asset) {
    if (const auto animator = weak.lock()) animator->OnLoaded(loadedPath, asset);
  };
  loader->LoadAsset(KAssetType::Bundle, path, onLoaded, kLoadPriority, false, true);
}

void KAnimator::OnLoaded(const std::string& path, const std::shared_ptr<KAsset>& asset) {
  if (!asset || path != _path || !_renderer) return;
  _sprite = KAssetTextureSprite::GetTextureSprite(asset.get(), SheetName(path));
  if (!_sprite) return;
  _asset = asset;
  _renderer->SetTexture(_sprite->GetTexture(), _sprite->GetAlphaTexture());
  SetActive(_active);
  if (_active || FrameCount() >= 2) ShowNextFrame();

  // A callee may load again or reset, which replaces or clears these.
  const std::vector<KLoadingCallback> actions = _loadCompleteCallBack;
  for (const KLoadingCallback& action : actions) action(path, asset);
  if (const LoadComCallBack done = _loadComCallBack) done();
}

void KAnimator::Play(bool loop, bool replay) {
  _loop = loop;
  SetPlayingFlag(true);
  if (replay) _frameIndex = 0;
  if (!_active) SetActive(true);
}

void KAnimator::GoToAndStop(int frameIndex) {
  SetPlayingFlag(false);
  const int count = FrameCount();
  if (count == 0) return;
  if (frameIndex < 0 || frameIndex >= count) frameIndex = count - 1;
  _frameIndex = frameIndex;
  if (const auto call = _nextFrameCallback) (*call)(this, frameIndex);
  Show(frameIndex);
  if (!_active) SetActive(true);
}

void KAnimator::SetActive(bool active) {
  _active = active;
  if (_renderer) _renderer->SetActive(active && _asset);
  if (!active) SetPlayingFlag(false);
}

bool KAnimator::IsAlive() const {
  if (_holonRenderer) {
    // A world sprite that draws is on an active object; asking it spares the step a visit to the object.
    if (const SpriteRenderer* renderer = _engineRenderer.Get(); renderer && renderer->IsDrawing())
      return true;
    const Holon* holon = _rendererHolon.Get();
    return holon && holon->IsActive() && holon->IsActiveInTree();
  }
  return _renderer && _renderer->IsActive();
}

void KAnimator::SetRenderActive(bool visible) {
  if (_renderer) _renderer->SetVisible(visible);
}

void KAnimator::SetMaterial(Material* material) {
  if (_renderer) _renderer->SetMaterial(material);
}

SpriteRenderer* KAnimator::GetWorldRenderer() const { return _engineRenderer.Get(); }

Transform* KAnimator::GetRendererTransform() const { return _renderer ? _renderer->GetTransform() : nullptr; }

void KAnimator::SetParent(Transform* parent) {
  Transform* transform = GetRendererTransform();
  if (!transform) return;
  transform->SetParent(parent, false);
  if (parent) transform->GetHolon()->SetLayer(parent->GetHolon()->GetLayer());
}

void KAnimator::SetPosition(Vector2 position) {
  if (Transform* transform = GetRendererTransform())
    transform->SetLocalPosition({position.x, -position.y, 0});
}

int KAnimator::GetDepth() const { return _renderer ? _renderer->GetSortingOrder() : 0; }

void KAnimator::SetDepth(int depth) {
  if (_renderer) _renderer->SetSortingOrder(depth);
}

std::string KAnimator::GetSortingLayerName() const {
  return _renderer ? _renderer->GetSortingLayerName() : std::string();
}

void KAnimator::SetSortingLayerName(std::string_view name) {
  if (_renderer) _renderer->SetSortingLayerName(name);
}

void KAnimator::SetAlpha(float alpha) {
  if (_renderer) _renderer->SetFloat("_Alpha", alpha);
}

void KAnimator::SetSkew(float skew) {
  if (_renderer) _renderer->SetFloat("_Skew", skew);
}

void KAnimator::SetReverse(bool reverse) {
  _reverse = reverse;
  if (Transform* transform = GetRendererTransform()) transform->SetLocalScale({reverse ? -1.0f : 1.0f, 1, 1});
}

void KAnimator::Rotate(float degrees) {
  if (Transform* transform = GetRendererTransform()) transform->SetLocalEulerAngles({0, 0, degrees});
}

Rect KAnimator::GetRect() const {
  const Sprite* sprite = _renderer ? _renderer->GetSprite() : nullptr;
  if (!sprite) return {};
  const Vector2 pivot = sprite->GetPivot();
  return {-pivot.x, -pivot.y, sprite->GetRect().width, sprite->GetRect().height};
}

bool KAnimator::Intersect(Vector3 worldPosition) const {
  Vector2 local(worldPosition.x, worldPosition.y);
  if (const Transform* transform = GetRendererTransform()) {
    const std::optional<Vector2> inside = ToLocal2D(transform->GetLocalToWorld(), local);
    if (!inside) return false;
    local = *inside;
  }
  const Rect rect = GetRect();
  return local.x >= rect.x && local.y >= rect.y && local.x < rect.x + rect.width &&
         local.y < rect.y + rect.height;
}

void KAnimator::ClearCurrentFrame() {
  if (_renderer && _renderer->GetSprite()) _renderer->SetSprite(nullptr);
}

void KAnimator::ApplyColorFilter(const ToolColorFilter* colorFilter) {
  if (_renderer) _renderer->ApplyColorFilter(colorFilter);
}

void KAnimator::Reset() {
  SetActive(false);
  _asset = nullptr;
  _loadCompleteCallBack.clear();
  _sprite = nullptr;
  ClearCurrentFrame();
}

void KAnimator::Dispose() {
  Reset();
  _holonRenderer = nullptr;
  _worldSprite = nullptr;
  _rendererHolon = nullptr;
  _engineRenderer = nullptr;
  if (const std::shared_ptr<IKSpriteRenderer> renderer = std::exchange(_renderer, nullptr))
    renderer->Dispose();
}

}  // namespace lantern
