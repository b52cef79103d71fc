#pragma once
// A world with physics and helpers that place bodies, for the physics tests.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/physics.h"
#include "engine/world.h"

namespace gbtest {

/// Notes every trigger call it gets, as "Enter Other", "Stay Other", "Exit Other".
class TriggerLog : public gb::Component {
 public:
  std::vector<std::string> calls;
  void OnTriggerEnter2D(gb::Collider2D& other) override { Note("Enter", other); }
  void OnTriggerStay2D(gb::Collider2D& other) override { Note("Stay", other); }
  void OnTriggerExit2D(gb::Collider2D& other) override { Note("Exit", other); }
  void Note(const char* what, gb::Collider2D& other) {
    calls.push_back(std::string(what) + " " + other.gameObject().name());
  }
};

/// A content folder holding only a project.json, removed with the object.
class TempProject {
 public:
  explicit TempProject(const std::string& projectJson) {
    static int made = 0;
    m_dir = std::filesystem::temp_directory_path() /
            ("gb_physics_" + std::to_string(::getpid()) + "_" + std::to_string(++made));
    std::filesystem::create_directories(m_dir);
    std::ofstream(m_dir / "project.json") << projectJson;
    content = std::make_unique<gb::Content>(m_dir.string());
    content->LoadProject(errors);
  }
  ~TempProject() { std::filesystem::remove_all(m_dir); }
  std::unique_ptr<gb::Content> content;
  std::vector<gb::LoadError> errors;

 private:
  std::filesystem::path m_dir;
};

enum class Body { Static, Dynamic, Kinematic };

struct PhysicsWorld {
  explicit PhysicsWorld(gb::Content* content = nullptr) : world(content), physics(world) {}

  gb::World world;
  gb::PhysicsSystem physics;  // after the world: it goes first

  /// An object with a box collider (and a rigid body unless static) at `position`.
  gb::GameObject& Box(const std::string& name, gb::Vec2 position, gb::Vec2 size = {1, 1},
                      Body body = Body::Static, int layer = 0) {
    gb::GameObject& o = world.CreateObject(name);
    o.SetLayer(layer);
    o.transform().SetPosition(position);
    o.AddComponent<gb::BoxCollider2D>()->size = size;
    if (body != Body::Static)
      o.AddComponent<gb::Rigidbody2D>()->isKinematic = body == Body::Kinematic;
    return o;
  }
  /// Runs physics ticks of 0.02 s (one frame each).
  void Ticks(int n) {
    for (int i = 0; i < n; ++i)
      world.Frame(0.02f);
  }
  void Seconds(float s) { Ticks(static_cast<int>(s / 0.02f + 0.5f)); }
};

inline gb::Vec2 PositionOf(gb::GameObject& o) {
  return o.transform().position().xy();
}

}  // namespace gbtest
