#pragma once
// Remapping waits for the player's next key or pad button: while it waits, that press goes to
// it and not to the game. Escape cancels it, whichever device it waits for.
#include <functional>
#include <optional>

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_scancode.h>

namespace gb {

class World;

class BindingCapture {
 public:
  enum class Device { Keyboard, Gamepad };
  /// The code caught (an SDL_Scancode or SDL_GameControllerButton), or nullopt: cancelled.
  using Done = std::function<void(std::optional<int> code)>;

  /// Installed as the world's BindingCapture service while it lives.
  explicit BindingCapture(World& world);
  BindingCapture() = default;
  ~BindingCapture();
  BindingCapture(const BindingCapture&) = delete;
  BindingCapture& operator=(const BindingCapture&) = delete;

  /// Waits for the next press on `device`. A capture that waits already is cancelled first.
  void Start(Device device, Done done);
  /// Ends the wait; `done` hears nullopt.
  void Cancel();
  /// Ends the wait without a word to `done` (its owner is going away).
  void Drop() { m_done = nullptr; }
  bool waiting() const { return static_cast<bool>(m_done); }
  Device device() const { return m_device; }

  /// A key went down: true when the capture took it, so the game must not see it.
  bool Key(SDL_Scancode key);
  /// A pad button went down: true when the capture took it.
  bool Pad(SDL_GameControllerButton button);

 private:
  void Finish(std::optional<int> code);

  World* m_world = nullptr;
  Device m_device = Device::Keyboard;
  Done m_done;
};

}  // namespace gb
