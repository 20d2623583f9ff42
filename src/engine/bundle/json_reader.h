// Turns the JSON of one bundle entry into values and properties, as the descriptions of their kinds direct.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/reflect/kind.h"

namespace lantern {

class AssetBundle;
class Holon;

// Everything here throws Error for JSON that does not fit. The reader then stays where it was, for Locate.
class JsonReader {
 public:
  using Json = nlohmann::json;
  using Keys = std::initializer_list<std::string_view>;
  enum class Properties { Stored, Derived };

  JsonReader(AssetBundle& bundle, std::string_view fileName) : _bundle(bundle), _fileName(fileName) {}

  // Lets references name the elements of this template.
  void SetRoot(Holon* root) { _root = root; }
  void SetElement(std::string_view path);
  // The message, preceded by the bundle, the entry, the element and the property.
  std::string Locate(std::string_view message) const;

  // Writes the stored properties that `object` gives, then the derived ones. Each of its keys must be a
  // writable property or one of `ownKeys`.
  void Fill(const Value& instance, const Kind& kind, const Json& object, Keys ownKeys = {});
  // The steps of Fill, for a caller that has work to do between them.
  void CheckKeys(const Kind& kind, const Json& object, Keys ownKeys);
  void Write(const Value& instance, const Kind& kind, const Json& object, Properties which);

  // Throws unless `fits`.
  static void Expect(bool fits, std::string_view expected, const Json& found);

 private:
  void Enter(const Kind& kind, std::string_view property);

  // `current` supplies what a short vector or a partial record leaves out.
  Value Read(const Json& json, const Type& type, const Value& current = {});
  Value ReadRecord(const Json& json, const Kind& kind, const Value& current);
  Value ReadList(const Json& json, const Type& elementType);
  Value ReadMap(const Json& json, const Type& type);
  Value ReadReference(const std::string& reference, const Kind& kind);
  Value ReadForeignAsset(const std::string& bundleName, std::string_view name, const Kind& kind);

  AssetBundle& _bundle;
  std::string_view _fileName;
  Holon* _root = nullptr;
  std::string _element;
  std::vector<std::string_view> _propertyPath;  // the kind, its property, and those of nested records
};

}  // namespace lantern
