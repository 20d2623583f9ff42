// The base of textures, sprites, materials, fonts, clips and data assets.
#pragma once

#include "engine/base/object.h"

namespace lantern {

// Lives while a Ref holds it, or until it is destroyed outright, as when its bundle unloads.
class Asset : public Object {
 public:
  const std::string& GetName() const override { return _name; }
  void SetName(std::string name) override { _name = std::move(name); }

 protected:
  void Dismantle() override { Retire(); }
  void OnLastRefDropped() override { DestroyNow(this); }

 private:
  std::string _name;
};

template <class T, class... Args>
Ref<T> MakeAsset(Args&&... args) {
  return Object::New<T>(std::forward<Args>(args)...);
}

}  // namespace lantern
