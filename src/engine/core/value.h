#pragma once
// The one optional argument of a message: none, a whole number, a real, a text or an object.
#include <string>
#include <variant>

namespace gb {

class GameObject;

using Value = std::variant<std::monostate, int, float, std::string, GameObject*>;

/// The kinds of argument a message takes.
enum class ArgKind { None, Int, Float, String, Object };

/// Converts an argument to the kind a message takes; a missing argument gives the kind's zero.
int ValueAsInt(const Value& v);
float ValueAsFloat(const Value& v);
std::string ValueAsString(const Value& v);
GameObject* ValueAsObject(const Value& v);

}  // namespace gb
