/*
 * Converts a message's argument to the kind asked for: each function returns its own kind
 * unchanged, translates the kinds it can, and otherwise gives zero, an empty text or null.
 */
#include "engine/core/value.h"

#include "engine/core/std_compat.h"

namespace gb {

int ValueAsInt(const Value& v) {
  if (auto* i = std::get_if<int>(&v))
    return *i;
  // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
  if (auto* f = std::get_if<float>(&v))
    return static_cast<int>(*f);
  if (auto* s = std::get_if<std::string>(&v)) {
    int out = 0;
    FromChars(s->data(), s->data() + s->size(), out);
    return out;
  }
  return 0;
}

float ValueAsFloat(const Value& v) {
  if (auto* f = std::get_if<float>(&v))
    return *f;
  if (auto* i = std::get_if<int>(&v))
    return static_cast<float>(*i);
  if (auto* s = std::get_if<std::string>(&v)) {
    float out = 0;
    FromChars(s->data(), s->data() + s->size(), out);
    return out;
  }
  return 0;
}

std::string ValueAsString(const Value& v) {
  if (auto* s = std::get_if<std::string>(&v))
    return *s;
  if (auto* i = std::get_if<int>(&v))
    return std::to_string(*i);
  // to_string writes six decimals, so 1.5 becomes "1.500000".
  if (auto* f = std::get_if<float>(&v))
    return std::to_string(*f);
  return {};
}

GameObject* ValueAsObject(const Value& v) {
  if (auto* o = std::get_if<GameObject*>(&v))
    return *o;
  return nullptr;
}

}  // namespace gb
