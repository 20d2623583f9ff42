// The base of what draws in the world: sprites, quads and particles.
#pragma once

#include <utility>

#include "engine/base/prefetch.h"
#include "engine/render/batcher.h"
#include "engine/render/drawable.h"
#include "engine/scene/holon.h"

namespace lantern {

// Draws while it is active and enabled.
class Renderer : public Component, public Drawable {
 public:
  // Shared with whoever else has it. Null draws plainly.
  Material* GetMaterial() const { return _material.Get(); }
  void SetMaterial(Material* material) {
    _material = material;
    QuadChanged();
  }
  // This renderer's own values, laid over the material's. Clones do not take them along. Change them through
  // the reference before the next frame is drawn, and ask for it again for a later change.
  ShaderValues& Values() {
    ValuesChanged();
    return _values;
  }
  const ShaderValues& Values() const { return _values; }

  int GetSortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) {
    if (std::exchange(_sortingOrder, order) != order) PlaceChanged(GetDrawPlace());
  }
  // Asks for what SetSortingOrder reads of the renderer itself, ahead of a pass that sets many; its record
  // is found from that, with PrefetchRecord, a step later.
  void PrefetchOrderChange() const {
    // Read, since that part is what finds the record.
    ReadAhead(static_cast<const Drawable*>(this));
    PrefetchObject(static_cast<const Drawable*>(this));
    PrefetchRange(&_sortingLayerId, &_sortingOrder + 1);
  }
  // An unknown name gives "Default".
  const std::string& GetSortingLayerName() const;
  void SetSortingLayerName(std::string_view name);

  void OnEnable() override { StartDrawing(*this); }
  void OnDisable() override { StopDrawing(); }

 protected:
  Renderer() : Drawable(true) { SetValues(&_values); }

  // Tells an asset that has gone, which draws as nothing, from one that was never given.
  template <class T>
  static bool WasUnloaded(const Ref<T>& asset) {
    return !asset && asset.GetId() != ObjectId();
  }

  DrawState GetDrawState() const { return {.material = GetMaterial(), .values = &_values}; }

 private:
  DrawPlace GetDrawPlace() const final {
    return {.sortingLayerId = _sortingLayerId, .sortingOrder = _sortingOrder};
  }

  int _sortingLayerId = 0;
  int _sortingOrder = 0;
  Ref<Material> _material;
  ShaderValues _values;
};

// A square of one unit around the object's origin, showing the whole "_MainTex". Once that texture is
// unloaded it shows nothing.
class QuadRenderer final : public Renderer {
 private:
  void Draw(Batcher& batcher) override;
};

}  // namespace lantern
