// The way into the application's Java side: its objects, and calls of their methods by name and signature.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace lantern {

class JavaObject;

struct JavaBytes {
  std::string bytes;
};

// The first alternative stands for null and for no result.
using JavaValue = std::variant<std::monostate, bool, int, int64_t, double, std::string, JavaBytes,
                               std::shared_ptr<JavaObject>>;

// The types that cross, in the order of JavaValue.
enum class JavaType { Void, Boolean, Int, Long, Double, String, Bytes, Object };

// "String, boolean"
std::string JavaTypeList(std::span<const JavaValue> arguments);

class JavaObject {
 public:
  virtual ~JavaObject() = default;

  // Throws when no method has that name and those types, or when the method does.
  JavaValue Call(JavaType result, std::string_view method, std::span<const JavaValue> arguments);

  // Nothing for null.
  template <class T>
  std::optional<T> Call(std::string_view method, std::span<const JavaValue> arguments) {
    JavaValue result = Call(static_cast<JavaType>(JavaValue(T()).index()), method, arguments);
    if (T* value = std::get_if<T>(&result)) return std::move(*value);
    return std::nullopt;
  }

 protected:
  // A signature reads like "boolean copyFile(String, String)".
  virtual JavaValue Invoke(std::string_view signature, std::span<const JavaValue> arguments) = 0;
};

// Results that come later are sent to a scene object with SendMessage.
class JavaBridge {
 public:
  virtual ~JavaBridge() = default;

  // The desktop's, unless another was installed before the first use of the publisher's SDK.
  static JavaBridge& Get();
  static void Install(std::shared_ptr<JavaBridge> bridge);

  virtual std::shared_ptr<JavaObject> GetCurrentActivity() = 0;
  // Throws for an unknown class.
  virtual std::shared_ptr<JavaObject> NewObject(std::string_view className) = 0;
};

}  // namespace lantern
