/*
 * Checks JSON against the described types of a kind and writes it into an instance through the
 * kind's setters. Fill checks the keys, then writes in two passes; Read chooses by a type's shape
 * how to convert each value, and records lead back to Fill. References are looked up by name among
 * template elements, shaders, this bundle and other loaded ones, which can make further assets on
 * the way. A throw leaves _element and _propertyPath as they stood, so Locate must be asked before
 * the reader moves on.
 */
#include "engine/bundle/json_reader.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/base/number_text.h"
#include "engine/base/text_util.h"
#include "engine/bundle/asset_bundle.h"
#include "engine/reflect/collections.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/scene/holon.h"

namespace lantern {
namespace {

using Json = JsonReader::Json;

// Limits the length of _propertyPath, which begins with the kind's name: 31 nested properties
// pass, and the 32nd throws.
constexpr size_t kMaxRecordNesting = 32;

// Says where JSON null may stand for an empty Value. Other shapes, such as numbers and flags, need
// an optional type for that.
bool MayBeNull(const Type& type) {
  switch (type.shape) {
    case Shape::Text:
    case Shape::Object:
    case Shape::Instance:
    case Shape::List:
    case Shape::Map:
    case Shape::Any: return true;
    default: return type.optional;
  }
}

// A colour may leave out its alpha, and a 3-vector its z.
Value ReadVector(const Json& json, Shape shape, const Value& current) {
  const size_t count = FloatCount(shape);
  // A colour fits with 3 or 4 numbers and a 3-vector with 2 or 3; other shapes need their full
  // count.
  const size_t least = shape == Shape::Color || shape == Shape::Vector3 ? count - 1 : count;
  const bool fits = json.is_array() && json.size() >= least && json.size() <= count &&
                    std::ranges::all_of(json, &Json::is_number);
  if (!fits) throw Error("expected an array of {} numbers", count);

  // Starting from the current value keeps a missing z: [8, 9] over (1, 2, 3) gives (8, 9, 3). A
  // missing alpha becomes 1, whatever it was before.
  Value::Floats floats = current.GetShape() == shape ? current.GetFloats() : Value::Floats();
  if (shape == Shape::Color) floats[3] = 1;
  for (size_t i = 0; i < json.size(); ++i) floats[i] = json[i].get<float>();
  return Value::Vector(shape, floats);
}

// For Shape::Any this is the sole check, so an array or an object is refused here.
Value ReadScalar(const Json& json) {
  if (json.is_boolean()) return Value::Bool(json.get<bool>());
  if (json.is_number()) return Value::Number(json.get<double>());
  JsonReader::Expect(json.is_string(), "a flag, a number or a text", json);
  return Value::Text(json.get<std::string>());
}

// JSON keys are always text, so a numeric key type has to parse them: "7" becomes the number 7,
// but stays text for Text and Any.
Value ReadKey(const std::string& key, const Type& type) {
  if (type.shape == Shape::Text || type.shape == Shape::Any) return Value::Text(key);
  const std::optional<double> number = ParseDouble(key);
  const bool numeric =
      type.shape == Shape::Integer || type.shape == Shape::Enum || type.shape == Shape::Number;
  if (!numeric || !number) throw Error("\"{}\" is no key of this map", key);
  return Value::Number(*number);
}

// The object itself, or its component of that kind.
Object* PartOf(Holon& holon, const Kind& kind) {
  // Asks whether a Holon is a `kind`, not the reverse, so a request for Object gets the holon and
  // not one of its components.
  if (KindOf<Holon>().IsA(kind)) return &holon;
  return holon.GetComponent(kind);
}

// Another template stands for its root, and a texture for a sprite of all of it.
Ref<Object> FindAsset(AssetBundle& bundle, std::string_view name, const Kind& kind) {
  if (kind.IsA(KindOf<Component>())) {
    Holon* root = bundle.Load<Holon>(name);
    return root ? PartOf(*root, kind) : nullptr;
  }
  if (Object* asset = bundle.LoadAsset(name, kind)) return asset;
  // Only a request for exactly Sprite falls back to a texture. Each such call makes a new sprite,
  // so the caller must hold the returned Ref.
  Texture* texture = &kind == &KindOf<Sprite>() ? bundle.Load<Texture>(name) : nullptr;
  if (!texture) return nullptr;
  const Ref<Sprite> sprite = Sprite::Create(*texture, Rect::FromCorners({}, texture->GetSize()));
  sprite->SetName(texture->GetName());
  return sprite;
}

}  // namespace

void JsonReader::Expect(bool fits, std::string_view expected, const Json& found) {
  if (!fits) throw Error("expected {}, found {}", expected, found.type_name());
}

// Clears the property path too, or a later message would name a property of the previous element.
void JsonReader::SetElement(std::string_view path) {
  _element = path;
  _propertyPath.clear();
}

// With the path Label, style, size, the text reads "ui/menu.json, element "Title", property
// Label.style.size: ...".
std::string JsonReader::Locate(std::string_view message) const {
  std::string text = fmt::format("{}/{}", _bundle.GetName(), _fileName);
  if (!_element.empty()) text += fmt::format(", element \"{}\"", _element);
  for (size_t i = 0; i < _propertyPath.size(); ++i) {
    text += i == 0 ? ", property " : ".";
    text += _propertyPath[i];
  }
  return fmt::format("{}: {}", text, message);
}

// The kind is named only at the outermost level. The path stores views, so the names must outlive
// their stay in it.
void JsonReader::Enter(const Kind& kind, std::string_view property) {
  if (_propertyPath.empty()) _propertyPath.push_back(kind.name);
  _propertyPath.push_back(property);
  if (_propertyPath.size() > kMaxRecordNesting) throw Error("the records are nested too deeply");
}

void JsonReader::Fill(const Value& instance, const Kind& kind, const Json& object, Keys ownKeys) {
  // Comes before the first write, so an unknown key leaves the instance untouched.
  CheckKeys(kind, object, ownKeys);
  Write(instance, kind, object, Properties::Stored);
  Write(instance, kind, object, Properties::Derived);
}

void JsonReader::CheckKeys(const Kind& kind, const Json& object, Keys ownKeys) {
  Expect(object.is_object(), "an object", object);
  for (auto member = object.begin(); member != object.end(); ++member) {
    if (std::ranges::find(ownKeys, member.key()) != ownKeys.end()) continue;
    const Property* property = kind.FindProperty(member.key());
    if (property && property->setter && !property->isStatic) continue;
    // A static property counts as unknown here, even if it has a setter.
    const std::string_view fault = property && !property->isStatic ? "read-only" : "unknown";
    throw Error("{} property \"{}\" of {}", fault, member.key(), kind.name);
  }
}

void JsonReader::Write(const Value& instance, const Kind& kind, const Json& object, Properties which) {
  const size_t depth = _propertyPath.size();
  // The kind's own order decides, so the order of keys in the JSON has no effect.
  for (const Property* property : kind.AllProperties()) {
    if (property->stored != (which == Properties::Stored) || !property->setter || property->isStatic)
      continue;
    const auto json = object.find(property->name);
    if (json == object.end()) continue;

    Enter(kind, property->name);
    const Type& type = property->GetType();
    const bool mayBePartial = type.shape == Shape::Vector3 || type.shape == Shape::Instance;
    // Set gets the whole value, so the getter is called first where the JSON may give just a part.
    property->Set(instance, Read(*json, type, mayBePartial ? property->Get(instance) : Value()));
    // Reached only on success; after a throw the path still points at the fault. At the outermost
    // level it also removes the kind's name.
    _propertyPath.resize(depth);
  }
}

Value JsonReader::Read(const Json& json, const Type& type, const Value& current) {
  // A null that the type does not allow falls through, and the checks below refuse it.
  if (json.is_null() && MayBeNull(type)) return {};
  if (FloatCount(type.shape) > 0) return ReadVector(json, type.shape, current);
  switch (type.shape) {
    case Shape::Bool: Expect(json.is_boolean(), "true or false", json); return ReadScalar(json);
    case Shape::Number:
    case Shape::Integer:
    case Shape::Enum: Expect(json.is_number(), "a number", json); return ReadScalar(json);
    case Shape::Text: Expect(json.is_string(), "a text", json); return ReadScalar(json);
    case Shape::Any: return ReadScalar(json);
    case Shape::Object:
      Expect(json.is_string(), "a reference", json);
      return ReadReference(json.get_ref<const std::string&>(), *type.kind);
    case Shape::Instance: return ReadRecord(json, *type.kind, current);
    case Shape::List: return ReadList(json, *type.element);
    case Shape::Map: return ReadMap(json, type);
    default: throw Error("only a script can set this");
  }
}

Value JsonReader::ReadRecord(const Json& json, const Kind& kind, const Value& current) {
  if (!kind.create || !kind.copy) throw Error("only a script can set this");
  // Properties that the JSON omits keep their current values if the record is of exactly this
  // kind, and otherwise those of a new one. Filling a copy means that a throw halfway does not
  // reach the property.
  const Value record = current.GetInstanceKind() == &kind ? kind.copy(current) : kind.create();
  Fill(record, kind, json);
  return record;
}

Value JsonReader::ReadList(const Json& json, const Type& elementType) {
  Expect(json.is_array(), "an array", json);
  std::vector<Value> elements;
  elements.reserve(json.size());
  // No current value is passed, so a partial record in a list is completed from a new one, not
  // from the old list.
  for (const Json& element : json) elements.push_back(Read(element, elementType));
  return MakeList(elementType, std::move(elements));
}

Value JsonReader::ReadMap(const Json& json, const Type& type) {
  Expect(json.is_object(), "an object", json);
  std::vector<std::pair<Value, Value>> entries;
  // The library keeps members sorted by key text, so "10" comes before "9".
  for (auto member = json.begin(); member != json.end(); ++member) {
    entries.emplace_back(ReadKey(member.key(), *type.key), Read(member.value(), *type.element));
  }
  return MakeMap(type, std::move(entries));
}

Value JsonReader::ReadReference(const std::string& reference, const Kind& kind) {
  const bool mayBeElement = _root && !kind.IsA(KindOf<Asset>());
  // An element hides an asset of the same name. This also precedes the test for an empty
  // reference, so Find decides first what an empty path means.
  if (Transform* element = mayBeElement ? _root->GetTransform()->Find(reference) : nullptr) {
    Object* part = PartOf(*element->GetHolon(), kind);
    if (!part) throw Error("the element \"{}\" has no {}", reference, kind.name);
    return Value::Of(part);
  }
  if (reference.empty()) return {};
  if (Shader* shader = &kind == &KindOf<Shader>() ? Shader::Find(reference) : nullptr)
    return Value::Of(shader);

  std::string_view name = reference;
  // Only the first colon splits: "UI:Icons/Star" gives the bundle "ui" and the name "Icons/Star".
  // The bundle's own name leads on to the local search.
  if (const size_t colon = name.find(':'); colon != std::string_view::npos) {
    const std::string bundleName = ToLower(name.substr(0, colon));
    name.remove_prefix(colon + 1);
    if (bundleName != _bundle.GetName()) return ReadForeignAsset(bundleName, name, kind);
  }
  const Ref<Object> asset = FindAsset(_bundle, name, kind);
  if (!asset) throw Error("there is no {} \"{}\"", mayBeElement ? "element" : kind.name, reference);
  return Value::Holding(asset.Get());
}

// A dependency that did not arrive costs a picture, not the whole template.
Value JsonReader::ReadForeignAsset(const std::string& bundleName, std::string_view name, const Kind& kind) {
  // Noted before the search, so that a bundle which is not loaded is reported as referenced too.
  _bundle.ReportReference(bundleName);
  AssetBundle* bundle = AssetBundle::Find(bundleName);
  const Ref<Object> asset = bundle ? FindAsset(*bundle, name, kind) : nullptr;
  if (!asset) {
    const std::string_view reason = bundle ? "" : ": that bundle is not loaded";
    _bundle.ReportMissingAsset(
        Locate(fmt::format("there is no {} \"{}:{}\"{}", kind.name, bundleName, name, reason)));
  }
  // A miss passes null on instead of throwing, so Fill continues with the next property.
  return Value::Holding(asset.Get());
}

}  // namespace lantern
