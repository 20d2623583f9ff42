/*
 * Describes ByteBuffer for scripts during static initialisation, through the initialiser of a
 * namespace-scope reference; its `__len` gives the number of bytes.
 */
#include "engine/reflect/describe.h"
#include "script/byte_buffer.h"

namespace lantern {
namespace {

const Kind& kByteBufferClass =
    Describe<ByteBuffer>("ByteBuffer")
        .Exported()
        .Constructor<std::string_view>(Defaults(""))
        .Method("Get", &ByteBuffer::Get)
        .Method("Set", &ByteBuffer::Set)
        .Method("__len", [](const ByteBuffer& buffer) { return buffer.Get().size(); });

}  // namespace
}  // namespace lantern
