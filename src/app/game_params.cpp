/*
 * Keeps script values by key in a static map, copying borrowed text on the way in and checking on
 * the way out whether a value's Lua state has closed.
 */
#include "app/game_params.h"

#include "engine/reflect/script_value.h"

namespace lantern {

void GameParams::Set(std::string key, const Value& value) {
  // A script's text is only borrowed for the call.
  const bool isText = value.GetShape() == Shape::Text;
  _values.insert_or_assign(std::move(key), isText ? Value::Text(std::string(value.GetText())) : value);
}

Value GameParams::Get(std::string_view key) {
  const auto found = _values.find(key);
  if (found == _values.end()) throw Error("there is no game parameter '{}'", key);
  const std::shared_ptr<ScriptValue> script = found->second.GetScript();
  // Values without a script part are returned as they are. An expired entry reads as an empty
  // value but stays in the map, so Has still reports it.
  return script && script->IsExpired() ? Value() : found->second;
}

}  // namespace lantern
