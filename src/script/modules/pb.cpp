/*
 * Lets scripts load compiled protocol buffer descriptors, then turn tables into message bytes and
 * bytes back into tables. The three Lua functions share one Schema through an upvalue, a userdata
 * whose finalizer frees it. A type must be loaded before encode or decode can name it. Both build
 * a dynamic message from the Schema and leave the copying of fields to ReadProtoMessage and
 * PushProtoMessage. Required fields are checked in both directions.
 */
#include "script/modules/pb.h"

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>

#include "script/lua_stack.h"
#include "script/modules/arguments.h"

namespace lantern {
namespace {

namespace proto = google::protobuf;

constexpr int kMaxImportDepth = 200;

class FirstError final : public proto::DescriptorPool::ErrorCollector {
 public:
  void AddError(const std::string&, const std::string& element, const proto::Message*, ErrorLocation,
                const std::string& message) override {
    if (text.empty()) text = element + ": " + message;
  }

  std::string text;
};

// The message types that one Lua state has loaded.
class Schema {
 public:
  // The files may come in any order. Loading one again changes nothing.
  void Load(const proto::FileDescriptorSet& set) {
    PendingFiles pending;
    for (const proto::FileDescriptorProto& file : set.file()) pending.emplace(file.name(), &file);
    for (const proto::FileDescriptorProto& file : set.file()) Build(file.name(), pending, 0);
  }

  std::unique_ptr<proto::Message> NewMessage(std::string_view typeName) {
    if (typeName.starts_with('.')) typeName.remove_prefix(1);
    const proto::Descriptor* type = _pool.FindMessageTypeByName(std::string(typeName));
    if (!type) throw Error("pb: type '{}' does not exist", typeName);
    return std::unique_ptr<proto::Message>(_factory.GetPrototype(type)->New());
  }

 private:
  using PendingFiles = std::unordered_map<std::string_view, const proto::FileDescriptorProto*>;

  void Build(const std::string& name, PendingFiles& pending, int depth) {
    // The entry is taken out before its imports are visited, so each file is built once and a
    // circle of imports ends here. If a.proto imports b.proto, building a builds b first, and the
    // later turn of b finds nothing. A name outside the set is passed over too, and the pool then
    // decides whether it knows that import.
    const auto entry = pending.extract(name);
    if (!entry) return;
    if (depth > kMaxImportDepth) throw Error("pb.load: the imports of {} are nested too deeply", name);
    for (const std::string& import : entry.mapped()->dependency()) Build(import, pending, depth + 1);
    FirstError error;
    if (!_pool.BuildFileCollectingErrors(*entry.mapped(), &error))
      throw Error("pb.load: {}: {}", name, error.text);
  }

  proto::DescriptorPool _pool;
  // Declared after the pool so that it is destroyed first, as its message types rest on the pool's
  // descriptors.
  proto::DynamicMessageFactory _factory{&_pool};
};

// Empty once it is collected, when the finalizers of a closing state can still call the module.
using SchemaSlot = std::unique_ptr<Schema>;

Schema& GetSchema(lua_State* L) {
  return Require(*static_cast<SchemaSlot*>(lua_touserdata(L, lua_upvalueindex(1))));
}

int CollectSchema(lua_State* L) {
  // Only the Schema goes; the slot stays a valid empty pointer for a call that comes after
  // collection.
  static_cast<SchemaSlot*>(lua_touserdata(L, 1))->reset();
  return 0;
}

void RequireComplete(const proto::Message& message) {
  if (message.IsInitialized()) return;
  throw Error("pb: {} lacks the required fields {}", message.GetTypeName(),
              message.InitializationErrorString());
}

void Parse(proto::Message& message, std::string_view bytes) {
  const proto::LogSilencer quiet;  // the Lua error says it all
  // A partial parse leaves missing required fields to RequireComplete, which names them in the Lua
  // error.
  if (!message.ParsePartialFromArray(bytes.data(), bytes.size())) {
    throw Error("pb: the bytes are not a valid {}", message.GetTypeName());
  }
  RequireComplete(message);
}

int Load(lua_State* L) {
  proto::FileDescriptorSet set;
  Parse(set, CheckBytes(L, 1));
  GetSchema(L).Load(set);
  lua_pushboolean(L, true);
  return 1;
}

int Encode(lua_State* L) {
  const std::unique_ptr<proto::Message> message = GetSchema(L).NewMessage(CheckBytes(L, 1));
  luaL_checktype(L, 2, LUA_TTABLE);
  ReadProtoMessage(L, 2, *message);
  RequireComplete(*message);
  std::string bytes;
  if (!message->SerializePartialToString(&bytes))
    throw Error("pb: the {} is too large", message->GetTypeName());
  lua_pushlstring(L, bytes.data(), bytes.size());
  return 1;
}

int Decode(lua_State* L) {
  const std::unique_ptr<proto::Message> message = GetSchema(L).NewMessage(CheckBytes(L, 1));
  Parse(*message, CheckBytes(L, 2));
  PushProtoMessage(L, *message);
  return 1;
}

}  // namespace

int OpenPb(lua_State* L) {
  constexpr luaL_Reg kFunctions[] = {{"load", &lua::Protected<&Load>},
                                     {"encode", &lua::Protected<&Encode>},
                                     {"decode", &lua::Protected<&Decode>},
                                     {}};
  lua_newtable(L);

  // The slot starts empty and gets its finalizer before the Schema is made, so a Lua error while
  // the metatable is built leaves no Schema without an owner.
  auto* slot = new (lua_newuserdata(L, sizeof(SchemaSlot))) SchemaSlot();
  lua_newtable(L);
  lua_pushcfunction(L, &CollectSchema);
  lua_setfield(L, -2, "__gc");
  lua_pushboolean(L, false);
  lua_setfield(L, -2, "__metatable");
  lua_setmetatable(L, -2);
  *slot = std::make_unique<Schema>();

  // Takes the userdata off the stack as the functions' shared upvalue, leaving the module's table
  // on top.
  luaL_setfuncs(L, kFunctions, 1);
  return 1;
}

}  // namespace lantern
