// What a frame animator draws through: a sprite in the world or an image in the UI.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace lantern {

class Material;
class Sprite;
class Texture;
class ToolColorFilter;
class Transform;

// Hold it in a shared_ptr; the last holder's release destroys the object. Once the object is gone, every call
// does nothing and reads give empty values.
class IKSpriteRenderer : public std::enable_shared_from_this<IKSpriteRenderer> {
 public:
  virtual ~IKSpriteRenderer() = default;

  virtual void SetSprite(Sprite* sprite) = 0;
  virtual Sprite* GetSprite() const = 0;
  // Activates the object.
  virtual void SetActive(bool active) = 0;
  // The object exists and is active in the scene.
  virtual bool IsActive() const = 0;
  // Draws or not, whatever the activity.
  virtual void SetVisible(bool visible) = 0;
  virtual void SetMaterial(Material* material) = 0;
  virtual Transform* GetTransform() const = 0;
  virtual void SetSortingOrder(int order) = 0;
  virtual int GetSortingOrder() const = 0;
  virtual void SetSortingLayerName(std::string_view name) = 0;
  virtual std::string GetSortingLayerName() const = 0;
  virtual void SetFloat(std::string_view name, float value) = 0;
  virtual void SetTexture(Texture* texture, Texture* alphaTexture) = 0;
  // Null means no filter.
  virtual void ApplyColorFilter(const ToolColorFilter* colorFilter) = 0;
  // Destroys the object.
  virtual void Dispose() = 0;
};

}  // namespace lantern
