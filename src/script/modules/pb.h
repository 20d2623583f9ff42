// The Lua module `pb`: protocol buffers to and from plain tables, by descriptors that scripts load.
#pragma once

struct lua_State;

namespace google::protobuf {
class Message;
}

namespace lantern {

// Pushes the module's table. Its types are its own, and go with the Lua state.
int OpenPb(lua_State* L);

// Fills the message from the table at a positive stack index. Throws, naming the field, for a value that does
// not fit.
void ReadProtoMessage(lua_State* L, int table, google::protobuf::Message& message);
void PushProtoMessage(lua_State* L, const google::protobuf::Message& message);

}  // namespace lantern
