// The registrar of the bridge classes, through which scripts reach one component of a view's element:
//
//   const auto& kSliderBridge = Bridge<Slider>("Slider")   // the script class ViewScriptSliderHelper
//       .Blocks(kComponent, kSelectable)
//       .Property("Value")                                 // GetSliderValue_ByName, SetSliderValue_ByPath,
//       ... .Operation("SetDirection");                        // Slider_SetDirection_ByOrgin, ...
//
// A word names a property (with either first letter) or a method of the kind's description. The rest follows
// from the types: the three addressing forms, the result of a miss, and the families of vectors and colours
// (`_X`, `_XY`,
// `_RGBA`, `_HexString`). An operation takes its vectors and colours as float arrays.
#pragma once

#include "engine/reflect/describe.h"

namespace lantern {

// Only notes what is declared. The kinds may not be described yet, so the script class is made when Lua first
// starts, and its functions when a state first reaches into it.
class BridgeClass {
 public:
  using Block = void (*)(BridgeClass&);

  static BridgeClass& Declare(const Kind& kind, std::string_view word);

  BridgeClass& Blocks(std::same_as<Block> auto... blocks) {
    (blocks(*this), ...);
    return *this;
  }

  // With a setter when the property has one.
  BridgeClass& Property(std::string_view word) { return Note({Role::Property, word}); }
  BridgeClass& Getter(std::string_view word) { return Note({Role::Getter, word}); }
  // Every argument list of the method, in order.
  BridgeClass& Operation(std::string_view word) { return Note({Role::Operation, word}); }

  // For members that the description lacks: functions or lambdas that take the component first.
  BridgeClass& Property(std::string_view word, auto get, auto set) {
    return Note({Role::Property, word, MakeFunction<void>(word, get), MakeFunction<void>(word, set)});
  }
  BridgeClass& Getter(std::string_view word, auto get) {
    return Note({Role::Getter, word, MakeFunction<void>(word, get)});
  }
  // Repeat the word for each further argument list.
  BridgeClass& Operation(std::string_view word, auto operation, std::vector<Value> defaults = {}) {
    Function function = MakeFunction<void>(word, operation);
    function.defaults = std::move(defaults);
    return Note({Role::Operation, word, std::move(function)});
  }

  // A member that needs no element, under its whole name.
  BridgeClass& Static(std::string_view name, auto function) {
    return Note({Role::Static, name, MakeFunction<void>(name, function)});
  }

 private:
  enum class Role { Property, Getter, Operation, Static };
  struct Declaration {
    Role role;
    std::string_view word;
    Function function;
    Function setter;
  };

  BridgeClass(const Kind& kind, std::string_view word) : _kind(kind), _word(word) {}
  BridgeClass& Note(Declaration declaration);
  // Makes the script class and leaves its functions for when a state first needs them.
  void Defer();
  void Build() const;
  const lantern::Property& FindProperty(std::string_view word) const;

  const Kind& _kind;
  std::string_view _word;
  std::vector<Declaration> _declarations;
  Kind* _scriptClass = nullptr;
};

template <class T>
BridgeClass& Bridge(std::string_view word) {
  return BridgeClass::Declare(KindOf<T>(), word);
}

// The blocks that many classes share.
extern const BridgeClass::Block kObject;            // Transform, Holon, Tag, Name, HideFlags
extern const BridgeClass::Block kBehaviour;         // Enabled, IsActiveAndEnabled
extern const BridgeClass::Block kComponent;         // both of those, IsActive and IsDestroyed
extern const BridgeClass::Block kLayoutInput;       // the six sizes, the priority and the two calculations
extern const BridgeClass::Block kLayoutController;  // SetLayoutHorizontal, SetLayoutVertical

}  // namespace lantern
