#pragma once
// Animation clips: keyframed tracks on an object or its children, and events that call the
// object's components by name. Times are seconds from the start of the clip.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content.h"
#include "engine/core/value.h"

namespace gb {

struct FieldInfo;
struct TypeInfo;

/// What a track writes on its target object.
enum class TrackProperty {
  Sprite,    // SpriteRenderer.sprite, step keys
  Position,  // Transform local position, linear
  Scale,     // Transform local scale, linear
  Color,     // SpriteRenderer.color, linear
  Alpha,     // SpriteRenderer.color.a, linear
  Active,    // the target object's active flag, step keys
  Field,     // any reflected field "Type.field"
};

/// How keys hold their values: numbers and number arrays blend, texts and flags step.
enum class KeyKind { Number, Floats, Text, Bool };

struct ClipKey {
  float time = 0;
  float v[4] = {0, 0, 0, 0};  // Number: v[0]; Floats: v[0..count); Bool: v[0] is 0 or 1
  std::string text;
};

struct ClipTrack {
  /// Child path from the animator's object ("Gun/Muzzle"); empty for the object itself.
  std::string path;
  /// As written in the file ("position", "Image.fillAmount"), for messages.
  std::string property;
  TrackProperty target = TrackProperty::Position;
  /// The reflected type and field of a Field track.
  const TypeInfo* type = nullptr;
  const FieldInfo* field = nullptr;
  KeyKind kind = KeyKind::Number;
  int count = 1;  // numbers per key for Floats
  std::vector<ClipKey> keys;
  /// A binding problem is reported once per controller, not once per animator.
  mutable bool warned = false;

  /// The value at `time`: linear between keys for numbers, the last key at or before it for
  /// texts and flags; held at the first and last key outside them.
  ClipKey Sample(float time) const;
  /// The key in force at `time`, without blending: the last one at or before it (the first
  /// one before them all).
  const ClipKey& KeyAt(float time) const;
};

struct ClipEvent {
  float time = 0;
  std::string message;
  Value arg;
};

struct AnimationClip {
  std::string name;
  /// Seconds; a looping clip is longer than zero.
  float length = 0;
  bool loop = false;
  std::vector<ClipTrack> tracks;
  /// In time order; events at the same time keep file order.
  std::vector<ClipEvent> events;
};

/// Collects errors of one content file with the JSON path where each one is.
struct AnimParse {
  std::string file;
  std::vector<LoadError>& errors;
  void Error(const std::string& path, std::string message) const {
    errors.push_back({file, path, std::move(message)});
  }
};

/// A time, speed or key value of an animation file: a finite number from `least` to the content
/// limit. Otherwise false, and `err` says what is wanted.
bool ReadAnimNumber(const Json& j, double least, float& out, std::string& err);

/// Reads a clip description; false (with errors added) when it is broken.
bool ParseClip(const Json& j, const std::string& path, const AnimParse& parse, AnimationClip& out);

}  // namespace gb
