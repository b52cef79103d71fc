#pragma once
// Writes what the player does as an input script (see script.h), so a run can be replayed:
// presses, releases and stick moves of the combined virtual controls, button clicks by object
// path, and primary pointer taps that hit no element.
#include <memory>
#include <ostream>
#include <string>

namespace gb {

class UiSystem;
class VirtualInput;
class World;

class InputRecorder {
 public:
  /// Records into `out` from the world's VirtualInput and UiSystem services, which must outlive
  /// the recorder.
  InputRecorder(World& world, std::ostream& out);
  /// Records into a file; `ok()` tells whether it could be opened.
  InputRecorder(World& world, const std::string& path);
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;
  bool ok() const { return m_out && m_out->good(); }

 private:
  void Listen();
  void Write(const std::string& line);
  World& m_world;
  std::unique_ptr<std::ostream> m_file;
  std::ostream* m_out;
  VirtualInput* m_input = nullptr;
  UiSystem* m_ui = nullptr;
  int m_inputListener = 0, m_clickListener = 0, m_missListener = 0;
};

}  // namespace gb
