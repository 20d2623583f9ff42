/*
 * Builds a tree of objects from nested JSON in several passes. AddElement walks the JSON by
 * recursion, creates each object with its components and records it as an Element; the later
 * passes go over those records and write the properties, transforms first, then stored and finally
 * derived values of the other components. The records point into the caller's JSON, which must
 * stay unchanged until Build returns. Before working on an element, each pass names it to the
 * reader.
 */
#include "engine/bundle/template_builder.h"

#include <algorithm>
#include <deque>

#include <nlohmann/json.hpp>

#include "engine/scene/rect_transform.h"

namespace lantern {
namespace {

using Json = JsonReader::Json;
using Properties = JsonReader::Properties;

// Much of the engine walks a hierarchy by recursion.
constexpr int kMaxDepth = 256;
constexpr size_t kMaxComponents = 256;

struct ListedComponent {
  const Kind* kind;
  const Json* json;
  bool added = false;
  Component* component = nullptr;  // stays null for a transform, which adding another component may replace
};

// The path joins the names from the root down with '/', such as "Menu/Panel/Label".
struct Element {
  std::string path;
  Holon* holon;
  std::vector<ListedComponent> components;
};

// A missing key and a null both count as an empty array. That array is static, so the returned
// reference stays valid.
const Json& ArrayAt(const Json& object, std::string_view key) {
  static const Json kNone = Json::array();
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return kNone;
  if (!found->is_array()) throw Error("\"{}\" must be an array", key);
  return *found;
}

// Stricter than ArrayAt: only a missing key gives the fallback, while a null throws because it is
// no text.
std::string TextAt(const Json& object, std::string_view key, std::string_view fallback) {
  JsonReader::Expect(object.is_object(), "an object", object);
  const auto found = object.find(key);
  if (found == object.end()) return std::string(fallback);
  if (!found->is_string()) throw Error("\"{}\" must be a text", key);
  return found->get<std::string>();
}

bool IsTransform(const Kind& kind) { return kind.IsA(KindOf<Transform>()); }

// Whether adding `kind` would bring in something that `candidate` can stand for.
bool Needs(const Kind& kind, const Kind& candidate) {
  // Requirements are gathered from the kind and all its bases, and followed through what they
  // require in turn. If A requires B and B requires C, Needs(A, C) finds B, which C cannot stand
  // for, and then succeeds in Needs(B, C).
  for (const Kind* level = &kind; level; level = level->base) {
    for (const Kind* requirement : level->requirements) {
      if (candidate.IsA(*requirement) || Needs(*requirement, candidate)) return true;
    }
  }
  return false;
}

// What a component requires comes first, wherever the template lists it, so that it is not added twice.
void AddComponent(Element& element, ListedComponent& listed) {
  // Marking it before the recursion ends cycles and keeps each listed component from being added
  // twice. For the list A, B where A requires B, the call for A adds B and then A, and the later
  // call for B returns here.
  if (std::exchange(listed.added, true)) return;
  for (ListedComponent& other : element.components) {
    if (Needs(*listed.kind, *other.kind)) AddComponent(element, other);
  }
  if (!IsTransform(*listed.kind)) {
    listed.component = element.holon->AddComponent(*listed.kind);
  } else if (!element.holon->GetComponent(*listed.kind)) {
    // Reached only when the object has no transform of this kind yet. The result is not kept;
    // PlaceElement asks the object for its transform later.
    element.holon->AddComponent(*listed.kind);
  }
}

class TemplateBuilder {
 public:
  explicit TemplateBuilder(JsonReader& reader) : _reader(reader) {}

  // Every object and component exists before the first property is written, so references may point forward.
  Ref<Holon> Build(const std::string& assetName, const Json& json) {
    // TextAt also refuses JSON that is not an object, before anything has been created.
    const Ref<Holon> root = Holon::CreateTemplate(TextAt(json, "name", assetName));
    _reader.SetRoot(root.Get());
    AddElement(*root, root->GetName(), json, 1);
    for (const Element& element : _elements) PlaceElement(element);
    // All elements get their stored values before any gets its derived ones, so this cannot be
    // merged with the next loop.
    for (const Element& element : _elements) WriteComponents(element, Properties::Stored);
    for (const Element& element : _elements) WriteComponents(element, Properties::Derived);
    return root;
  }

 private:
  void AddElement(Holon& holon, std::string path, const Json& json, int depth) {
    // The root is level 1, so 256 levels pass and the 257th throws.
    if (depth > kMaxDepth) {
      _reader.SetElement(holon.GetName());
      throw Error("the template is more than {} levels deep", kMaxDepth);
    }
    // A deque keeps this reference valid while the recursion below appends the children; a vector
    // could move its elements and leave it dangling.
    Element& element = _elements.emplace_back(Element{std::move(path), &holon});
    _reader.SetElement(element.path);
    if (const std::string kind = TextAt(json, "kind", "Holon"); kind != "Holon") {
      throw Error("unknown kind of element \"{}\"", kind);
    }
    _reader.Fill(Value::Of(&holon), KindOf<Holon>(), json, {"kind", "components", "children"});

    // The list must be complete before the first component is added: AddComponent searches all of
    // it for requirements, and holds references into it that a growing vector would break.
    ListComponents(element, ArrayAt(json, "components"));
    for (ListedComponent& listed : element.components) AddComponent(element, listed);

    for (const Json& child : ArrayAt(json, "children")) {
      // Adding the previous child left the reader at that child or one of its descendants, so
      // errors about the next one's name need the parent set again.
      _reader.SetElement(element.path);
      const std::string name = TextAt(child, "name", "");
      AddElement(*Holon::Create(name, holon.GetTransform()), element.path + '/' + name, child, depth + 1);
    }
  }

  void ListComponents(Element& element, const Json& components) {
    if (components.size() > kMaxComponents) throw Error("there are more than {} components", kMaxComponents);
    for (const Json& json : components) {
      const std::string name = TextAt(json, "kind", "");
      const Kind* kind = Kind::Find(name);
      if (!kind || !kind->IsA(KindOf<Component>())) throw Error("unknown kind of component \"{}\"", name);
      _reader.CheckKeys(*kind, json, {"kind"});
      // It could take the element out of the template, or past the depth limit.
      if (IsTransform(*kind) && json.contains("parent")) throw Error("a template cannot set \"parent\"");
      element.components.push_back({kind, &json});
    }
  }

  // A child's place depends on its parent's final rectangle, so transforms are finished from the top down.
  void PlaceElement(const Element& element) {
    _reader.SetElement(element.path);
    for (const ListedComponent& listed : element.components) {
      if (!IsTransform(*listed.kind)) continue;
      // The transform is fetched only now, when all components have been added and none can
      // replace it any more.
      const Value transform = Value::Of(element.holon->GetTransform());
      _reader.Write(transform, *listed.kind, *listed.json, Properties::Stored);
      _reader.Write(transform, *listed.kind, *listed.json, Properties::Derived);
    }
  }

  void WriteComponents(const Element& element, Properties which) {
    _reader.SetElement(element.path);
    for (const ListedComponent& listed : element.components) {
      // Transforms have no component here and are skipped, since PlaceElement has already written
      // both their stored and derived values.
      if (listed.component) _reader.Write(Value::Of(listed.component), *listed.kind, *listed.json, which);
    }
  }

  JsonReader& _reader;
  std::deque<Element> _elements;  // parents first
};

}  // namespace

Ref<Holon> BuildTemplate(const std::string& assetName, const Json& json, JsonReader& reader) {
  return TemplateBuilder(reader).Build(assetName, json);
}

}  // namespace lantern
