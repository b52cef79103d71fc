/*
 * Listens to the virtual input and the interface and writes what they report as script lines. Both
 * constructors set the output stream and then call Listen, which registers callbacks with
 * whichever of the two services exist. A callback builds a ScriptEvent, formats it and hands the
 * text to Write.
 */
#include "engine/input/recorder.h"

#include <fstream>

#include "engine/input/script.h"
#include "engine/input/virtual_input.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "engine/world.h"

namespace gb {

InputRecorder::InputRecorder(World& world, std::ostream& out) : m_world(world), m_out(&out) {
  Listen();
}

// m_out takes its pointer from m_file, which works because m_file is declared first and so is
// built first.
InputRecorder::InputRecorder(World& world, const std::string& path)
    : m_world(world), m_file(std::make_unique<std::ofstream>(path)), m_out(m_file.get()) {
  if (!ok())
    Log::Error("The input record " + path + " cannot be written");
  Listen();
}

// The callbacks capture this recorder, so they must be gone before it is.
InputRecorder::~InputRecorder() {
  if (m_input)
    m_input->RemoveListener(m_inputListener);
  if (m_ui) {
    m_ui->RemoveListener(m_clickListener);
    m_ui->RemoveListener(m_missListener);
  }
}

void InputRecorder::Listen() {
  m_input = m_world.service<VirtualInput>();
  m_ui = m_world.service<UiSystem>();
  if (m_input)
    m_inputListener = m_input->AddListener([this](const InputChange& c) {
      ScriptEvent e;
      // The same clock that ScriptSource::Pump compares event times with, so a replay keeps the
      // timing.
      e.t = m_world.time().unscaledTime;
      e.kind = c.kind == InputChange::Stick   ? ScriptEvent::Stick
               : c.kind == InputChange::Press ? ScriptEvent::Press
                                              : ScriptEvent::Release;
      e.name = c.button;
      e.v = c.stick;
      Write(FormatScriptEvent(e));
    });
  if (UiSystem* ui = m_ui) {
    m_clickListener = ui->AddClickListener([this](UiButton& b) {
      ScriptEvent e{m_world.time().unscaledTime, ScriptEvent::Click, b.gameObject().path(), {}, 0};
      Write(FormatScriptEvent(e));
    });
    m_missListener = ui->AddMissListener([this, ui](Vec2 screen) {
      // Stored in reference pixels because Play converts them back with ReferenceToScreen.
      ScriptEvent e{
          m_world.time().unscaledTime, ScriptEvent::Pointer, {}, ui->ScreenToReference(screen), 0};
      Write(FormatScriptEvent(e));
    });
  }
}

void InputRecorder::Write(const std::string& line) {
  if (!m_out)
    return;
  // Flushed per line: a crash keeps the record up to the crash, which is when it matters.
  *m_out << line << '\n' << std::flush;
}

}  // namespace gb
