#pragma once
// How a field's value is read from scene data and written back (for --dump). One codec per
// field type; engine concepts that components hold in fields add their own specialisation.
//
// Names content gives are typed fields, checked when a scene or template loads, so a typo is a
// load error (file, object path, field) and --check-content fails on it:
//   gb::SpriteRef      a sprite of content/art ("hero/idle_0"); behaves as its name (a string)
//   gb::ControllerRef  an animator controller of content/anims; its clips' events are checked
//                      against the components of the object that plays them
//   gb::ClipRef        a sound clip of content/sound (const AudioClip*; include engine/audio.h)
//   gb::TemplateRef    a template of content/templates (const Template*), or one tuned in
//                      place: {"template": "enemies/walker", "overrides": {...}}
//   gb::SceneRef       a scene of content/scenes ("Z01A01"); behaves as its name (a string)
//   gb::LayerMask      layers by name from project.json: ["Enemy", "Shield"]; converts to the
//                      int mask that physics queries take
//   an int layer       register with .Field<gb::AsLayer>("wallLayerId", &T::wallLayerId): the
//                      content gives "Wall", the field holds its number
// Null or "" (an empty list for a mask) is "none". --dump writes layers and masks as numbers.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace gb {

class GameObject;
class World;
struct AudioClip;
struct Template;
using Json = nlohmann::json;

/// The start of the error for a "/path" that names no scene object. A template checked on its
/// own has no scene around it: such paths are checked in the scenes that instance it.
inline constexpr const char* kNoScenePath = "no object at scene path '/";

/// Where a value being read comes from: references resolve against it, errors name it.
struct LoadContext {
  World* world = nullptr;
  /// Root of the template instance being built; nullptr in a scene (paths start at the roots).
  GameObject* root = nullptr;
  std::string file;
  std::string objectPath;
  /// The object whose field is being read, when there is one (checks of animation events).
  GameObject* object = nullptr;

  /// An object by path: "/A/B" from the scene roots; otherwise from `root` ("." is `root`
  /// itself), or from the scene roots in a scene. nullptr with `error` set when there is none.
  GameObject* Resolve(std::string_view path, std::string& error) const;
  /// A template by name, loaded on first use; nullptr with `error` set when it fails.
  const Template* FindTemplate(std::string_view name, std::string& error) const;
};

template <class T, class Enable = void>
struct FieldCodec;  // A field type without a codec does not compile: add one.

std::string JsonKindName(const Json& j);

/// Numbers in content (sizes, positions, scales, speeds, times) lie within ±kMaxContentNumber:
/// beyond it a number is a typo, and physics cannot take it (a box of 1e30 m).
inline constexpr double kMaxContentNumber = 1e6;

/// A finite number within ±kMaxContentNumber; otherwise false and `err` says what is wanted.
bool ReadContentNumber(const Json& j, double& out, std::string& err);

/// A whole number that fits T; otherwise false and `err` says what is wanted. JSON integers go
/// up to 64 bits: a number T cannot hold is refused, never wrapped.
template <class T>
bool ReadWholeNumber(const Json& j, T& out, std::string& err) {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
  const auto range = [] {
    return " from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
           std::to_string(std::numeric_limits<T>::max());
  };
  if (!j.is_number_integer())
    return err = "expected a whole number, got " + JsonKindName(j), false;
  const bool fits = j.is_number_unsigned() ? std::in_range<T>(j.get<std::uint64_t>())
                                           : std::in_range<T>(j.get<std::int64_t>());
  if (!fits)
    return err = "expected a whole number" + range() + ", got " + j.dump(), false;
  out = static_cast<T>(j.is_number_unsigned() ? static_cast<T>(j.get<std::uint64_t>())
                                              : static_cast<T>(j.get<std::int64_t>()));
  return true;
}

template <>
struct FieldCodec<bool> {
  static bool Read(const Json& j, bool& out, LoadContext&, std::string& err) {
    if (!j.is_boolean())
      return err = "expected true or false, got " + JsonKindName(j), false;
    out = j.get<bool>();
    return true;
  }
  static Json Write(bool v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static bool Read(const Json& j, T& out, LoadContext&, std::string& err) {
    return ReadWholeNumber(j, out, err);
  }
  static Json Write(T v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static bool Read(const Json& j, T& out, LoadContext&, std::string& err) {
    double v = 0;
    if (!ReadContentNumber(j, v, err))
      return false;
    out = static_cast<T>(v);
    return true;
  }
  static Json Write(T v) { return std::isfinite(v) ? Json(v) : Json(nullptr); }
};

template <>
struct FieldCodec<std::string> {
  static bool Read(const Json& j, std::string& out, LoadContext&, std::string& err) {
    if (!j.is_string())
      return err = "expected a text, got " + JsonKindName(j), false;
    out = j.get<std::string>();
    return true;
  }
  static Json Write(const std::string& v) { return v; }
};

/// Vectors are arrays of two or three numbers: [x, y] or [x, y, z].
bool ReadFloats(const Json& j, float* out, int minCount, int maxCount, std::string& err);

template <>
struct FieldCodec<Vec2> {
  static bool Read(const Json& j, Vec2& out, LoadContext&, std::string& err) {
    float v[2] = {};
    if (!ReadFloats(j, v, 2, 2, err))
      return false;
    out = {v[0], v[1]};
    return true;
  }
  static Json Write(Vec2 v) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vec3> {
  static bool Read(const Json& j, Vec3& out, LoadContext&, std::string& err) {
    float v[3] = {};
    if (!ReadFloats(j, v, 2, 3, err))
      return false;
    out = {v[0], v[1], v[2]};
    return true;
  }
  static Json Write(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
};

/// Colours are [r, g, b] or [r, g, b, a] from 0 to 1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
  static bool Read(const Json& j, Color& out, LoadContext&, std::string& err);
  static Json Write(Color c) { return Json::array({c.r, c.g, c.b, c.a}); }
};

/// A template object by name ("hero", "shots/plasma_1"); null for none.
template <>
struct FieldCodec<const Template*> {
  static bool Read(const Json& j, const Template*& out, LoadContext& ctx, std::string& err);
  static Json Write(const Template* t);
};

/// A sprite by name; behaves as the name itself.
struct SpriteRef : std::string {
  using std::string::string;
  SpriteRef(std::string name) : std::string(std::move(name)) {}
  /// Drawing's memo of where the name is in the art (Art::Resolve); a new name starts afresh,
  /// so a name is looked up once, not every frame.
  mutable int artIndex = -1;
  mutable unsigned artGeneration = 0;
};

/// An animator controller by name ("hero", "boards/curtain"); behaves as the name itself.
struct ControllerRef : std::string {
  using std::string::string;
  ControllerRef(std::string name) : std::string(std::move(name)) {}
};

/// A scene by name ("MainMenu"); behaves as the name itself.
struct SceneRef : std::string {
  using std::string::string;
  SceneRef(std::string name) : std::string(std::move(name)) {}
};

using ClipRef = const AudioClip*;
using TemplateRef = const Template*;

/// A set of layers: bit n for layer n, as physics queries take it.
struct LayerMask {
  constexpr LayerMask(int layerBits = 0) : bits(layerBits) {}  // code sets a mask as its bits
  int bits;
  operator int() const { return bits; }  // as physics queries take it
  bool Has(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer & 1) != 0; }
};

template <>
struct FieldCodec<SpriteRef> {
  static bool Read(const Json& j, SpriteRef& out, LoadContext& ctx, std::string& err);
  static Json Write(const SpriteRef& v) { return static_cast<const std::string&>(v); }
};

template <>
struct FieldCodec<ControllerRef> {
  static bool Read(const Json& j, ControllerRef& out, LoadContext& ctx, std::string& err);
  static Json Write(const ControllerRef& v) { return static_cast<const std::string&>(v); }
};

template <>
struct FieldCodec<SceneRef> {
  static bool Read(const Json& j, SceneRef& out, LoadContext& ctx, std::string& err);
  static Json Write(const SceneRef& v) { return static_cast<const std::string&>(v); }
};

/// A list of layer names from project.json.
template <>
struct FieldCodec<LayerMask> {
  static bool Read(const Json& j, LayerMask& out, LoadContext& ctx, std::string& err);
  static Json Write(LayerMask v) { return v.bits; }
};

/// The codec of an int field that holds one layer number: content gives the layer's name.
struct AsLayer {
  static bool Read(const Json& j, int& out, LoadContext& ctx, std::string& err);
  static Json Write(int v) { return v; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static bool Read(const Json& j, std::vector<T>& out, LoadContext& ctx, std::string& err) {
    if (!j.is_array())
      return err = "expected an array, got " + JsonKindName(j), false;
    std::vector<T> items(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      if (!FieldCodec<T>::Read(j[i], items[i], ctx, err)) {
        err = "item " + std::to_string(i) + ": " + err;
        return false;
      }
    }
    out = std::move(items);
    return true;
  }
  static Json Write(const std::vector<T>& v) {
    Json a = Json::array();
    for (const T& item : v)
      a.push_back(FieldCodec<T>::Write(item));
    return a;
  }
};

/// Fixed-size arrays (the nine cleared flags of a zone) are JSON arrays of exactly N items.
template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
  static bool Read(const Json& j, std::array<T, N>& out, LoadContext& ctx, std::string& err) {
    if (!j.is_array() || j.size() != N)
      return err = "expected an array of " + std::to_string(N) + " items, got " + JsonKindName(j),
             false;
    std::array<T, N> items{};
    for (size_t i = 0; i < N; ++i) {
      T item{};
      if (!FieldCodec<T>::Read(j[i], item, ctx, err))
        return err = "item " + std::to_string(i) + ": " + err, false;
      items[i] = item;
    }
    out = items;
    return true;
  }
  static Json Write(const std::array<T, N>& v) {
    Json a = Json::array();
    for (const T& item : v)
      a.push_back(FieldCodec<T>::Write(item));
    return a;
  }
};

}  // namespace gb
