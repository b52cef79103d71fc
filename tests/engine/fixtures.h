#pragma once
// Components that record what the engine does to them, for the engine's tests.
#include <string>
#include <vector>

#include "engine/world.h"

namespace gbtest {

/// Every hook call of every Recorder, as "label:Hook", in order.
std::vector<std::string>& Calls();

class Recorder : public gb::Component {
 public:
  std::string label = "r";
  int count = 0;
  float speed = 0;
  bool flag = false;
  gb::Vec3 offset;
  gb::Color tint;
  std::vector<int> numbers;
  gb::Handle<gb::GameObject> target;
  gb::Handle<Recorder> peer;
  const gb::Template* spawn = nullptr;
  // Names content gives, checked at load.
  gb::SpriteRef icon;
  gb::ClipRef sound = nullptr;
  gb::LayerMask hits;
  int floorLayer = 0;
  /// Off: the frame hooks are not noted (tests that follow routines and messages only).
  bool noteHooks = true;

  void Awake() override { Note("Awake"); }
  void Start() override { Hook("Start"); }
  void Update() override { Hook("Update"); }
  void LateUpdate() override { Hook("LateUpdate"); }
  void FixedUpdate() override { Hook("FixedUpdate"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Ping() { Note("Ping"); }
  void PingInt(int v) { Note("PingInt " + std::to_string(v)); }
  void PingText(const std::string& v) { Note("PingText " + v); }
  /// Notes "Blink 0", waits 0.5 s, notes "Blink 1", waits 0.5 s, notes "Blink 2".
  gb::Routine Blink();

  void Note(const std::string& what) { Calls().push_back(label + ":" + what); }
  void Hook(const std::string& what) {
    if (noteHooks)
      Note(what);
  }
};

/// A plain component for searches.
class Probe : public gb::Component {
 public:
  int id = 0;
};

/// Derives from Probe: searches for Probe find it too.
class SpecialProbe : public Probe {};

}  // namespace gbtest
