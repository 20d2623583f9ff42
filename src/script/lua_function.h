// References to Lua functions and tables that the host may keep for as long as it likes.
#pragma once

#include "engine/reflect/codec.h"

namespace lantern {

// Once its state has closed, releasing one does nothing and calling it throws "LuaFunction has been
// disposed". Two references to the same Lua function are equal. Prefer a Callback where the arguments are
// always the same.
class LuaFunction {
 public:
  LuaFunction() = default;
  LuaFunction(std::nullptr_t) {}
  explicit LuaFunction(std::shared_ptr<ScriptValue> function) : _function(std::move(function)) {}

  explicit operator bool() const { return _function != nullptr; }
  bool IsExpired() const { return _function && _function->IsExpired(); }
  bool operator==(const LuaFunction& other) const {
    return Value::Of(_function) == Value::Of(other._function);
  }

  // A protected call. Throws LuaError with the script's message and traceback.
  template <class Result = void, class... Args>
  Result Call(Args&&... args) const {
    const std::array<Value, sizeof...(Args)> arguments{Pack(std::forward<Args>(args))...};
    const auto keep = _function;  // the call may drop this very reference
    return Unpack<Result>(Require(keep).Call(arguments, TypeOf<Result>()));
  }

 private:
  friend struct Codec<LuaFunction>;
  std::shared_ptr<ScriptValue> _function;
};

class LuaTable {
 public:
  LuaTable() = default;
  LuaTable(std::nullptr_t) {}
  explicit LuaTable(std::shared_ptr<ScriptValue> table) : _table(std::move(table)) {}

  explicit operator bool() const { return _table != nullptr; }
  bool IsExpired() const { return _table && _table->IsExpired(); }

  // Ordinary indexing, so metamethods apply. Throws when they do, or when the value is no T.
  template <class T, class Key>
  T Get(Key&& key) const {
    return Unpack<T>(Get(Pack(std::forward<Key>(key)), TypeOf<T>()));
  }
  // Null when the value is no function.
  LuaFunction FindFunction(std::string_view name) const;

 private:
  friend struct Codec<LuaTable>;
  Value Get(const Value& key, const Type& type) const;

  std::shared_ptr<ScriptValue> _table;
};

// What a script raised, followed by its traceback.
class LuaError : public Error {
 public:
  using Error::Error;
};

template <>
struct Codec<LuaFunction> {
  static constexpr Type kType{Shape::Function};
  static Value Pack(const LuaFunction& function) { return Value::Of(function._function); }
  static LuaFunction Unpack(const Value& value) { return LuaFunction(value.GetScript()); }
};

template <>
struct Codec<LuaTable> {
  static constexpr Type kType{Shape::Table};
  static Value Pack(const LuaTable& table) { return Value::Of(table._table); }
  static LuaTable Unpack(const Value& value) { return LuaTable(value.GetScript()); }
};

}  // namespace lantern
